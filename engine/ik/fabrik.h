#pragma once
// Scene component around a FabrikSolver: it solves once per frame in
// LateUpdate (after animation and game logic have moved the target), or on
// demand with Solve(). Its own transform is the arm's root for reach checks.

#include "engine/core/component.h"
#include "engine/ik/fabrik_solver.h"

namespace engine {

class FABRIK : public Component {
 public:
  FabrikSolver solver;

  bool SolveInLateUpdate() const { return solveInLateUpdate_; }
  void SetSolveInLateUpdate(bool solve) { solveInLateUpdate_ = solve; }
  // Bends the chain now.
  void Solve() { solver.Update(); }

 protected:
  void LateUpdate() override {
    if (solveInLateUpdate_) Solve();
  }

 private:
  bool solveInLateUpdate_ = true;
};

// Summed bone length of the component's chain, world units.
inline float TotalLength(const FABRIK& fabrik) { return fabrik.solver.TotalLength(); }

}  // namespace engine
