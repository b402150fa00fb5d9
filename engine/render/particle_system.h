#pragma once
// A particle system component: emits particles over time and in bursts from
// a shape, moves them under gravity and drag, changes their colour and size
// over their life, and draws them in one call as camera-facing sprites (or
// as copies of a mesh). Shapes emit along the local +z axis, as in the
// player-facing engines game artists know.

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/color.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace engine {

// A value drawn uniformly between two bounds each time it is used.
struct MinMax {
  float min = 0;
  float max = 0;
  MinMax() = default;
  MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over a particle's life (time 0..1), blended linearly.
struct ColorGradient {
  std::vector<std::pair<float, Color>> keys;
  Color Evaluate(float t) const;
  // White that fades from opaque to transparent.
  static ColorGradient FadeOut();
};

// Number keys over a particle's life (time 0..1), blended linearly.
struct Curve {
  std::vector<std::pair<float, float>> keys;
  float Evaluate(float t) const;
  static Curve Linear(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }
};

struct ParticleBurst {
  float time = 0;     // seconds into the cycle
  int count = 10;
  int cycles = 1;     // how many times it fires per cycle
  float interval = 0.1f;  // seconds between its cycles
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle, Box };
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode { Billboard, Mesh };

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};  // units per second
  glm::quat rotation{1, 0, 0, 0};  // mesh particles
  float rotationDegrees = 0;       // billboard spin
  float angularVelocity = 0;       // degrees per second
  float startSize = 1;
  Color startColor{1.0f};
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
};

class ParticleSystem : public RenderComponent {
 public:
  struct MainModule {
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    float startDelay = 0;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    MinMax startRotation{0};  // degrees
    Color startColor{1.0f};
    Color startColorAlt{1.0f};  // each particle takes a random blend of the two
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;     // particles per second
    float rateOverDistance = 0;  // particles per world unit the emitter moves
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;  // cone half-angle, degrees
    float radius = 1;
    glm::vec3 boxSize{1.0f};
    bool fromShell = false;       // sphere shapes: start on the surface
    float randomizeDirection = 0; // 0 along the shape, 1 any direction
  };
  struct OverLifetimeModule {
    bool colorEnabled = false;
    ColorGradient color;
    bool sizeEnabled = false;
    Curve size;
    float drag = 0;               // fraction of speed lost per second
    MinMax angularVelocity{0};    // degrees per second
  };

  ParticleSystem();

  MainModule& Main() { return main_; }
  EmissionModule& Emission() { return emission_; }
  ShapeModule& Shape() { return shape_; }
  OverLifetimeModule& OverLifetime() { return overLifetime_; }

  std::shared_ptr<engine::Material> Material() const { return material_; }
  void SetMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }
  ParticleRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(ParticleRenderMode mode) { renderMode_ = mode; }
  std::shared_ptr<engine::Mesh> Mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<engine::Mesh> mesh) { mesh_ = std::move(mesh); }

  // Starts (or restarts) a cycle; with children, child systems too.
  void Play(bool withChildren = true);
  // Stops emitting; living particles finish unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Advances by `seconds` (the component does this every frame while playing).
  void Simulate(float seconds);

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return emitting_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float Time() const { return time_; }
  void SetRandomSeed(uint32_t seed) { rng_.seed(seed); }

  // The default sprite: a soft round dot.
  static const std::shared_ptr<Texture>& DefaultTexture();
  static std::shared_ptr<engine::Material> DefaultMaterial();

  void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& action);
  float Draw(const MinMax& range);
  void SpawnOne(const glm::mat4& emitterToWorld);
  void Emit(int count, const glm::mat4& emitterToWorld);

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  OverLifetimeModule overLifetime_;
  std::shared_ptr<engine::Material> material_;
  std::shared_ptr<engine::Mesh> mesh_;
  ParticleRenderMode renderMode_ = ParticleRenderMode::Billboard;

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;            // seconds into the cycle
  float sincePlay_ = 0;       // seconds since Play
  float rateCarry_ = 0;       // fractional particles owed by the rates
  std::vector<int> burstFired_;
  bool hasLastPosition_ = false;
  glm::vec3 lastPosition_{0.0f};
  InstanceBuffer instances_;
};

}  // namespace engine
