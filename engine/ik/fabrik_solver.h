#pragma once
// FABRIK (forward and backward reaching) inverse kinematics over an ordered
// chain of bones. Bone 0 is the root and stays where it is; the last bone is
// the tip that reaches for the target. A bone's length is the distance to the
// next bone when the chain is (re)initialised. Bones may form a transform
// hierarchy (each a child of the previous) or be independent objects: solving
// rotates each bone towards the next one and places the next one where the
// solution says.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class Transform;

class FabrikSolver {
 public:
  struct Bone {
    Transform* transform = nullptr;
    float length = 0.0f;  // world units to the next bone; 0 for the tip
    float weight = 1.0f;  // 0..1: how freely the forward pass moves this joint
  };

  // Called around every re-initialisation (AddBone, InsertBone, RemoveBone,
  // SetChain, Initiate): before, so a caller can arrange the bones, and after,
  // once the new lengths are known. Assigning replaces the previous callback.
  std::function<void()> OnPreInitiate;
  std::function<void()> OnPostInitiate;

  // The goal: the target's position, or IKPosition without a target.
  Transform* Target() const { return target_; }
  void SetTarget(Transform* target) { target_ = target; }
  glm::vec3 IKPosition() const { return ikPosition_; }
  void SetIKPosition(const glm::vec3& position) { ikPosition_ = position; }
  // 0..1: blends the goal between the tip's current place and the target.
  float IKPositionWeight() const { return ikPositionWeight_; }
  void SetIKPositionWeight(float weight);
  int MaxIterations() const { return maxIterations_; }
  void SetMaxIterations(int iterations);
  // Solving stops once the tip is this close to the goal (world units).
  float Tolerance() const { return tolerance_; }
  void SetTolerance(float tolerance);
  // Restore the bones' initial local pose before each solve, so the result
  // never drifts from frame to frame.
  bool FixTransforms() const { return fixTransforms_; }
  void SetFixTransforms(bool fix) { fixTransforms_ = fix; }

  void SetChain(const std::vector<Transform*>& bones);
  void AddBone(Transform* bone);
  void InsertBone(int index, Transform* bone);
  void RemoveBone(int index);
  // Measures the bone lengths and remembers the rest pose, between the two
  // notifications.
  void Initiate();
  bool Initiated() const { return initiated_; }

  int BoneCount() const { return static_cast<int>(bones_.size()); }
  const Bone& GetBone(int index) const { return bones_.at(static_cast<size_t>(index)); }
  void SetBoneWeight(int index, float weight);
  // Sum of the bone lengths measured at the last initialisation.
  float TotalLength() const;

  // Bends the chain towards the goal once (initiates first if needed).
  void Update();
  // Distance from the tip to the goal after the last Update.
  float LastError() const { return lastError_; }

 private:
  struct Rest {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  glm::vec3 Goal(const glm::vec3& tip) const;
  void Apply(const std::vector<glm::vec3>& solved);

  std::vector<Bone> bones_;
  std::vector<Rest> rest_;
  Transform* target_ = nullptr;
  glm::vec3 ikPosition_{0.0f};
  float ikPositionWeight_ = 1.0f;
  int maxIterations_ = 4;
  float tolerance_ = 0.0f;
  bool fixTransforms_ = true;
  bool initiated_ = false;
  float lastError_ = 0.0f;
  std::vector<glm::vec3> solved_;
};

}  // namespace engine
