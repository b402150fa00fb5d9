/*
 * Places boxes and a ball at known spots and checks what sphere overlaps and raycasts return for
 * them. Queries are made both before the first step and after steps that moved things, so they
 * show whether collision shapes keep up with transforms. Distances are chosen so that one wrong
 * rule, such as ignoring a rotation, a layer mask or a trigger setting, changes the result.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using Queries = PhysicsTest;

bool Contains(const std::vector<Collider*>& found, GameObject* go) {
  return std::find(found.begin(), found.end(), go->GetComponent<Collider>()) != found.end();
}

TEST_F(Queries, OverlapSphereFindsTouchingShapesOnTheMaskedLayersOnly) {
  // The three Near boxes have their closest face at 1.2 - 0.5 = 0.7, just within the radius of
  // 0.75. The ball's surface is 1.4 - 0.7 = 0.7 away.
  GameObject* near3 = Box("Near3", {1.2f, 0, 0}, {1, 1, 1}, BodyKind::Static);
  near3->SetLayer(3);
  GameObject* near5 = Box("Near5", {0, 1.2f, 0}, {1, 1, 1}, BodyKind::Kinematic);
  near5->SetLayer(5);
  GameObject* nearOther = Box("Near0", {-1.2f, 0, 0}, {1, 1, 1}, BodyKind::Static);
  // Its corner is 0.77 away from the centre: outside a sphere of radius 0.75
  // although its bounding box overlaps the sphere's.
  GameObject* corner = Box("Corner", {0.95f, -0.95f, 0.95f}, {1, 1, 1}, BodyKind::Static);
  corner->SetLayer(3);
  GameObject* ball = GameObject::Create("Ball");
  ball->SetLayer(5);
  ball->transform().SetPosition({0, 0, -1.4f});
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->SetRadius(0.7f);
  sphere->SetIsTrigger(true);

  auto& physics = PhysicsWorld::Get();
  // Near0 is as close as the others but was not put on layer 3 or 5, so the mask alone keeps it
  // out. The size check below also rules out duplicates.
  auto found = physics.OverlapSphere({0, 0, 0}, 0.75f, LayerBit(3) | LayerBit(5));
  EXPECT_TRUE(Contains(found, near3));
  EXPECT_TRUE(Contains(found, near5));
  EXPECT_TRUE(Contains(found, ball));
  EXPECT_FALSE(Contains(found, nearOther));
  EXPECT_FALSE(Contains(found, corner));
  EXPECT_EQ(found.size(), 3u);

  auto solidOnly = physics.OverlapSphere({0, 0, 0}, 0.75f, kAllLayers, QueryTriggers::Ignore);
  EXPECT_FALSE(Contains(solidOnly, ball));
  EXPECT_TRUE(Contains(solidOnly, nearOther));
}

TEST_F(Queries, OverlapSphereSeesRotatedBoxesAndBodiesWhereTheyAreAfterAStep) {
  GameObject* turned = Box("Turned", {1.3f, 0, 0}, {1, 1, 1}, BodyKind::Static);
  turned->transform().SetEulerAngles({0, 0, 45});  // a corner now points at the origin
  GameObject* faller = Box("Faller", {0, 5, 0}, {1, 1, 1}, BodyKind::Dynamic);
  auto& physics = PhysicsWorld::Get();
  // The half diagonal is about 0.707, so the corner reaches 1.3 - 0.707 = 0.593. Unrotated, the
  // face would stop at 0.8, outside the 0.65 sphere.
  EXPECT_TRUE(Contains(physics.OverlapSphere({0, 0, 0}, 0.65f), turned));
  EXPECT_TRUE(Contains(physics.OverlapSphere({0, 5, 0}, 0.1f), faller));
  Frames(30);
  float y = faller->transform().Position().y;
  EXPECT_FALSE(Contains(physics.OverlapSphere({0, 5, 0}, 0.1f), faller));
  EXPECT_TRUE(Contains(physics.OverlapSphere({0, y, 0}, 0.1f), faller));
}

TEST_F(Queries, AStaticColliderFollowsItselfAndItsAncestorsWhenTheyMove) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* shelf = Box("Shelf", {0, 0, 0}, {1, 1, 1}, BodyKind::Static);
  shelf->transform().SetParent(&holder->transform());
  auto& physics = PhysicsWorld::Get();
  Frames(2);
  EXPECT_TRUE(Contains(physics.OverlapSphere({0, 0, 0}, 0.1f), shelf));
  // Steps with nothing moved leave it where it is.
  Frames(3);
  EXPECT_TRUE(Contains(physics.OverlapSphere({0, 0, 0}, 0.1f), shelf));
  // Only the parent moves; the shelf's local position is unchanged, yet its collider must go
  // along.
  holder->transform().SetPosition({3, 0, 0});
  Frames(1);
  EXPECT_FALSE(Contains(physics.OverlapSphere({0, 0, 0}, 0.1f), shelf));
  EXPECT_TRUE(Contains(physics.OverlapSphere({3, 0, 0}, 0.1f), shelf));
  shelf->transform().SetLocalPosition({0, 2, 0});
  Frames(1);
  EXPECT_TRUE(Contains(physics.OverlapSphere({3, 2, 0}, 0.1f), shelf));
  holder->transform().SetParent(&GameObject::Create("Mover")->transform());
  // The grandparent's move adds to the rest: holder x = 3 and shelf y = 2, lowered by 2, give (3,
  // 0, 0).
  holder->transform().Parent()->SetPosition({0, -2, 0});
  Frames(1);
  EXPECT_TRUE(Contains(physics.OverlapSphere({3, 0, 0}, 0.1f), shelf));
}

TEST_F(Queries, RaycastReturnsTheNearestHitOnTheMaskedLayers) {
  GameObject* floor = Floor();
  GameObject* shelf = Box("Shelf", {0, 2, 0}, {2, 0.2f, 2}, BodyKind::Static);
  shelf->SetLayer(4);
  GameObject* zone = Box("Zone", {0, 4, 0}, {2, 1, 2}, BodyKind::Static, /*trigger=*/true);
  auto& physics = PhysicsWorld::Get();

  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, zone->GetComponent<Collider>());
  // The direction has length 3, but the distance still comes out in world units: 10 - 2.1 = 7.9,
  // not a third of it.
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -3, 0}, hit, 1e30f, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, shelf->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 1e30f, ~LayerBit(4), QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  // The shelf, the nearest solid, is 7.9 away, beyond the limit of 5.
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 5.0f, kAllLayers, QueryTriggers::Ignore));
}

}  // namespace
}  // namespace engine::testing_physics
