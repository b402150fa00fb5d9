#pragma once
// Small value types shared by the physics components and queries.

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// Layers are the game object's layer (0-31); masks have one bit per layer.
constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

// How AddForce / AddTorque interpret their vector.
enum class ForceMode {
  Force,           // newtons, applied over the next step (mass matters)
  Acceleration,    // units per second², applied over the next step (mass ignored)
  Impulse,         // newton-seconds, applied at once (mass matters)
  VelocityChange,  // units per second, applied at once (mass ignored)
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// Surface response of a collider. Two touching colliders use the average of
// their values.
struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all its speed
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's rigidbody, null for static ones
  glm::vec3 point{0.0f};           // world space
  glm::vec3 normal{0.0f};          // surface normal at the hit, world space
  float distance = 0.0f;           // from the ray origin, world units
};

}  // namespace engine
