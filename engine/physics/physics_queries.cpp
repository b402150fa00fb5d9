// Overlap-sphere and ray queries against the simulation's current state.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::kOwnerBody;
using physics_detail::kOwnerCollider;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Gathers candidates instead of testing them inside the tree walk; returning true keeps Bullet's
// walk going after a hit.
struct CandidateCallback : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

// Works in two passes: the broadphase returns objects whose bounds meet the sphere's box, then
// test measures the real distance to each collider. A body is one candidate, but its solids are
// tested one by one, so a compound can add several colliders or none.
std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const glm::vec3& center, float radius, uint32_t mask,
                                                         bool triggers) {
  std::vector<Collider*> out;
  // A zero radius passes and acts as a point test.
  if (radius < 0) return out;
  CandidateCallback candidates;
  btVector3 r(radius, radius, radius);
  broadphase->aabbTest(ToBt(center) - r, ToBt(center) + r, candidates);

  auto test = [&](ColliderRecord* rec) {
    if (!rec || !Alive(rec)) return;
    if ((mask & LayerBit(rec->layer)) == 0) return;
    if (rec->trigger && !triggers) return;
    const Collider& c = *rec->collider;
    btTransform pose = ColliderWorldTransform(*rec);
    glm::vec3 shapeCenter = ToGlm(pose.getOrigin());
    glm::vec3 scale = glm::abs(rec->pose.scale);
    if (c.Kind() == Collider::ShapeKind::Sphere) {
      // A sphere grows by its largest scale axis, as MakeShape builds it: half extent 0.5 with
      // scale (1, 2, 1) gives radius 1.
      float sr = c.LocalHalfExtents().x * std::max({scale.x, scale.y, scale.z});
      if (glm::length(center - shapeCenter) <= radius + sr) out.push_back(rec->collider);
      return;
    }
    glm::vec3 half = c.LocalHalfExtents() * scale;
    // In the box's own frame the nearest point is a plain clamp. With half (1, 1, 1) and local (3,
    // 0, 0), closest is (1, 0, 0) and d is (2, 0, 0), so a radius of 2 or more touches. A centre
    // inside the box gives d = 0.
    glm::vec3 local = glm::inverse(rec->pose.rotation) * (center - shapeCenter);
    glm::vec3 closest = glm::clamp(local, -half, half);
    glm::vec3 d = local - closest;
    if (glm::dot(d, d) <= radius * radius) out.push_back(rec->collider);
  };

  for (const btCollisionObject* object : candidates.objects) {
    if (object->getUserIndex() == kOwnerCollider) {
      test(static_cast<ColliderRecord*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kOwnerBody) {
      for (ColliderRecord* s : static_cast<const BodyRecord*>(object->getUserPointer())->solids) test(s);
    }
  }
  return out;
}

namespace {

// Keeps the nearest accepted hit. Bullet clips the rest of the ray to the fraction that
// addSingleResult returns.
struct NearestRay : btCollisionWorld::RayResultCallback {
  NearestRay(const PhysicsWorld::Impl& impl, uint32_t mask, bool triggers)
      : impl(impl), mask(mask), triggers(triggers) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound this index is the child's, which Resolve maps to a collider; -1 will do when
    // the body has a single solid.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* rec = impl.Resolve(r.m_collisionObject, child);
    // Handing back the unchanged fraction leaves the ray unclipped, so a filtered collider doesn't
    // hide the ones behind it.
    if (!rec || !impl.Alive(rec) || (mask & LayerBit(rec->layer)) == 0 || (rec->trigger && !triggers))
      return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = rec;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  const PhysicsWorld::Impl& impl;
  uint32_t mask;
  bool triggers;
  ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};
};

}  // namespace

// Leaves hit untouched when it returns false.
bool PhysicsWorld::Impl::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                                 float maxDistance, uint32_t mask, bool triggers) {
  float length = glm::length(direction);
  if (length < 1e-8f || maxDistance <= 0) return false;
  // Bullet's ray test works on a segment; keep it finite.
  float distance = std::min(maxDistance, 1e6f);
  glm::vec3 dir = direction / length;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * distance);
  NearestRay callback(*this, mask, triggers);
  world->rayTest(from, to, callback);
  if (!callback.hit) return false;
  hit.collider = callback.hit->collider;
  hit.rigidbody = callback.hit->body ? callback.hit->body->rb : nullptr;
  // The fraction is of the capped segment, not of maxDistance: 0.25 of a 20 unit segment is 5
  // units.
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(ToGlm(callback.normal));
  return true;
}

}  // namespace engine
