// Scene loading (now and in the background), surviving objects and finders.

#include <gmock/gmock.h>

#include "support/frame_fixture.h"
#include "engine/core/log.h"

namespace engine::testing {
namespace {

// Registers two small scenes, loads them and checks through Find and the active scene's name which
// one is in place. "loader" marks the Startup scene and "Wall" with its child "Brick" marks
// MainGame, so their presence shows whether a swap has happened. LoadSceneNow has finished the
// swap when it returns, while an async load moves on only as frames are stepped. Unknown names and
// the rules of Find are covered as well.
class Scenes : public FrameTest {
 protected:
  Scenes() {
    SceneManager::RegisterBuilder("Startup", [](Scene&) { GameObject::Create("loader"); });
    SceneManager::RegisterBuilder("MainGame", [](Scene&) {
      GameObject* wall = GameObject::Create("Wall");
      GameObject::Create("Brick", &wall->transform());
    });
  }
};

TEST_F(Scenes, AnObjectMarkedDontDestroyOnLoadSurvivesALoadWithItsChildren) {
  SceneManager::LoadSceneNow("Startup");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("keeperChild", &keeper->transform());
  GameObject::DontDestroyOnLoad(child);  // marks the whole tree from its root
  keeper->AddComponent<Probe>("keeper", &journal);

  SceneManager::LoadSceneNow("MainGame");
  Step();
  EXPECT_EQ(GameObject::Find("loader"), nullptr);
  // Compared by pointer: the very same object must survive, not a copy with the same name.
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(GameObject::Find("keeper/keeperChild"), child);
  EXPECT_EQ(keeper->scene(), &World::PersistentScene());
  EXPECT_EQ(child->scene(), &World::PersistentScene());
  EXPECT_NE(GameObject::Find("Wall"), nullptr);
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("keeper.OnDestroy")));
}

TEST_F(Scenes, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadSceneNow("Startup");
  auto op = SceneManager::LoadSceneAsync("MainGame");
  // Set before the first frame, so the load cannot activate on its own while its progress is being
  // watched.
  op->SetAllowSceneActivation(false);
  // Below the possible range, so that even a first progress of 0 counts as a rise.
  float last = -1;
  for (int i = 0; i < SceneManager::kLoadFrames; ++i) {
    Step();
    EXPECT_GT(op->Progress(), last);
    last = op->Progress();
  }
  EXPECT_EQ(op->Progress(), 0.9f);  // exactly: waits end on `progress < 0.9`
  // Many frames beyond the load's length show that it waits for permission, with the old scene
  // left whole.
  Step(30);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(World::ActiveScene().Name(), "Startup");
  EXPECT_NE(GameObject::Find("loader"), nullptr);

  op->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(World::ActiveScene().Name(), "MainGame");
  EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

TEST_F(Scenes, AnAsyncLoadAwaitedFromARoutineResumesOnceTheSceneIsActive) {
  SceneManager::LoadSceneNow("Startup");
  bool sawWall = false;
  auto load = [&]() -> Task<> {
    auto op = SceneManager::LoadSceneAsync("MainGame");
    auto loaded = [op] { return op->IsDone(); };  // named: see routine.h
    co_await WaitUntil(loaded);
    sawWall = GameObject::Find("Wall") != nullptr;
  };
  Routines::Start(this, load());
  // The extra frame leaves room beyond the load itself for the activation and for the routine to
  // see its result.
  Step(SceneManager::kLoadFrames + 1);
  EXPECT_TRUE(sawWall);
}

TEST_F(Scenes, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
  SceneManager::LoadSceneNow("Startup");
  LogCapture log;
  SceneManager::LoadSceneNow("Nowhere");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // A failed async load gives back an operation that is already done, not a null one, so a routine
  // waiting on IsDone does not hang.
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(log.Count("scene: no builder registered for scene 'Nowhere'"), 2);
  EXPECT_EQ(World::ActiveScene().Name(), "Startup");
}

TEST_F(Scenes, SceneLoadedListenersHearEachActivationAfterTheSceneWoke) {
  SceneManager::RegisterBuilder("Probed", [&](Scene&) { GameObject::Create("p")->AddComponent<Probe>("p", &journal); });
  int id = SceneManager::AddSceneLoadedListener([&](Scene& s) { journal.push_back("loaded " + s.Name()); });
  SceneManager::LoadSceneNow("Probed");
  // Removed before the next load, so no "loaded Startup" appears, although that load still records
  // the destruction of "p".
  SceneManager::RemoveSceneLoadedListener(id);
  SceneManager::LoadSceneNow("Startup");
  EXPECT_THAT(journal, ::testing::ElementsAre("p.Awake", "p.OnEnable", "loaded Probed", "p.OnDisable", "p.OnDestroy"));
}

TEST_F(Scenes, FindLooksUpActiveObjectsByNameOrByPathFromARoot) {
  SceneManager::LoadSceneNow("MainGame");
  GameObject* wall = GameObject::Find("Wall");
  ASSERT_NE(wall, nullptr);
  // A bare name matches at any depth, here a child. A path is followed from a root, and its
  // leading slash is optional.
  GameObject* brick = GameObject::Find("Brick");
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(GameObject::Find("Wall/Brick"), brick);
  EXPECT_EQ(GameObject::Find("/Wall/Brick"), brick);
  EXPECT_EQ(brick->Path(), "Wall/Brick");
  // Both names exist, but Brick is not a root and Wall is not its child, so the order within a
  // path matters.
  EXPECT_EQ(GameObject::Find("Brick/Wall"), nullptr);
  EXPECT_EQ(GameObject::Find("Wall/Mortar"), nullptr);

  brick->SetActive(false);
  EXPECT_EQ(GameObject::Find("Brick"), nullptr);
  EXPECT_EQ(GameObject::Find("Wall/Brick"), nullptr);
  // Switched back on so that the misses below can come only from the destroy mark. No Step
  // follows, so the brick itself still exists.
  brick->SetActive(true);

  GameObject::Destroy(brick);
  EXPECT_EQ(GameObject::Find("Brick"), nullptr);
  EXPECT_EQ(GameObject::Find("Wall/Brick"), nullptr);
}

TEST_F(Scenes, FindPrefersTheActiveSiblingWhenNamesRepeat) {
  GameObject* root = GameObject::Create("Canvas");
  // The inactive panel is created first, so a search that stopped at the first matching name would
  // miss the active one.
  GameObject* hidden = GameObject::Create("Panel", &root->transform());
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("Panel", &root->transform());
  EXPECT_EQ(GameObject::Find("Canvas/Panel"), shown);
}

}  // namespace
}  // namespace engine::testing
