#pragma once
// The row of stars on the level-complete popup: after a short pause the
// stars rise one by one, lit up to the number reached.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class StarScript;

class StarPanel : public engine::Component {
 public:
  // Scene data, in order.
  std::vector<StarScript*> starScripts;

  // Waits 0.5 s, then lights the first `count` stars and leaves the rest
  // dark, each with its rising sound; a count of 0 or above the number of
  // stars changes nothing.
  engine::Task<> SetStarValue(int count);
};

}  // namespace game
