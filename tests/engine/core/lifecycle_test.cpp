// Callback order of components: creation, activation, frames, destruction.

#include <gmock/gmock.h>

#include "support/frame_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests build objects whose probes append "label.Callback" lines to the fixture's journal, advance
// frames with Step and compare the journal with an exact sequence. The journal is cleared between
// stages, so an expectation covers only what happened since. Waking and enabling are seen straight
// after the call that causes them, while Start and the frame callbacks need a Step, and a
// destroyed object goes at the end of the frame. Wired, Destroyer and SpawnOnDestroy provoke
// situations that a plain probe cannot.
class Lifecycle : public FrameTest {};

TEST_F(Lifecycle, RunsTheCallbacksInEngineOrderFromCreationToDestruction) {
  GameObject* object = GameObject::Create("probe");
  // The object is active, so Awake and OnEnable run inside AddComponent; no frame has passed when
  // the journal is checked.
  object->AddComponent<Probe>("p", &journal);
  EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));

  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));

  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("p.FixedUpdate", "p.Update", "p.LateUpdate"));

  journal.clear();
  GameObject::Destroy(object);
  Step();
  // The marked object is skipped for the frame that removes it, so no FixedUpdate or Update comes
  // before OnDisable.
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnDestroy"));
}

TEST_F(Lifecycle, RunsAFixedUpdateForEveryFixedStepOfTheFrame) {
  // A fixed step lasts 1/60 s here, so a frame of 1/30 s holds two. Start still runs once, ahead
  // of the first of them.
  Loop({.headlessFrameSeconds = 1.0 / 30.0});
  GameObject::Create("probe")->AddComponent<Probe>("p", &journal);
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("p.Start", "p.FixedUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

TEST_F(Lifecycle, WakesAComponentAddedToAnInactiveObjectOnlyWhenTheObjectIsActivated) {
  GameObject* object = GameObject::Create("probe");
  object->SetActive(false);
  object->AddComponent<Probe>("p", &journal);
  // Two whole frames pass in silence: an inactive object holds back even Awake.
  Step(2);
  EXPECT_THAT(journal, IsEmpty());

  object->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));

  journal.clear();
  // Both switches act at once, without a Step. Awake and Start belong to the first activation and
  // are not repeated.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnEnable"));
}

TEST_F(Lifecycle, AwakensADisabledComponentWithoutEnablingIt) {
  GameObject* object = GameObject::Create("probe");
  object->SetActive(false);
  Probe* probe = object->AddComponent<Probe>("p", &journal);
  // Disabled before the object was ever active, so the activation below has to wake the component
  // without enabling it.
  probe->SetEnabled(false);
  object->SetActive(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("p.Awake"));

  journal.clear();
  // Start was still owed from the frame spent disabled. It comes with the first enabled frame, and
  // Awake does not run again.
  probe->SetEnabled(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

TEST_F(Lifecycle, ActivatingAParentWakesItsChildrenButNotAnInactiveGrandchild) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
  // The grandchild is off by its own flag, whereas the child is inactive only through its parent.
  // Activating the parent must therefore reach the child and stop at the grandchild.
  grandchild->SetActive(false);
  parent->AddComponent<Probe>("parent", &journal);
  child->AddComponent<Probe>("child", &journal);
  grandchild->AddComponent<Probe>("grandchild", &journal);
  EXPECT_FALSE(child->ActiveInHierarchy());

  parent->SetActive(true);
  EXPECT_TRUE(child->ActiveInHierarchy());
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  // The parent finishes both Awake and OnEnable before the child starts; the callbacks are not
  // grouped by kind across the tree.
  EXPECT_THAT(journal, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));

  journal.clear();
  parent->SetActive(false);
  EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable"));
}

// Records whether its field was wired when it woke.
class Wired : public Component {
 public:
  explicit Wired(std::vector<std::string>* journal) : journal_(journal) {}
  // Assigned after AddComponent returns, so Awake can see a value other than 0 only if waking was
  // put off.
  int target = 0;

