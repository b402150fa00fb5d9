#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

class Triggers : public PhysicsTest {
 protected:
  Triggers() { frameSeconds_ = 2.0 / 60.0; }  // two fixed steps per frame
};

// Moves a kinematic body by a fixed offset every step.
class Mover : public Component {
 public:
  glm::vec3 perStep{0.0f};
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    rb->MovePosition(rb->Position() + perStep);
  }
};

TEST_F(Triggers, AnObjectInsideForTwoStepsOfOneFrameEntersOnceAndLeavesOnce) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, /*trigger=*/true);
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  // A flat box touching the zone with several contact points at once.
  GameObject* slab = Box("Slab", {-3.1f, 0, 0}, {1, 0.5f, 1.5f}, BodyKind::Kinematic);
  auto* slabLog = slab->AddComponent<ContactRecorder>();
  slab->AddComponent<Mover>()->perStep = {0.25f, 0, 0};

  // Components start before the first frame's fixed steps; each frame moves
  // the slab 0.5. After four frames its centre is at -1.1, overlapping.
  Frames(3);
  EXPECT_EQ(zoneLog->triggerEnters, 0);
  Frames(1);
  EXPECT_EQ(zoneLog->triggerEnters, 1);
  EXPECT_EQ(slabLog->triggerEnters, 1);
  Frames(2);
  EXPECT_EQ(zoneLog->triggerEnters, 1);
  EXPECT_GT(zoneLog->triggerStays, 2);
  EXPECT_EQ(zoneLog->triggerExits, 0);
  Frames(10);  // well past the far side
  EXPECT_EQ(zoneLog->triggerEnters, 1);
  EXPECT_EQ(zoneLog->triggerExits, 1);
  EXPECT_EQ(slabLog->triggerExits, 1);
  EXPECT_EQ(zoneLog->enters + zoneLog->exits + slabLog->enters, 0);
}

// The saw pattern: a kinematic sphere trigger swept over kinematic bricks,
// counting each brick once and re-tagging it.
TEST_F(Triggers, TwoBricksEnteredInTheSameStepBothCountAndARetaggedBrickNeverCountsTwice) {
  GameObject* saw = GameObject::Create("Saw");
  saw->transform().SetPosition({0, 3, 0});
  saw->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* head = saw->AddComponent<SphereCollider>();
  head->SetRadius(0.6f);
  head->SetIsTrigger(true);
  auto* sawLog = saw->AddComponent<ContactRecorder>();
  int broken = 0;
  sawLog->onTriggerEnter = [&](Collider& other) {
    if (!other.gameObject().CompareTag("Brick")) return;
    ++broken;
    other.gameObject().SetTag("BrokenBrick");
  };
  for (float x : {-0.5f, 0.5f}) {
    GameObject* brick = Box("Brick", {x, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
    brick->SetTag("Brick");
  }

  saw->transform().SetPosition({0, 0.2f, 0});  // touches both bricks at once
  Frames(1);
  EXPECT_EQ(broken, 2);
  EXPECT_EQ(sawLog->triggerEnters, 2);
  saw->transform().SetPosition({0, 3, 0});
  Frames(1);
  saw->transform().SetPosition({0, 0.2f, 0});
  Frames(1);
  EXPECT_EQ(sawLog->triggerEnters, 4);
  EXPECT_EQ(broken, 2);
}

struct PairCase {
  const char* name;
  BodyKind first;
  bool firstTrigger;
  BodyKind second;
  bool secondTrigger;
  bool reports;
};

// As in a player-facing engine: something must carry a rigidbody, and
// without a dynamic one only triggers report.
TEST_F(Triggers, PairsReportOnlyWhenARigidbodyIsInvolved) {
  const PairCase cases[] = {
      {"static trigger, static collider", BodyKind::Static, true, BodyKind::Static, false, false},
      {"static trigger, kinematic body", BodyKind::Static, true, BodyKind::Kinematic, false, true},
      {"static trigger, dynamic body", BodyKind::Static, true, BodyKind::Dynamic, false, true},
      {"kinematic trigger, static collider", BodyKind::Kinematic, true, BodyKind::Static, false, true},
      {"kinematic trigger, kinematic body", BodyKind::Kinematic, true, BodyKind::Kinematic, false, true},
      {"kinematic body, static collider", BodyKind::Kinematic, false, BodyKind::Static, false, false},
      {"kinematic body, kinematic body", BodyKind::Kinematic, false, BodyKind::Kinematic, false, false},
      {"dynamic body, kinematic body", BodyKind::Dynamic, false, BodyKind::Kinematic, false, true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, c.first, c.firstTrigger);
    GameObject* b = Box("B", {0, 0.8f, 0}, {1, 1, 1}, c.second, c.secondTrigger);
    for (GameObject* go : {a, b})
      if (auto* rb = go->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    auto* log = a->AddComponent<ContactRecorder>();
    Frames(1);
    EXPECT_EQ(log->triggerEnters + log->enters, c.reports ? 1 : 0);
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    Frames(1);
  }
}

}  // namespace
}  // namespace engine::testing_physics
