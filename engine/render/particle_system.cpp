/*
 * Simulates particles and turns the living ones into at most one instanced draw per camera. Update
 * passes the frame time to Simulate, which moves and ages particles, drops the expired ones, then
 * works out how many bursts and rate particles are owed and creates them through Emit and
 * SpawnOne. CollectDraws reads the same particle list and rebuilds the instance data. Three flags
 * steer this: emitting_ lets the cycle create particles, playing_ outlasts it while particles
 * live, and paused_ freezes the step.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;  // units per second squared

// The multiplier is odd, so different counter values give different seeds until the 32-bit counter
// wraps.
uint32_t NextSeed() {
  static std::atomic<uint32_t> counter{0};
  return 0x9e3779b9u * ++counter;
}

// Keys must be sorted by ascending time. Times outside the range take the nearest end key; in
// between, the first key at or after t closes the span. With a linear lerp and keys (0, 1) and
// (0.5, 3), t = 0.25 gives f = 0.5 and the value 2.
template <class T, class Lerp>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T fallback, Lerp lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      float f = span > 1e-6f ? (t - keys[i - 1].first) / span : 1.0f;
      return lerp(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
  // White here, and 1 in Curve, are neutral factors, so enabling a module that has no keys leaves
  // particles unchanged.
  return EvaluateKeys(keys, t, Colors::White, [](const Color& a, const Color& b, float f) { return glm::mix(a, b, f); });
}

ColorGradient ColorGradient::FadeOut() { return {{{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}}}; }

float Curve::Evaluate(float t) const {
  return EvaluateKeys(keys, t, 1.0f, [](float a, float b, float f) { return a + (b - a) * f; });
}

ParticleSystem::ParticleSystem() : rng_(NextSeed()) { SetCastShadows(false); }

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
  static const std::shared_ptr<Texture> texture = [] {
    const int size = 64;
    auto t = std::make_shared<Texture>(size, size);
    t->SetName("ParticleDot");
    t->SetWrapMode(WrapMode::Clamp);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        // A bright core with a smooth falloff to the edge.
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Smoothstep flattens both ends: a = 0.25 becomes 0.156 while 0.5 stays 0.5. Corners lie
        // beyond r = 1 and stay transparent.
        a = a * a * (3 - 2 * a);
        t->SetPixel(x, y, Color(1, 1, 1, a));
      }
    t->Apply();
    return t;
  }();
  return texture;
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
  auto m = std::make_shared<engine::Material>(Shader::Particle, RenderMode::Transparent);
  m->SetName("Default-Particle");
  m->SetMainTexture(DefaultTexture());
  m->SetCullMode(CullMode::Off);
  return m;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) action(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // A paused system just resumes, keeping its clock and burst counts.
    if (ps.playing_ && ps.paused_) {
      ps.paused_ = false;
      return;
    }
    // Already running, so a repeated Play doesn't restart the cycle. A system that stopped
    // emitting but still has particles gets past this and starts a new cycle around them.
    if (ps.playing_ && ps.emitting_) return;
    ps.playing_ = true;
    ps.paused_ = false;
    ps.emitting_ = true;
    ps.time_ = 0;
    ps.sincePlay_ = 0;
    ps.rateCarry_ = 0;
    ps.burstFired_.assign(ps.emission_.bursts.size(), 0);
    // Otherwise a move made since the last step would count as travel and spawn distance
    // particles.
    ps.hasLastPosition_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    ps.paused_ = false;
    if (clear) ps.particles_.clear();
    // Living particles keep playing_ set; Simulate clears it once they are gone.
    if (ps.particles_.empty()) ps.playing_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

float ParticleSystem::Draw(const MinMax& range) {
  if (range.min == range.max) return range.min;
  // The distribution needs its lower bound first, so a reversed range of 5 to 2 is read as 2 to 5.
  std::uniform_real_distribution<float> d(std::min(range.min, range.max), std::max(range.min, range.max));
  return d(rng_);
}

void ParticleSystem::Emit(int count) {
  Emit(count, transform().LocalToWorldMatrix());
}

void ParticleSystem::Emit(int count, const glm::mat4& emitterToWorld) {
  // Particles beyond maxParticles are dropped, not queued; zero and negative counts do nothing.
  for (int i = 0; i < count && ParticleCount() < main_.maxParticles; ++i) SpawnOne(emitterToWorld);
}

void ParticleSystem::SpawnOne(const glm::mat4& emitterToWorld) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto randomDirection = [&] {
    // Uniform over the sphere, since equal slices of z have equal area. z = 0.6 gives a ring of
    // radius 0.8; the max guards the root against rounding below zero.
    float z = unit(rng_) * 2 - 1, a = unit(rng_) * glm::two_pi<float>();
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return glm::vec3(r * std::cos(a), r * std::sin(a), z);
  };
  glm::vec3 position(0.0f), direction(0, 0, 1);
  if (shape_.enabled) {
    const float radius = shape_.radius;
    switch (shape_.shape) {
      case ParticleShape::Point:
        direction = randomDirection();
        break;
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        direction = randomDirection();
        if (shape_.shape == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
        // The cube root spreads points evenly through the volume: the inner half of the radius
        // holds 1/8 of it, and cbrt(0.125) = 0.5. The flat shapes use a square root for the same
        // reason.
        float r = shape_.fromShell ? radius : radius * std::cbrt(unit(rng_));
        position = direction * r;
        break;
      }
      case ParticleShape::Cone: {
        float a = unit(rng_) * glm::two_pi<float>();
        float r = std::sqrt(unit(rng_));
        glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
        position = glm::vec3(disc * radius, 0);
        // The lean grows from the axis to the rim, where it equals the angle. The clamp stops
        // short of 90 degrees, where the tangent has no finite value.
        float spread = std::tan(glm::radians(std::clamp(shape_.angle, 0.0f, 89.0f)));
        direction = glm::normalize(glm::vec3(disc * spread, 1));
        break;
      }
      case ParticleShape::Circle: {
        float a = unit(rng_) * glm::two_pi<float>();
        direction = glm::vec3(std::cos(a), std::sin(a), 0);
        position = direction * (shape_.fromShell ? radius : radius * std::sqrt(unit(rng_)));
        break;
      }
      case ParticleShape::Box:
        position = (glm::vec3(unit(rng_), unit(rng_), unit(rng_)) - 0.5f) * shape_.boxSize;
        break;
    }
    // Blending two opposite directions can give zero, which can't be normalized; the tiny x offset
    // guards against that.
    if (shape_.randomizeDirection > 0)
      direction = glm::normalize(glm::mix(direction, randomDirection(), std::clamp(shape_.randomizeDirection, 0.0f, 1.0f)) +
                                 glm::vec3(1e-6f, 0, 0));
  }
  Particle p;
  // CollectDraws divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(0.01f, Draw(main_.startLifetime));
  float speed = Draw(main_.startSpeed);
  p.startSize = Draw(main_.startSize);
  p.rotationDegrees = Draw(main_.startRotation);
  p.angularVelocity = Draw(overLifetime_.angularVelocity);
  p.startColor = glm::mix(main_.startColor, main_.startColorAlt, unit(rng_));
  // World particles are placed once and no longer follow the emitter; normalizing drops its scale,
  // so speed is in world units. Local ones go through the emitter's matrix at draw time instead.
  if (main_.simulationSpace == ParticleSpace::World) {
    p.position = glm::vec3(emitterToWorld * glm::vec4(position, 1.0f));
    p.velocity = glm::normalize(glm::mat3(emitterToWorld) * direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  if (renderMode_ == ParticleRenderMode::Mesh)
    p.rotation = glm::angleAxis(glm::radians(p.rotationDegrees), randomDirection());
  particles_.push_back(p);
}

void ParticleSystem::OnEnable() {
  RenderComponent::OnEnable();
  if (main_.playOnAwake) {
    // Play returns early for a system it finds running, so the flag is cleared to force a fresh
    // cycle. Children are left to their own OnEnable.
    playing_ = false;
    Play(false);
  }
}

// Like a pooled effect going back to its pool: it stops and forgets its particles.
void ParticleSystem::OnDisable() {
  RenderComponent::OnDisable();
  particles_.clear();
  playing_ = emitting_ = paused_ = false;
}

void ParticleSystem::Update() {
  // Particles from Emit() move even while the system itself is not playing.
  if (paused_ || (!playing_ && particles_.empty())) return;
  Simulate(main_.useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  const glm::mat4 toWorld = transform().LocalToWorldMatrix();
  const glm::vec3 emitterPosition = transform().Position();

  // Move and age the living ones first, so new particles start fresh.
  glm::vec3 gravity(0, -kGravity * main_.gravityModifier, 0);
  // The inverse takes world-down into emitter space, so particles still fall straight down when
  // the emitter is rotated.
  if (main_.simulationSpace == ParticleSpace::Local) gravity = glm::inverse(glm::mat3(toWorld)) * gravity;
  // Drag takes a linear share per step: drag 2 over 0.1 s keeps 0.8. The floor at zero stops a
  // long step from reversing the velocity.
  const float keep = overLifetime_.drag > 0 ? std::max(0.0f, 1.0f - overLifetime_.drag * seconds) : 1.0f;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    p.rotationDegrees += p.angularVelocity * seconds;
    if (renderMode_ == ParticleRenderMode::Mesh && p.angularVelocity != 0)
      p.rotation = glm::angleAxis(glm::radians(p.angularVelocity * seconds), glm::vec3(0, 1, 0)) * p.rotation;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (emitting_) {
    // The start delay is read live, so it may be set after the system started.
    float step = seconds;
    // Only the part after the delay counts: with a delay of 1, 0.9 s gone and a step of 0.25 s,
    // 0.15 s is left to emit in.
    if (sincePlay_ < main_.startDelay) step = std::max(0.0f, sincePlay_ + seconds - main_.startDelay);
    sincePlay_ += seconds;
    if (step > 0 && emission_.enabled) {
      float after = time_ + step;
      // Bursts whose moment falls inside this step.
      if (burstFired_.size() != emission_.bursts.size()) burstFired_.assign(emission_.bursts.size(), 0);
      for (size_t i = 0; i < emission_.bursts.size(); ++i) {
        const ParticleBurst& b = emission_.bursts[i];
        // Only the end of the step is tested, so a burst at time 0 isn't missed and a long step
        // can fire several rounds: from 0 to 0.25, three cycles 0.1 apart all fire. The fired
        // count ends the loop even when the interval is 0.
        while (burstFired_[i] < std::max(1, b.cycles) &&
               b.time + static_cast<float>(burstFired_[i]) * b.interval < after) {
          ++burstFired_[i];
          Emit(b.count, toWorld);
        }
      }
      // The fraction is carried so low rates add up: 10 per second at 0.016 s owes 0.16 a step,
      // and the seventh step reaches 1.12, emits one and keeps 0.12.
      float owed = rateCarry_ + emission_.rateOverTime * step;
      if (emission_.rateOverDistance > 0 && hasLastPosition_)
        owed += emission_.rateOverDistance * glm::distance(emitterPosition, lastPosition_);
      int whole = static_cast<int>(owed);
      rateCarry_ = owed - static_cast<float>(whole);
      Emit(whole, toWorld);
      time_ = after;
    }
    if (time_ >= main_.duration) {
      if (main_.looping) {
        // Keeps the overshoot, so 5.01 in a 5 s cycle restarts at 0.01; the minimum avoids a zero
        // divisor.
        time_ = std::fmod(time_, std::max(1e-3f, main_.duration));
        burstFired_.assign(emission_.bursts.size(), 0);
      } else {
        emitting_ = false;
      }
    }
  }
  lastPosition_ = emitterPosition;
  hasLastPosition_ = true;
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
  if (particles_.empty()) return;
  // The renderer reads the item's material without a null check, so an unset one is filled in here
  // and kept.
  if (!material_) material_ = DefaultMaterial();
  if (renderMode_ == ParticleRenderMode::Mesh && !mesh_) return;
  const bool world = main_.simulationSpace == ParticleSpace::World;
  const glm::mat4 toWorld = world ? glm::mat4(1.0f) : transform().LocalToWorldMatrix();
  const float sizeScale = world ? 1.0f : transform().LossyScale().x;

  struct Sorted {
    float depth;
    const Particle* p;
  };
  std::vector<Sorted> order;
  order.reserve(particles_.size());
  Bounds bounds;
  bool first = true;
  for (const Particle& p : particles_) {
    glm::vec3 w = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    order.push_back({glm::dot(w - view.position, view.forward), &p});
    Bounds b{w, glm::vec3(p.startSize * sizeScale)};
    if (first) bounds = b;
    else bounds.Encapsulate(b);
    first = false;
  }
  if (material_->GetRenderMode() == RenderMode::Transparent)
    std::stable_sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });

  auto& data = instances_.Data();
  data.clear();
  for (const Sorted& s : order) {
    const Particle& p = *s.p;
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = p.startSize * sizeScale * (overLifetime_.sizeEnabled ? overLifetime_.size.Evaluate(life) : 1.0f);
    Color color = p.startColor * (overLifetime_.colorEnabled ? overLifetime_.color.Evaluate(life) : Colors::White);
    InstanceData d;
    glm::vec3 w = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    if (renderMode_ == ParticleRenderMode::Billboard) {
      // A billboard has no orientation of its own, so the matrix carries packed values: width,
      // height and rotation in radians in column 0, position in column 3.
      d.matrix = glm::mat4(0.0f);
      d.matrix[0] = glm::vec4(size, size, glm::radians(p.rotationDegrees), 0);
      d.matrix[3] = glm::vec4(w, 1);
    } else {
      d.matrix = glm::translate(glm::mat4(1.0f), w) * glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1.0f), glm::vec3(size));
    }
    d.color = color;
    data.push_back(d);
  }
  instances_.MarkModified();

  DrawItem item;
  item.mesh = renderMode_ == ParticleRenderMode::Mesh ? mesh_.get() : nullptr;
  item.material = material_.get();
  // The item points at this component's buffer, so it has to be drawn before the next CollectDraws
  // refills it for another camera.
  item.instances = &instances_;
  item.billboard = renderMode_ == ParticleRenderMode::Billboard;
  item.worldBounds = bounds;
  out.push_back(item);
}

}  // namespace engine
