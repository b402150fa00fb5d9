#pragma once
// Position, rotation and scale of a game object relative to its parent.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Euler angles in degrees (applied z, then x, then y) to a rotation and back;
// angles read back in [0, 360), so a small negative turn reads as 350.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) { Touch(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    Touch();
  }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }
  // Rotation as Euler angles in degrees (x, y, z applied z, then x, then y);
  // read back in [0, 360).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // World scale, ignoring shear.
  glm::vec3 LossyScale() const;
  // A stamp that grows whenever the world pose may have changed: a change of
  // this transform's local pose or parent, or of any ancestor's. Equal stamps
  // mean an unchanged pose, found without any matrix work.
  uint64_t PoseStamp() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  glm::vec3 Forward() const;  // +z
  glm::vec3 Up() const;       // +y
  glm::vec3 Right() const;    // +x
  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const {
    Compact();
    return children_;
  }
  int ChildCount() const { return static_cast<int>(children_.size() - holes_); }
  Transform* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform* other) const;

  // Child slots written or searched by re-parenting and sibling edits since
  // the process started: a wall of n bricks should cost a few per brick, so
  // tests can see a re-parent turn linear in the sibling count again.
  static uint64_t SiblingSteps() { return siblingSteps_; }

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  void AddChild(Transform* child);
  // Closes the gaps detached children leave. A detach only empties its slot,
  // so taking thousands of bricks from one pool parent stays linear; the
  // order of the remaining children is kept.
  void Compact() const;
  void Touch() { stamp_ = ++lastStamp_; }

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  mutable std::vector<Transform*> children_;  // empty slots (nullptr) until Compact
  mutable size_t holes_ = 0;
  mutable size_t indexInParent_ = 0;  // this transform's slot in parent_->children_
  uint64_t stamp_ = 0;
  static inline uint64_t lastStamp_ = 0;
  static inline uint64_t siblingSteps_ = 0;
};

}  // namespace engine