 protected:
  void Awake() override { journal_->push_back("Awake sees " + std::to_string(target)); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(Lifecycle, ComponentsOfASceneBeingBuiltWakeOnlyAfterTheBuilderFinishes) {
  SceneManager::RegisterBuilder("Level", [this](Scene& scene) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Probe>("root", &journal);
    GameObject* hidden = GameObject::Create("hidden", &root->transform());
    hidden->AddComponent<Probe>("hidden", &journal);
    // Switched off after its probe was added. Because waking waits for the builder to finish, this
    // probe stays asleep and leaves nothing in the journal.
    hidden->SetActive(false);
    // Waking inside AddComponent would have logged "Awake sees 0" ahead of "builder done"; the
    // delayed wake sees 7.
    root->AddComponent<Wired>(&journal)->target = 7;
    journal.push_back("builder done");
  });
  SceneManager::LoadSceneNow("Level");
  EXPECT_THAT(journal, ElementsAre("builder done", "root.Awake", "root.OnEnable", "Awake sees 7"));
  EXPECT_EQ(World::ActiveScene().Name(), "Level");
}

TEST_F(Lifecycle, AnObjectMovedToTheSurvivingSceneDuringABuildStillWakes) {
  SceneManager::RegisterBuilder("Level", [this](Scene&) {
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>("keeper", &journal);
    // The keeper leaves the scene under construction before anything has woken, so waking only the
    // objects still in that scene would miss it.
    GameObject::DontDestroyOnLoad(keeper);
    journal.push_back("builder done");
  });
  SceneManager::LoadSceneNow("Level");
  Step();
  EXPECT_THAT(journal, ElementsAre("builder done", "keeper.Awake", "keeper.OnEnable", "keeper.Start",
                                   "keeper.FixedUpdate", "keeper.Update", "keeper.LateUpdate"));
}

// Destroys another object from its Update.
class Destroyer : public Component {
 public:
  GameObject* victim = nullptr;

 protected:
  void Update() override {
    if (victim) GameObject::Destroy(victim);
    // Cleared after use, because the victim is gone by the next frame and the pointer would then
    // dangle.
    victim = nullptr;
  }
};

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndSkipsTheMarkedObjectMeanwhile) {
  // Created first so that its Update comes before those of the victim and the child. In the other
  // order their Update lines would already be in the journal.
  GameObject::Create("destroyer")->AddComponent<Destroyer>();
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Probe>("victim", &journal);
  GameObject* child = GameObject::Create("child", &victim->transform());
  child->AddComponent<Probe>("child", &journal);
  Step();
  journal.clear();

  // Set between frames, but acted on only in Update. FixedUpdate has run by then, which is why
  // both objects still log it.
  World::FindObjectOfType<Destroyer>()->victim = victim;
  Step();
  // Marked during the Update pass: no Update or LateUpdate for either, then
  // the whole subtree goes at the end of the frame.
  EXPECT_THAT(journal, ElementsAre("victim.FixedUpdate", "child.FixedUpdate", "victim.OnDisable",
                                   "victim.OnDestroy", "child.OnDisable", "child.OnDestroy"));
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(World::ActiveScene().ObjectCount(), 1u);
}

TEST_F(Lifecycle, AMarkedObjectStaysReadableUntilTheEndOfTheFrame) {
  GameObject* object = GameObject::Create("doomed");
  object->AddComponent<Probe>("p", &journal);
  GameObject::Destroy(object);
  // No Step follows Destroy in this test, so the pointer stays valid and OnDisable has not run,
  // yet Find already leaves the object out.
  EXPECT_TRUE(object->IsDestroyed());
  EXPECT_EQ(object->Name(), "doomed");
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
}

