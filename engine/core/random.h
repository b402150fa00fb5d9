#pragma once
// The process's shared random generator. `--seed N` fixes every draw; without
// it the generator is seeded from the clock.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Fixes the seed of the whole run; later reseeds derive from it.
  static void SetFixedSeed(uint32_t seed);
  static bool HasFixedSeed();
  // Reseeds the generator. With a fixed run seed, the value is mixed with the
  // run seed and a counter instead, so runs stay repeatable.
  static void Reseed(uint32_t seed);
  // Uniform in [0, 1].
  static float Value();
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform int in [min, max) (max exclusive, as game code expects).
  static int Range(int min, int max);
  static std::mt19937& Engine();
};

}  // namespace engine
