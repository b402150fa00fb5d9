/*
 * Tests three kinds of single instance: a scene component, a plain object and a data asset read
 * from JSON. The small types at the top count or record their callbacks, and the tests compare
 * those records after creation, scene loads, duplicates, destruction and quitting. The counters
 * are static and outlive the instances, so they are reset before use. For the asset, restarting
 * the services drops the held instance, so the next read looks at the file again.
 */
#include "sdk/services/utilities/singleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "support/sdk_world_fixture.h"

namespace {

class AudioBox : public sdk::Singleton<AudioBox> {
 public:
  static inline int created = 0;
  static inline AudioBox* seenInOnCreated = nullptr;
  int awakeCalls = 0;

 protected:
  void OnCreated() override {
    ++created;
    // Calling Instance() here must give this object and not start a second creation; a test
    // compares the pointer.
    seenInOnCreated = Instance();
  }
  void OnSingletonAwake() override { ++awakeCalls; }
};

class Settings : public sdk::SingletonObject<Settings> {
 public:
  static inline int created = 0;
  int volume = 3;

 protected:
  void OnCreated() override { ++created; }
};

class TuningAsset : public sdk::SingletonScriptableObject<TuningAsset> {
 public:
  static const char* FileName() { return "TuningAsset"; }
  // A missing key or a value of the wrong type makes nlohmann::json throw before the assignment,
  // so speed keeps its 1.5.
  void FromJson(const nlohmann::json& json) { speed = json.at("speed").get<float>(); }
  float speed = 1.5f;
  bool onCreateRan = false;

 protected:
  void OnCreate() override { onCreateRan = true; }
};

class SingletonTest : public testing_support::SdkWorldTest {
 protected:
  void SetUp() override {
    SdkWorldTest::SetUp();
    AudioBox::created = 0;
    AudioBox::seenInOnCreated = nullptr;
  }
};

}  // namespace

TEST_F(SingletonTest, FirstReadCreatesAnObjectNamedAfterTheTypeThatSurvivesLoads) {
  engine::SceneManager::RegisterBuilder("Next", [](engine::Scene&) {});
  AudioBox* box = AudioBox::Instance();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->gameObject().Name(), "AudioBox");
  EXPECT_EQ(AudioBox::created, 1);
  EXPECT_EQ(box->awakeCalls, 1);
  // OnCreated may read Instance() itself and gets the new instance.
  EXPECT_EQ(AudioBox::seenInOnCreated, box);
  engine::SceneManager::LoadSceneNow("Next");
  EXPECT_EQ(AudioBox::Instance(), box);
  EXPECT_FALSE(box->IsDestroyed());
  EXPECT_EQ(AudioBox::created, 1);
}

TEST_F(SingletonTest, AComponentAlreadyInTheSceneIsUsedWithoutOnCreated) {
  AudioBox* placed = engine::GameObject::Create("Speakers")->AddComponent<AudioBox>();
  EXPECT_EQ(AudioBox::Instance(), placed);
  EXPECT_EQ(AudioBox::created, 0);
}

TEST_F(SingletonTest, ASecondInstanceDestroysItsOwnObject) {
  AudioBox* first = AudioBox::Instance();
  engine::GameObject* other = engine::GameObject::Create("Another");
  AudioBox* second = other->AddComponent<AudioBox>();
  // The duplicate is already marked when AddComponent returns, yet can still be read; the frame
  // below removes it, which brings the count back to one.
  EXPECT_TRUE(other->IsDestroyed());
  EXPECT_EQ(second->awakeCalls, 0);
  Frames(1);
  EXPECT_EQ(AudioBox::Instance(), first);
  EXPECT_EQ(engine::World::FindObjectsOfType<AudioBox>().size(), 1u);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedAtQuitReadsLogApplicationIsQuitting) {
  AudioBox* box = AudioBox::Instance();
  // The flag goes up before the object is destroyed; without it the next read would make a new
  // instance, as the next test shows.
  sdk::SingletonRegistry::SetApplicationQuitting(true);
  engine::GameObject::Destroy(&box->gameObject());
  engine::World::FlushDestroyed();
  engine::LogCapture log;
  EXPECT_EQ(AudioBox::Instance(), nullptr);
  EXPECT_EQ(AudioBox::Instance(), nullptr);
  EXPECT_EQ(log.Count("applicationIsQuitting"), 2);
  EXPECT_TRUE(engine::World::FindObjectsOfType<AudioBox>(true).empty());
}

TEST_F(SingletonTest, AnInstanceDestroyedWhileRunningIsMadeAgainOnTheNextRead) {
  AudioBox* box = AudioBox::Instance();
  engine::GameObject::Destroy(&box->gameObject());
  engine::World::FlushDestroyed();
  AudioBox* again = AudioBox::Instance();
  ASSERT_NE(again, nullptr);
  // The count proves a new creation; comparing addresses would not, as freed memory may be reused.
  EXPECT_EQ(AudioBox::created, 2);
}

TEST_F(SingletonTest, PlainObjectIsCreatedOnceWithOnCreated) {
  // The fixture resets AudioBox's counters but not this one.
  Settings::created = 0;
  Settings& a = Settings::Instance();
  a.volume = 7;
  EXPECT_EQ(Settings::Instance().volume, 7);
  EXPECT_EQ(Settings::created, 1);
}

TEST_F(SingletonTest, DataAssetReadsItsFileOrFallsBackToBuiltInValues) {
  namespace fs = std::filesystem;
  fs::path saved = engine::Resources::AssetRoot();
  // The process id keeps parallel runs from sharing a folder.
  fs::path root = fs::temp_directory_path() / ("brickmill-assets-" + std::to_string(::getpid()));
  fs::create_directories(root / "data");
  engine::Resources::SetAssetRoot(root);

  EXPECT_FLOAT_EQ(TuningAsset::Instance().speed, 1.5f);
  EXPECT_TRUE(TuningAsset::Instance().onCreateRan);

  std::ofstream(root / "data" / "TuningAsset.json") << R"({"speed": 4})";
  RestartServices();
  EXPECT_FLOAT_EQ(TuningAsset::Instance().speed, 4);
  EXPECT_EQ(&TuningAsset::Instance(), &TuningAsset::Instance());
  EXPECT_EQ(TuningAsset::ResourcePath(), "TuningAsset");

  std::ofstream(root / "data" / "TuningAsset.json") << R"({"speed": "fast"})";
  RestartServices();
  engine::LogCapture log;
  // Text cannot be read as a float, so the error is logged and the built-in 1.5 stands, with
  // OnCreate still run.
  EXPECT_FLOAT_EQ(TuningAsset::Instance().speed, 1.5f);
  EXPECT_TRUE(TuningAsset::Instance().onCreateRan);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TuningAsset.json"));

  // The checks above are EXPECTs, which carry on after a failure, so this clean-up is still
  // reached.
  engine::Resources::SetAssetRoot(saved);
  fs::remove_all(root);
}
