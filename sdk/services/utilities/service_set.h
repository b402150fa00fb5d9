#pragma once
// One run of the services. The instance of every singleton and the
// process-wide state of every service class (the remote configuration's
// flags, the analytics hold-back, the ad policy's positions, the stand-ins'
// vendor slots, …) live in the current set: made there on first use and
// destroyed with it, newest first. The program builds one set at start-up
// (app/services.h) and keeps it until it quits; a test builds a fresh one, so
// nothing of an earlier test is left and a new service needs no reset line.
//
//   sdk::ServiceSet services;                        // current from here on
//   auto& flags = sdk::ServiceSet::Current().Get<Flags>();
//
// A new set also starts the vendor stand-ins over (sdk/vendors/stand_ins.h).
// Sets nest: the newest live set is current, and destroying it makes the one
// before current again. Objects in the world are not the set's: whoever owns
// the world destroys them (a singleton component's slot only forgets it).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sdk {

class ServiceSet {
 public:
  ServiceSet();
  ~ServiceSet();
  ServiceSet(const ServiceSet&) = delete;
  ServiceSet& operator=(const ServiceSet&) = delete;

  // The newest live set. Without one (a tool, a benchmark), a set made on
  // first use that lasts until the program ends.
  static ServiceSet& Current();

  // This set's T, made with T() on first use.
  template <class T>
  T& Get() {
    // Every frame reads some members many times: each thread remembers the
    // last answer per type, keyed by the set's serial (never reused), and
    // forgets it once the set starts going.
    struct Cache {
      std::uint64_t serial = 0;
      T* value = nullptr;
    };
    thread_local Cache cache;
    if (cache.serial == serial_ && !closing_.load(std::memory_order_relaxed)) return *cache.value;
    std::lock_guard lock(mutex_);
    T* value = nullptr;
    if (auto it = index_.find(std::type_index(typeid(T))); it != index_.end()) {
      value = static_cast<T*>(it->second);
    } else {
      auto holder = std::make_unique<Holder<T>>();
      value = &holder->value;
      members_.push_back({std::type_index(typeid(T)), std::move(holder)});
      index_[std::type_index(typeid(T))] = value;
    }
    if (!closing_) cache = {serial_, value};
    return *value;
  }

  // This set's T, or null when none was made.
  template <class T>
  T* Find() {
    std::lock_guard lock(mutex_);
    auto it = index_.find(std::type_index(typeid(T)));
    return it == index_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Set while the application shuts down: singletons destroyed from then on
  // stay gone, and late backend answers are dropped.
  bool ApplicationQuitting() const { return quitting_.load(); }
  void SetApplicationQuitting(bool quitting) { quitting_ = quitting; }

  // Differs between any two sets made in one run of the program.
  std::uint64_t Serial() const { return serial_; }

 private:
  struct Member {
    virtual ~Member() = default;
  };
  template <class T>
  struct Holder : Member {
    T value{};
  };
  struct Entry {
    std::type_index type;
    std::unique_ptr<Member> member;
  };

  // Recursive: making a member may itself read other members.
  std::recursive_mutex mutex_;
  std::unordered_map<std::type_index, void*> index_;
  std::vector<Entry> members_;  // in the order they were made
  ServiceSet* previous_ = nullptr;
  std::atomic<bool> quitting_{false};
  std::atomic<bool> closing_{false};  // the destructor has begun
  std::uint64_t serial_ = 0;
};

}  // namespace sdk
