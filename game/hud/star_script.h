#pragma once
// One milestone star: an unlit picture with the lit one over it, and a burst
// of sparks played when it lights up.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class UiImage;
class UiParticles;
}  // namespace engine

namespace game {

class StarScript : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* on = nullptr;
  engine::UiImage* off = nullptr;
  engine::UiParticles* particle = nullptr;
  // Run-time state: its milestone was reached in this level.
  bool hasReach = false;

  // Shows (or hides) the lit picture, popping it in from nothing over
  // 0.25 s, then plays the burst and lets 0.1 s pass; `forceSet` does both
  // at once.
  engine::Task<> SetActive(bool status, bool forceSet);
};

}  // namespace game
