/*
 * Runs a headless physics world frame by frame and checks which collision callbacks reach which
 * objects, and when. A test builds its scene with the fixture's helpers, hangs recorders on
 * objects, advances time with Frames and then reads the counters. Some tests move, deactivate or
 * destroy objects between frames to see how pairs begin and end. The floor's top lies at y = 0, so
 * a unit box rests at y = 0.5.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, AFallingBoxLandsOnTheFloorEntersOnceStaysAndExitsOnceWhenLifted) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {0, 2.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  auto* boxLog = box->AddComponent<ContactRecorder>();

  Frames(90);
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.03f);
  EXPECT_EQ(boxLog->enters, 1);
  EXPECT_EQ(floorLog->enters, 1);
  EXPECT_GT(boxLog->stays, 20);
  EXPECT_EQ(boxLog->exits, 0);
  // The box sees the floor below it and the impact from above.
  EXPECT_EQ(boxLog->lastEnter.collider, floor->GetComponent<BoxCollider>());
  // The floor is built without a Rigidbody, so the box sees a collider but a null body; the
  // floor's own record does name the box's body.
  EXPECT_EQ(boxLog->lastEnter.rigidbody, nullptr);
  ASSERT_GT(boxLog->lastEnter.ContactCount(), 0);
  EXPECT_NEAR(boxLog->lastEnter.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(floorLog->lastEnter.GetContact(0).normal.y, -1.0f, 1e-3f);
  // The box falls, yet its relative velocity is positive: it is the other side's velocity as seen
  // from the box. Starting at 2.5, its bottom has 2 units to fall.
  EXPECT_GT(boxLog->lastEnter.relativeVelocity.y, 4.0f);
  EXPECT_EQ(floorLog->lastEnter.rigidbody, box->GetComponent<Rigidbody>());

  // Jumping away ends the pair with one exit on both sides. Ten frames, a sixth of a second, are
  // too few to fall the 3.5 units back, so enters is still 1.
  box->GetComponent<Rigidbody>()->SetPosition({0, 4, 0});
  Frames(10);
  EXPECT_EQ(boxLog->exits, 1);
  EXPECT_EQ(floorLog->exits, 1);
  EXPECT_EQ(boxLog->enters, 1);

  Frames(80);
  EXPECT_EQ(boxLog->enters, 2);
  EXPECT_EQ(boxLog->exits, 1);
}

TEST_F(ContactEvents, ABoxRestingLongEnoughFallsAsleepAndStopsReportingStays) {
  Floor();
  GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  auto* log = box->AddComponent<ContactRecorder>();
  auto* rb = box->GetComponent<Rigidbody>();
  Frames(240);
  ASSERT_TRUE(rb->IsSleeping());
  // Sleeping stops the stay calls but doesn't end the contact, so the count freezes while exits
  // remains 0.
  int stays = log->stays;
  Frames(10);
  EXPECT_EQ(log->stays, stays);
  EXPECT_EQ(log->exits, 0);
  // A small sideways push wakes the body without lifting it, so stays resume within the same
  // contact.
  rb->AddForce({0, 0, 0.1f}, ForceMode::VelocityChange);
  Frames(2);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(log->stays, stays);
  EXPECT_EQ(log->exits, 0);
}

TEST_F(ContactEvents, RemovingTheFloorUnderASleepingBoxLetsItFall) {
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  Frames(240);
  ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
  // A sleeping body doesn't move by itself, so losing its support has to wake it, or it would hang
  // at 0.5.
  floor->SetActive(false);
  Frames(30);
  EXPECT_LT(box->transform().Position().y, 0.0f);
}

TEST_F(ContactEvents, AChildColliderReportsToItsOwnObjectAndToTheRigidbodyObject) {
  Floor();
  GameObject* body = GameObject::Create("Body");
  body->transform().SetPosition({0, 2, 0});
  body->AddComponent<Rigidbody>();
  auto* bodyLog = body->AddComponent<ContactRecorder>();
  GameObject* foot = GameObject::Create("Foot", &body->transform());
  foot->transform().SetLocalPosition({0, -0.5f, 0});
  foot->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* footLog = foot->AddComponent<ContactRecorder>();

  Frames(90);
  EXPECT_EQ(footLog->enters, 1);
  EXPECT_EQ(bodyLog->enters, 1);
  EXPECT_EQ(foot->GetComponent<BoxCollider>()->AttachedRigidbody(), body->GetComponent<Rigidbody>());
  // The foot's bottom rests on the floor: body at 0.5 + 0.25.
  EXPECT_NEAR(body->transform().Position().y, 0.75f, 0.03f);
}

TEST_F(ContactEvents, DeactivatingAnObjectDropsItsContactsWithoutExitAndReactivatingEntersAgain) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  auto* boxLog = box->AddComponent<ContactRecorder>();
  Frames(5);
  ASSERT_EQ(floorLog->enters, 1);

  // Deactivation ends the pair silently for both sides. The pair is also forgotten, which is why
  // touching again after reactivation counts as a second enter.
  box->SetActive(false);
  Frames(5);
  EXPECT_EQ(floorLog->exits, 0);
  EXPECT_EQ(boxLog->exits, 0);

  box->SetActive(true);
  Frames(5);
  EXPECT_EQ(floorLog->enters, 2);
  EXPECT_EQ(boxLog->enters, 2);
}

TEST_F(ContactEvents, CallbacksMayDestroyObjectsAndAddBodies) {
  std::vector<std::string> shared;
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  floorLog->shared = &shared;
  GameObject* box = Box("Box", {0, 1.0f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  box->AddComponent<ContactRecorder>()->shared = &shared;
  GameObject* spawned = nullptr;
  // The floor hears of the pair first (it was created first); destroying the
  // box there means the box itself never hears of it.
  floorLog->onEnter = [&](const Collision& c) {
    // The floor later also enters Spawned. Without this check that call would destroy the box a
    // second time through a stale pointer and spawn another body.
    if (c.gameObject().Name() != "Box") return;
    GameObject::Destroy(box);
    spawned = Box("Spawned", {3, 2, 0}, {1, 1, 1}, BodyKind::Dynamic);
    spawned->AddComponent<ContactRecorder>()->shared = &shared;
  };
  Frames(60);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(GameObject::Find("Box"), nullptr);
  EXPECT_NEAR(spawned->transform().Position().y, 0.5f, 0.05f);
  EXPECT_EQ(PhysicsWorld::Get().ObjectCount(), 2);
  std::vector<std::string> aboutBox;
  for (auto& line : shared)
    if (line.find("Box") != std::string::npos) aboutBox.push_back(line);
  EXPECT_EQ(aboutBox, std::vector<std::string>{"Floor: enter Box"});
  EXPECT_EQ(std::count(shared.begin(), shared.end(), "Floor: enter Spawned"), 1);
  EXPECT_EQ(std::count(shared.begin(), shared.end(), "Spawned: enter Floor"), 1);
}

TEST_F(ContactEvents, AListenerAddedAfterUnheardContactsHearsTheNextOnes) {
  Floor();
  GameObject* box = Box("Box", {0, 0.6f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  // Nobody listens to the first landing.
  Frames(20);
  auto* recorder = box->AddComponent<ContactRecorder>();
  // The first landing was tracked though nobody heard it, so lifting the box gives the new
  // recorder an exit, and the second landing gives its single enter.
  box->transform().SetPosition({0, 2, 0});
  Frames(60);
  EXPECT_EQ(recorder->enters, 1);
  EXPECT_EQ(recorder->exits, 1);
  EXPECT_GT(recorder->stays, 0);
}

TEST_F(ContactEvents, ObjectsOnIgnoredLayersPassThroughEachOther) {
  GameObject* floor = Floor();
  floor->SetLayer(9);
  GameObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, BodyKind::Dynamic);
  box->SetLayer(8);
  PhysicsWorld::Get().IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(PhysicsWorld::Get().GetIgnoreLayerCollision(9, 8));
  Frames(40);
  EXPECT_LT(box->transform().Position().y, -1.0f);

  PhysicsWorld::Get().IgnoreLayerCollision(8, 9, false);
  box->GetComponent<Rigidbody>()->SetPosition({0, 1, 0});
  // The fall through the floor left downward speed; clearing it lets the second drop start from
  // rest.
  box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Frames(60);
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace engine::testing_physics