TEST_F(Lifecycle, OnDestroyRunsOnlyForComponentsThatWoke) {
  GameObject* sleeping = GameObject::Create("sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<Probe>("sleeping", &journal);
  GameObject::Destroy(sleeping);
  Step();
  // A component that never woke gets neither OnDisable nor OnDestroy.
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObjectAndItsOtherComponents) {
  GameObject* object = GameObject::Create("object");
  Probe* first = object->AddComponent<Probe>("first", &journal);
  object->AddComponent<Probe>("second", &journal);
  Step();
  journal.clear();

  GameObject::Destroy(first);
  GameObject::Destroy(first);  // twice in one frame is harmless
  Step();
  // Unlike a marked object, a marked component keeps its callbacks for the rest of the frame. The
  // second Destroy adds no second OnDisable or OnDestroy.
  EXPECT_THAT(journal, ElementsAre("first.FixedUpdate", "second.FixedUpdate", "first.Update", "second.Update",
                                   "first.LateUpdate", "second.LateUpdate", "first.OnDisable", "first.OnDestroy"));
  EXPECT_EQ(object->Components().size(), 1u);
  EXPECT_EQ(object->GetComponent<Probe>()->Label(), "second");
}

// Spawns a replacement object when it is destroyed.
class SpawnOnDestroy : public Component {
 public:
  explicit SpawnOnDestroy(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  // Creates an object while its own is being torn down, so the teardown has to cope with a scene
  // that grows under it.
  void OnDestroy() override { GameObject::Create("spawned")->AddComponent<Probe>("spawned", journal_); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(Lifecycle, ObjectsSpawnedByOnDestroyDuringASceneChangeAreDestroyedProperly) {
  SceneManager::RegisterBuilder("A", [this](Scene&) { GameObject::Create("a")->AddComponent<SpawnOnDestroy>(&journal); });
  SceneManager::RegisterBuilder("B", [](Scene&) {});
  SceneManager::LoadSceneNow("A");
  // Loading B destroys "a", whose OnDestroy creates "spawned". That newcomer must go in the same
  // change and not leak into B, hence the object count of 0.
  SceneManager::LoadSceneNow("B");
  EXPECT_THAT(journal, ElementsAre("spawned.Awake", "spawned.OnEnable", "spawned.OnDisable", "spawned.OnDestroy"));
  EXPECT_EQ(World::ActiveScene().ObjectCount(), 0u);
  Step(2);
  EXPECT_EQ(World::FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(Lifecycle, DestroyListenersHearEachComponentAndObjectAfterItsOnDestroy) {
  GameObject* object = GameObject::Create("object");
  Probe* kept = object->AddComponent<Probe>("kept", &journal);
  Probe* single = object->AddComponent<Probe>("single", &journal);
  // The listener only compares addresses and does not read through the pointer. It captures locals
  // by reference, so it has to be removed before the test returns.
  int id = World::AddDestroyListener([&](const void* freed) {
    if (freed == object) journal.push_back("freed object");
    if (freed == kept) journal.push_back("freed kept");
    if (freed == single) journal.push_back("freed single");
  });
  journal.clear();
  GameObject::Destroy(single);
  Step();
  GameObject::Destroy(object);
  Step();
  World::RemoveDestroyListener(id);
  // A superset, because the probes also log their ordinary frame callbacks during the two steps.
  // Order is checked separately below.
  EXPECT_THAT(journal, ::testing::IsSupersetOf({"single.OnDestroy", "freed single", "kept.OnDestroy", "freed kept",
                                                "freed object"}));
  // A missing line yields the journal's size, which would pass as the later position; the superset
  // check above is what proves that each line is there.
  auto at = [&](const char* line) { return std::find(journal.begin(), journal.end(), line) - journal.begin(); };
  EXPECT_LT(at("single.OnDestroy"), at("freed single"));
  EXPECT_LT(at("kept.OnDestroy"), at("freed kept"));
  EXPECT_LT(at("freed kept"), at("freed object"));
}

TEST_F(Lifecycle, QuittingTellsEveryAwakeComponentBeforeDestroyingIt) {
  GameObject::Create("probe")->AddComponent<Probe>("p", &journal);
  Step();
  journal.clear();
  Loop().Shutdown();
  // The quit message comes while the component is still enabled, before the teardown disables and
  // destroys it.
  EXPECT_THAT(journal, ElementsAre("p.OnApplicationQuit", "p.OnDisable", "p.OnDestroy"));
}

}  // namespace
}  // namespace engine::testing
