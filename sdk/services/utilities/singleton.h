#pragma once
// The three singleton bases through which every manager and data asset is
// reached.
//
//   class AudioManager : public Singleton<AudioManager> { … };
//   AudioManager::Instance()->Play(…);
//
// Singleton<T> (a component) first looks for a T in the loaded scenes; with
// none it creates an object named after the type and keeps it across scene
// loads. A second T destroys its own object. Once the instance has been
// destroyed while the application is quitting, Instance() logs
// "applicationIsQuitting" and answers null. Every instance belongs to the
// current service set (service_set.h): a fresh set starts without any.

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {

// The unqualified name of a type ("CoroutineHelper").
std::string TypeNameOf(const std::type_info& type);

// The quit flag of the current service set.
class SingletonRegistry {
 public:
  // Set while the application shuts down; destroying an instance then marks
  // its type as gone for good.
  static void SetApplicationQuitting(bool quitting);
  static bool ApplicationQuitting();
};

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard lock(Mutex());
    auto& s = State();
    if (s.quitting) {
      engine::Log::Error("applicationIsQuitting");
      return nullptr;
    }
    if (s.instance && !s.instance->IsDestroyed()) return s.instance;
    s.instance = engine::World::FindObjectOfType<T>(true);
    if (!s.instance) {
      engine::GameObject* object = engine::GameObject::Create(T::SingletonName());
      engine::GameObject::DontDestroyOnLoad(object);
      s.instance = object->AddComponent<T>();
      static_cast<Singleton<T>*>(s.instance)->OnCreated();
    }
    return s.instance;
  }

  // True when an instance exists now (never creates one).
  static bool Exists() {
    auto& s = State();
    return s.instance && !s.instance->IsDestroyed();
  }

  // Name of the object a created instance lives on: the type's name, unless
  // the type declares its own SingletonName().
  static std::string SingletonName() { return TypeNameOf(typeid(T)); }

 protected:
  // Called once on an instance that Instance() created.
  virtual void OnCreated() {}

  void Awake() override {
    auto& s = State();
    if (s.instance && s.instance != this && !s.instance->IsDestroyed()) {
      engine::GameObject::Destroy(&gameObject());
      return;
    }
    s.instance = static_cast<T*>(this);
    OnSingletonAwake();
  }

  void OnDestroy() override {
    auto& s = State();
    if (s.instance == this) {
      s.instance = nullptr;
      if (SingletonRegistry::ApplicationQuitting()) s.quitting = true;
    }
    OnSingletonDestroy();
  }

  // Awake of the one live instance (a second instance never gets it).
  virtual void OnSingletonAwake() {}
  virtual void OnSingletonDestroy() {}
  bool IsTheInstance() const { return State().instance == this; }

 private:
  // The current service set's slot of T.
  struct InstanceState {
    T* instance = nullptr;
    bool quitting = false;
  };
  static InstanceState& State() { return ServiceSet::Current().Get<InstanceState>(); }
  // Recursive: a type's Awake or OnCreated may itself read Instance().
  static std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
  }
};

namespace detail {

// The current service set's slot of a plain singleton type.
template <class T>
struct SharedSlot {
  std::unique_ptr<T> instance;
};

// The current service set's instance of a plain singleton type. A new
// instance is in the slot before `init` prepares it, so init code that reads
// Instance() finds it.
template <class T, class Init>
T& SharedInstance(Init&& init) {
  SharedSlot<T>& slot = ServiceSet::Current().Get<SharedSlot<T>>();
  // Recursive: a type's OnCreated may itself read Instance().
  static std::recursive_mutex mutex;
  std::lock_guard lock(mutex);
  if (!slot.instance) {
    slot.instance = std::make_unique<T>();
    init(slot.instance);
  }
  return *slot.instance;
}

// The current service set's instance, or null when none was made yet.
template <class T>
T* ExistingInstance() {
  SharedSlot<T>* slot = ServiceSet::Current().Find<SharedSlot<T>>();
  return slot ? slot->instance.get() : nullptr;
}

}  // namespace detail

// A plain object created on first use with its parameterless constructor.
template <class T>
class SingletonObject {
 public:
  static T& Instance() {
    return detail::SharedInstance<T>(
        [](std::unique_ptr<T>& instance) { static_cast<SingletonObject<T>*>(instance.get())->OnCreated(); });
  }
  // The current set's instance, or null (never makes one).
  static T* Existing() { return detail::ExistingInstance<T>(); }
  virtual ~SingletonObject() = default;

 protected:
  virtual void OnCreated() {}
};

// An editor-set data asset: "data/<FileName()>.json" under the assets folder,
// read into T through its FromJson(). A missing file gives T's built-in
// values; a malformed one logs an error and gives them too. OnCreate() runs
// either way, after the values are in place.
//
// T provides: static const char* FileName(); void FromJson(const nlohmann::json&).
template <class T>
class SingletonScriptableObject {
 public:
  static T& Instance() {
    return detail::SharedInstance<T>([](std::unique_ptr<T>& instance) {
      // Appended rather than added up: GCC 12 warns falsely on the sum of a
      // literal and a short string (its bounds check of the inlined copy).
      std::string path = "data/";
      path.append(T::FileName()).append(".json");
      if (auto json = engine::Resources::LoadJson(path, /*optional=*/true)) {
        try {
          instance->FromJson(*json);
        } catch (const std::exception& e) {
          engine::Log::Error(std::string("data: ") + path + " has wrong values (" + e.what() +
                             "); using built-in values");
          instance = std::make_unique<T>();
        }
      }
      static_cast<SingletonScriptableObject<T>*>(instance.get())->OnCreate();
    });
  }
  // The current set's instance, or null (never makes one).
  static T* Existing() { return detail::ExistingInstance<T>(); }
  static std::string ResourcePath() { return T::FileName(); }
  virtual ~SingletonScriptableObject() = default;

 protected:
  virtual void OnCreate() {}
};

}  // namespace sdk
