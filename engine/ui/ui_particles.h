#pragma once
// Particles drawn by the UI: bursts and streams of small sprites (star
// bursts, coin sparkles, a trail behind a flying icon). Particles start at
// the element's pivot, fly out within a cone, fall with gravity, and fade
// and shrink over their life. In world simulation space a particle stays
// where it was emitted when the emitter moves (trails). Sizes and speeds are
// canvas units. The emitter has its own random generator, so effects never
// change the game's random draws.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class UiParticles : public Graphic {
 public:
  UiParticles();

  struct Settings {
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 200, speedMax = 500;          // units per second
    float sizeMin = 24, sizeMax = 48;
    float endSizeFactor = 0.2f;
    float direction = 90;   // degrees, 0 = right, 90 = up
    float spread = 360;     // degrees of the cone
    float gravity = -600;   // units per second², y up
    float drag = 1.5f;      // velocity lost per second, as a fraction
    float spinMax = 360;    // degrees per second, either way
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float ratePerSecond = 0;  // a stream; 0 for bursts only
    int burstCount = 20;      // emitted when played
    float durationSeconds = 0;  // how long a stream runs; 0 = until stopped
    bool loop = false;
    bool worldSpace = false;
    bool unscaledTime = true;
    int maxParticles = 200;
    float emitRadius = 0;   // particles start within this distance of the pivot
  };

  Settings& GetSettings() { return settings_; }
  void SetSettings(const Settings& settings) { settings_ = settings; }
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool value) { playOnEnable_ = value; }

  // Emits the burst and starts the stream.
  void Play();
  // Stops emitting; with `clear` the live particles vanish too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return int(particles_.size()); }
  // Advances the simulation (Update does this each frame).
  void Simulate(float deltaSeconds);

  UiTexture* MainTexture() override { return sprite_ ? sprite_->Texture().get() : nullptr; }

 protected:
  void OnEnable() override;
  void Update() override;
  void PopulateMesh(UiMesh& mesh) override;

 private:
  struct Particle {
    glm::vec2 position;  // local, or screen pixels in world space
    glm::vec2 velocity;
    float age, lifetime, size, rotation, spin;
  };
  float Range(float a, float b);

  Settings settings_;
  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  bool playOnEnable_ = false;
  bool emitting_ = false;
  float emitClock_ = 0, emitCarry_ = 0;
};

}  // namespace engine
