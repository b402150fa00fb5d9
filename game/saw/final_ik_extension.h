#pragma once
// Measures the saw arm's inverse-kinematics chain.

#include "engine/ik/fabrik.h"

namespace game {

class FinalIKExtension {
 public:
  // The summed length of the solver's bones, world units: the arm's reach.
  static float GetTotalLengthIK(const engine::FABRIK& fabrik) { return engine::TotalLength(fabrik); }
};

}  // namespace game
