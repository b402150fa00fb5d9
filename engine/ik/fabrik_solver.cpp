/*
 * Bends a chain of transforms, listed from root to tip, so that its tip reaches a goal. Initiate
 * records bone lengths and the rest pose; Update copies the world positions into a point list,
 * moves those points by alternating passes, and Apply turns the result back into bone rotations.
 * Lengths and rest poses are matched to bones by index, so edits to the chain run Initiate again.
 */
#include "engine/ik/fabrik_solver.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/transform.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

// Shortest rotation turning direction a into direction b.
glm::quat FromTo(glm::vec3 a, glm::vec3 b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return glm::quat(1, 0, 0, 0);
  a /= la;
  b /= lb;
  float d = glm::dot(a, b);
  if (d > 1.0f - 1e-6f) return glm::quat(1, 0, 0, 0);
  // Opposite directions have a zero cross product and so no axis of their own. Any perpendicular
  // one will do: the x axis supplies it, or the y axis when `a` lies along x.
  if (d < -1.0f + 1e-6f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-3f) axis = glm::cross(glm::vec3(0, 1, 0), a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  glm::vec3 c = glm::cross(a, b);
  // Normalizing (1 + dot, cross) gives the half-angle quaternion without trigonometry: at 90
  // degrees it is (1, axis) / sqrt(2), whose w is the cosine of 45 degrees.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Point at `length` from `anchor` in the direction of `toward`; keeps
// `fallback`'s direction when the two points coincide.
glm::vec3 Reach(const glm::vec3& anchor, const glm::vec3& toward, float length, const glm::vec3& fallback) {
  glm::vec3 d = toward - anchor;
  float l = glm::length(d);
  if (l < kEpsilon) {
    d = fallback;
    l = glm::length(d);
    if (l < kEpsilon) return anchor + glm::vec3(0, length, 0);
  }
  return anchor + d * (length / l);
}

}  // namespace

void FabrikSolver::SetIKPositionWeight(float weight) { ikPositionWeight_ = std::clamp(weight, 0.0f, 1.0f); }
void FabrikSolver::SetMaxIterations(int iterations) { maxIterations_ = std::max(iterations, 1); }
void FabrikSolver::SetTolerance(float tolerance) { tolerance_ = std::max(tolerance, 0.0f); }

void FabrikSolver::SetChain(const std::vector<Transform*>& bones) {
  bones_.clear();
  for (Transform* t : bones)
    if (t) bones_.push_back({t, 0.0f, 1.0f});
  Initiate();
}

void FabrikSolver::AddBone(Transform* bone) { InsertBone(BoneCount(), bone); }

void FabrikSolver::InsertBone(int index, Transform* bone) {
  if (!bone) throw std::invalid_argument("FabrikSolver::InsertBone: null bone");
  // An index equal to the count is allowed and appends, which AddBone depends on.
  if (index < 0 || index > BoneCount()) throw std::out_of_range("FabrikSolver::InsertBone: index out of range");
  bones_.insert(bones_.begin() + index, Bone{bone, 0.0f, 1.0f});
  Initiate();
}

void FabrikSolver::RemoveBone(int index) {
  if (index < 0 || index >= BoneCount()) throw std::out_of_range("FabrikSolver::RemoveBone: index out of range");
  bones_.erase(bones_.begin() + index);
  Initiate();
}

void FabrikSolver::SetBoneWeight(int index, float weight) {
  // A negative index turns into a huge size_t, so at() throws for it as well.
  bones_.at(static_cast<size_t>(index)).weight = std::clamp(weight, 0.0f, 1.0f);
}

void FabrikSolver::Initiate() {
  if (OnPreInitiate) OnPreInitiate();
  rest_.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* t = bones_[i].transform;
    // Lengths are world distances in the pose at this moment, so later scale changes go unnoticed
    // until the next Initiate. The last bone has no successor and gets 0.
    bones_[i].length = i + 1 < bones_.size() ? glm::length(bones_[i + 1].transform->Position() - t->Position()) : 0.0f;
    rest_[i] = {t->LocalPosition(), t->LocalRotation()};
  }
  initiated_ = true;
  if (OnPostInitiate) OnPostInitiate();
}

