/*
 * Keeps one process-wide generator, created on first use and seeded from the clock. The draws all
 * advance that same state, so their order decides the values each caller gets.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {

struct RandomState {
  std::mt19937 engine{static_cast<uint32_t>(
      std::chrono::system_clock::now().time_since_epoch().count())};
  bool fixed = false;
  uint32_t runSeed = 0;
  uint32_t reseeds = 0;
};

RandomState& R() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::SetFixedSeed(uint32_t seed) {
  R().fixed = true;
  R().runSeed = seed;
  R().reseeds = 0;
  R().engine.seed(seed);
}

bool Random::HasFixedSeed() { return R().fixed; }

void Random::Reseed(uint32_t seed) {
  auto& r = R();
  // The counter makes successive reseeds differ under one run seed, and unsigned arithmetic wraps:
  // run seed 0 gives 40503, then 81006.
  if (r.fixed) seed = r.runSeed * 2654435761u + (++r.reseeds) * 40503u;
  r.engine.seed(seed);
}

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(R().engine); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  // An empty or reversed range gives min without advancing the generator; 3 and 7 draw from 3 to
  // 6.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(R().engine);
}

std::mt19937& Random::Engine() { return R().engine; }

}  // namespace engine
