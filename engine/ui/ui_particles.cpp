/*
 * Simulates short-lived sprites on the CPU and turns the live ones into quads. Play starts a
 * stream and a burst, Emit creates particles from the settings, Simulate ages and moves them, and
 * PopulateMesh draws what is left. In world space positions and velocities are kept in screen
 * pixels, so emission and gravity scale by the element's size and drawing converts back to local
 * space.
 */
#include "engine/ui/ui_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
uint32_t g_seed = 1;

}  // namespace

// The counter gives successive emitters widely separated seeds, so identical effects do not move
// in step.
UiParticles::UiParticles() : sprite_(UiSprites::SoftCircle()), random_(g_seed++ * 2654435761u) {
  SetRaycastTarget(false);
}

float UiParticles::Range(float a, float b) {
  return a + (b - a) * std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void UiParticles::OnEnable() {
  if (playOnEnable_) Play();
}

// Restarts the stream's clock but keeps live particles, so the new burst joins them. With a rate
// of 0 only the burst is emitted.
void UiParticles::Play() {
  emitting_ = settings_.ratePerSecond > 0;
  emitClock_ = emitCarry_ = 0;
  Emit(settings_.burstCount);
}

void UiParticles::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

// Particles beyond maxParticles are dropped, not queued.
void UiParticles::Emit(int count) {
  const Settings& s = settings_;
  for (int i = 0; i < count && int(particles_.size()) < s.maxParticles; ++i) {
    Particle p;
    float angle = (s.direction + Range(-0.5f, 0.5f) * s.spread) * kDegrees;
    glm::vec2 direction(std::cos(angle), std::sin(angle));
    // The offset lies along the flight direction, so particles move outwards from the pivot.
    glm::vec2 start = direction * Range(0, s.emitRadius);
    p.velocity = direction * Range(s.speedMin, s.speedMax);
    if (s.worldSpace) {
      // Screen pixels: the velocity scales with the element's size on screen.
      glm::vec3 origin = transform().TransformPoint({start, 0});
      float scale = std::abs(transform().LossyScale().x);
      p.position = glm::vec2(origin);
      p.velocity *= scale;
    } else {
      p.position = start;
    }
    p.age = 0;
    // The minimum keeps the division by lifetime in PopulateMesh valid.
    p.lifetime = std::max(0.01f, Range(s.lifetimeMin, s.lifetimeMax));
    p.size = Range(s.sizeMin, s.sizeMax);
    p.rotation = Range(0, 360);
    p.spin = Range(-s.spinMax, s.spinMax);
    particles_.push_back(p);
  }
}

void UiParticles::Update() {
  Simulate(settings_.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UiParticles::Simulate(float dt) {
  if (dt <= 0) return;
  const Settings& s = settings_;
  float scale = s.worldSpace ? std::abs(transform().LossyScale().x) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += s.gravity * scale * dt;
    // With a drag of 1.5 and a 0.1 s step, 0.85 of the velocity remains. The floor at 0 stops a
    // long step from reversing it.
    p.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Runs before emission, so expired particles free room under the limit.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  emitClock_ += dt;
  emitCarry_ += s.ratePerSecond * dt;
  // The fraction is carried over: 30 per second at 1/60 s adds 0.5 a frame, so one particle
  // appears every second frame.
  int due = int(emitCarry_);
  emitCarry_ -= due;
  Emit(due);
  if (s.durationSeconds > 0 && emitClock_ >= s.durationSeconds) {
    // Looping goes through Play, so the burst repeats as well.
    if (s.loop) Play();
    else emitting_ = false;
  }
}

void UiParticles::PopulateMesh(UiMesh& mesh) {
  if (particles_.empty()) return;
  const Settings& s = settings_;
  glm::vec2 uv0 = sprite_ ? sprite_->Uv({0, 0}) : glm::vec2(0), uv1 = sprite_ ? sprite_->Uv({1, 1}) : glm::vec2(1);
  glm::vec4 tint = Color();
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    glm::vec4 color = (s.startColor + (s.endColor - s.startColor) * t) * tint;
    // With an end factor of 0.2, a size of 48 shrinks from a half width of 24 to 4.8.
    float half = 0.5f * p.size * (1.0f + (s.endSizeFactor - 1.0f) * t);
    glm::vec2 centre = s.worldSpace ? glm::vec2(transform().InverseTransformPoint({p.position, 0})) : p.position;
    float c = std::cos(p.rotation * kDegrees) * half, sn = std::sin(p.rotation * kDegrees) * half;
    // The quad's half axes, already rotated and scaled; adding and subtracting them gives the four
    // corners.
    glm::vec2 ax(c, sn), ay(-sn, c);
    glm::u8vec4 bytes = ToBytes(color);
    mesh.AddQuad({centre - ax - ay, {uv0.x, uv0.y}, bytes}, {centre + ax - ay, {uv1.x, uv0.y}, bytes},
                 {centre + ax + ay, {uv1.x, uv1.y}, bytes}, {centre - ax + ay, {uv0.x, uv1.y}, bytes});
  }
}

}  // namespace engine