float FabrikSolver::TotalLength() const {
  float total = 0.0f;
  for (const Bone& b : bones_) total += b.length;
  return total;
}

glm::vec3 FabrikSolver::Goal(const glm::vec3& tip) const {
  glm::vec3 goal = target_ ? target_->Position() : ikPosition_;
  // Weight 0 makes the goal the tip's present place, and 0.5 puts it halfway to the target.
  return glm::mix(tip, goal, ikPositionWeight_);
}

void FabrikSolver::Update() {
  if (!initiated_) Initiate();
  const size_t n = bones_.size();
  if (n < 2) return;
  // Starting from the rest pose keeps one solve's bend from feeding into the next. The first
  // bone's position is left alone, so the whole chain can still be moved.
  if (fixTransforms_) {
    for (size_t i = 0; i < n; ++i) {
      Transform* t = bones_[i].transform;
      if (i > 0) t->SetLocalPosition(rest_[i].localPosition);
      t->SetLocalRotation(rest_[i].localRotation);
    }
  }
  auto& p = solved_;
  p.resize(n);
  for (size_t i = 0; i < n; ++i) p[i] = bones_[i].transform->Position();
  const glm::vec3 root = p[0];
  const glm::vec3 goal = Goal(p[n - 1]);

  // With two bone lengths of 1 and a goal 3 away, the points land 1 and 2 along the line to it.
  // Bone weights play no part in this case.
  if (glm::length(goal - root) >= TotalLength()) {
    // Out of reach: the chain points straight at the goal.
    for (size_t i = 0; i + 1 < n; ++i) p[i + 1] = Reach(p[i], goal, bones_[i].length, p[i + 1] - p[i]);
  } else {
    // With points (0,0), (1,0), (2,0) and goal (1,1), the forward pass puts the tip on the goal
    // and leaves the joint at (1,0), one unit below it. The backward pass changes nothing more,
    // and the next check ends the loop.
    for (int iteration = 0; iteration < maxIterations_; ++iteration) {
      if (glm::length(p[n - 1] - goal) <= tolerance_) break;
      // Forward: from the tip at the goal back towards the root.
      p[n - 1] = goal;
      for (size_t i = n - 1; i-- > 0;) {
        glm::vec3 reached = Reach(p[i + 1], p[i], bones_[i].length, p[i] - root);
        // A weight below 1 holds the joint nearer to where it was; the backward pass then restores
        // the bone lengths.
        p[i] = glm::mix(p[i], reached, bones_[i].weight);
      }
      // Backward: from the root out, restoring every length.
      p[0] = root;
      for (size_t i = 0; i + 1 < n; ++i) p[i + 1] = Reach(p[i], p[i + 1], bones_[i].length, goal - p[i]);
    }
  }
  Apply(p);
  // Measured on the transforms after Apply, against the weighted goal rather than the raw target.
  lastError_ = glm::length(bones_[n - 1].transform->Position() - goal);
}

void FabrikSolver::Apply(const std::vector<glm::vec3>& solved) {
  const size_t n = bones_.size();
  // Goes from root to tip because turning a bone also moves what is parented below it, so
  // positions are read afresh at each step.
  for (size_t i = 0; i + 1 < n; ++i) {
    Transform* bone = bones_[i].transform;
    Transform* next = bones_[i + 1].transform;
    // Rotating the previous bone normally brings this one into place already, so only a remaining
    // offset is written. The root is never moved.
    if (i > 0 && glm::length(bone->Position() - solved[i]) > 1e-5f) bone->SetPosition(solved[i]);
    glm::vec3 from = next->Position() - bone->Position();
    glm::vec3 to = solved[i + 1] - bone->Position();
    // The turn is in world space, so it multiplies on the left of the bone's current rotation.
    bone->SetRotation(FromTo(from, to) * bone->Rotation());
  }
  Transform* tip = bones_[n - 1].transform;
  if (glm::length(tip->Position() - solved[n - 1]) > 1e-5f) tip->SetPosition(solved[n - 1]);
}

}  // namespace engine
