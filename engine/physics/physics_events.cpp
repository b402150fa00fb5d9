// Contact gathering after a step and delivery of enter/stay/exit callbacks.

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
using physics_detail::ToGlm;

namespace {

// Bullet keeps contact points a little before the surfaces meet so resting
// contacts stay stable; pairs closer than this count as touching (world units).
constexpr btScalar kTouchDistance = 0.01;

uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t{a} << 32) | b; }

enum class Phase { Enter, Stay, Exit };

// Bits of the contact phases someone listens to.
constexpr uint8_t kHearsEnter = 1, kHearsStay = 2, kHearsExit = 4, kHearsAll = 0xFF;

uint8_t PhaseBit(Phase phase) {
  return phase == Phase::Enter ? kHearsEnter : phase == Phase::Stay ? kHearsStay : kHearsExit;
}

// The phases that a component on the collider's object or its body's object
// may still take.
uint8_t Heard(const ColliderRecord& rec) {
  uint8_t heard = 0;
  GameObject* targets[2] = {&rec.collider->gameObject(), rec.body ? &rec.body->rb->gameObject() : nullptr};
  for (GameObject* go : targets)
    if (go)
      for (const auto& c : go->Components()) {
        if (c->IsDestroyed()) continue;
        if (c->WantsCollisionEnter()) heard |= kHearsEnter;
        if (c->WantsCollisionStay()) heard |= kHearsStay;
        if (c->WantsCollisionExit()) heard |= kHearsExit;
      }
  return heard;
}

}  // namespace

ColliderRecord* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == kOwnerCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kOwnerBody) return nullptr;
  auto* body = static_cast<BodyRecord*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (body->solids.size() == 1) return body->solids[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
  return body->solids[static_cast<size_t>(childIndex)];
}

ColliderRecord* PhysicsWorld::Impl::Find(uint32_t id) const {
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

bool PhysicsWorld::Impl::Alive(const ColliderRecord* rec) const {
  if (!rec || rec->dead) return false;
  const GameObject& go = rec->collider->gameObject();
  return !go.IsDestroyed() && go.ActiveInHierarchy() && !rec->collider->IsDestroyed();
}

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  auto side = [](const btCollisionObject* object, int& layer, const BodyRecord*& body, bool& trigger, bool& dynamic) {
    layer = 0;
    body = nullptr;
    trigger = dynamic = false;
    if (object->getUserIndex() == kOwnerBody) {
      body = static_cast<const BodyRecord*>(object->getUserPointer());
      layer = body->layer;
      // A parked body keeps its pairs, for when it is let go.
      dynamic = !object->isStaticOrKinematicObject() || body->parked;
    } else if (object->getUserIndex() == kOwnerCollider) {
      auto* rec = static_cast<const ColliderRecord*>(object->getUserPointer());
      layer = rec->layer;
      body = rec->body;
      trigger = rec->trigger;
    }
  };
  int layerA, layerB;
  const BodyRecord *bodyA, *bodyB;
  bool triggerA, triggerB, dynamicA, dynamicB;
  side(a, layerA, bodyA, triggerA, dynamicA);
  side(b, layerB, bodyB, triggerB, dynamicB);
  if (bodyA && bodyA == bodyB) return false;
  if ((layerMatrix[layerA] & LayerBit(layerB)) == 0) return false;
  // Without a dynamic body only triggers touching a (kinematic) body report.
  if (!dynamicA && !dynamicB) return (triggerA || triggerB) && (bodyA || bodyB);
  return true;
}

void PhysicsWorld::Impl::CollectContacts() {
  stepPoints.clear();
  stepRuns.clear();
  tracker.BeginStep();
  ++gatherings;
  // A collider touches several others: what its owners hear is found once.
  auto heardOf = [this](ColliderRecord& rec) {
    if (rec.heardGathering != gatherings) {
      rec.heard = Heard(rec);
      rec.heardGathering = gatherings;
    }
    return rec.heard;
  };
  uint64_t lastTouched = ~uint64_t{0};
  uint8_t heard = 0;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderRecord* a = Resolve(o0, pt.m_index0);
      ColliderRecord* b = Resolve(o1, pt.m_index1);
      if (!a || !b || a == b || a->dead || b->dead) continue;
      const bool trigger = a->trigger || b->trigger;
      // The points of a manifold mostly belong to one pair: report it once.
      const uint64_t touched = a->id < b->id ? PairKey(a->id, b->id) : PairKey(b->id, a->id);
      if (touched != lastTouched) {
        // Most pairs (bricks on bricks) have nobody listening: their points
        // are not kept, and their enters and stays are not delivered.
        heard = trigger ? kHearsAll : static_cast<uint8_t>(heardOf(*a) | heardOf(*b));
        tracker.Touch(a->id, b->id, trigger, heard);
        lastTouched = touched;
      }
      if (trigger || heard == 0) continue;
      // Bullet's normal points from body 1 towards body 0; store it from the
      // higher id towards the lower.
      glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
      if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
      }
      ContactPoint cp;
      cp.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = normal;
      cp.separation = static_cast<float>(pt.getDistance());
      const uint64_t key = PairKey(a->id, b->id);
      const uint32_t index = static_cast<uint32_t>(stepPoints.size());
      stepPoints.push_back(cp);
      if (!stepRuns.empty() && stepRuns.back().pair == key && stepRuns.back().end == index)
        stepRuns.back().end = index + 1;
      else
        stepRuns.push_back({key, index, index + 1});
    }
  }
  std::stable_sort(stepRuns.begin(), stepRuns.end(),
                   [](const ContactRun& x, const ContactRun& y) { return x.pair < y.pair; });
}

void PhysicsWorld::Impl::DeliverEvents() {
  std::vector<ContactTracker::Pair> enters, stays, exits;
  tracker.EndStep(enters, stays, exits);
  if (enters.empty() && stays.empty() && exits.empty()) return;

  // Calls `call` on every component of the collider's object and, when the
  // collider is a child, of its rigidbody's object; stops as soon as either
  // side of the pair stops being alive.
  auto sendTo = [this](uint32_t selfId, uint32_t otherId, auto&& call) {
    ColliderRecord* self = Find(selfId);
    if (!Alive(self) || !Alive(Find(otherId))) return;
    GameObject* targets[2] = {&self->collider->gameObject(), nullptr};
    if (self->body && &self->body->rb->gameObject() != targets[0]) targets[1] = &self->body->rb->gameObject();
    for (GameObject* go : targets) {
      if (!go) continue;
      for (size_t i = 0; i < go->Components().size(); ++i) {
        ColliderRecord* me = Find(selfId);
        ColliderRecord* other = Find(otherId);
        if (!Alive(me) || !Alive(other)) return;
        Component* component = go->Components()[i].get();
        if (component->IsDestroyed()) continue;
        call(*component, *me, *other);
      }
    }
  };

  auto velocityOf = [](const ColliderRecord& rec) {
    return rec.body ? rec.body->stepVelocity : glm::vec3(0.0f);
  };
  auto asleep = [](const ColliderRecord& rec) {
    return !rec.body || !rec.body->body || rec.body->body->isStaticOrKinematicObject() ||
           rec.body->body->getActivationState() == ISLAND_SLEEPING;
  };

  auto deliver = [&](const ContactTracker::Pair& pair, Phase phase) {
    // Enters and stays go by what the pair's owners listened to when its
    // contacts were gathered this step; exits by what they listen to now.
    if (!pair.trigger && phase != Phase::Exit && !(pair.heard & PhaseBit(phase))) return;
    if (pair.trigger) {
      auto trig = [phase](Component& c, ColliderRecord&, ColliderRecord& other) {
        if (phase == Phase::Enter) c.OnTriggerEnter(*other.collider);
        else if (phase == Phase::Stay) c.OnTriggerStay(*other.collider);
        else c.OnTriggerExit(*other.collider);
      };
      sendTo(pair.a, pair.b, trig);
      sendTo(pair.b, pair.a, trig);
      return;
    }
    ColliderRecord* a = Find(pair.a);
    ColliderRecord* b = Find(pair.b);
    if (!Alive(a) || !Alive(b)) return;
    if (phase == Phase::Exit && !((Heard(*a) | Heard(*b)) & kHearsExit)) return;
    // Resting bodies that fell asleep stop reporting stays.
    if (phase == Phase::Stay && asleep(*a) && asleep(*b)) return;
    const uint64_t key = PairKey(pair.a, pair.b);
    auto first = std::lower_bound(stepRuns.begin(), stepRuns.end(), key,
                                  [](const ContactRun& r, uint64_t k) { return r.pair < k; });
    for (int side = 0; side < 2; ++side) {
      uint32_t selfId = side == 0 ? pair.a : pair.b;
      uint32_t otherId = side == 0 ? pair.b : pair.a;
      ColliderRecord* self = Find(selfId);
      ColliderRecord* other = Find(otherId);
      if (!Alive(self) || !Alive(other)) return;
      Collision& collision = scratchCollision;
      collision.collider = other->collider;
      collision.rigidbody = other->body ? other->body->rb : nullptr;
      collision.relativeVelocity = velocityOf(*other) - velocityOf(*self);
      collision.contacts.clear();
      for (auto run = first; run != stepRuns.end() && run->pair == key; ++run)
        for (uint32_t p = run->begin; p < run->end; ++p) {
          collision.contacts.push_back(stepPoints[p]);
          if (side == 1) collision.contacts.back().normal = -stepPoints[p].normal;
        }
      sendTo(selfId, otherId, [&](Component& c, ColliderRecord&, ColliderRecord&) {
        if (phase == Phase::Enter) c.OnCollisionEnter(collision);
        else if (phase == Phase::Stay) c.OnCollisionStay(collision);
        else c.OnCollisionExit(collision);
      });
    }
  };

  // Triggers first, then collisions; within each, enters, stays, exits.
  for (bool triggers : {true, false}) {
    for (auto& p : enters)
      if (p.trigger == triggers) deliver(p, Phase::Enter);
    for (auto& p : stays)
      if (p.trigger == triggers) deliver(p, Phase::Stay);
    for (auto& p : exits)
      if (p.trigger == triggers) deliver(p, Phase::Exit);
  }
}

}  // namespace engine
