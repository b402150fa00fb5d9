/*
 * Keeps a tree of transforms that each store only a pose relative to the parent, and works out
 * world poses on request by walking up the parent chain. World setters convert back through the
 * parent and end in Touch, which takes a fresh number from a counter shared by all transforms.
 * Each parent also holds an ordered child list; a detach may leave a null slot there, and Compact
 * closes the gaps before a slot number serves as a sibling index.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/game_object.h"

namespace engine {

// glm's own Euler order is x, y, z; ours is z, then x, then y.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // In a quaternion product the rightmost factor turns first, hence z, x, y read from right to
  // left.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -370 becomes -10 and then 350.
  if (d < 0) d += 360.0f;
  // Rounding noise just below a full turn reads as 0: 359.9996 gives 0, not nearly 360.
  return d >= 359.9995f ? 0.0f : d;
}

}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  // The YXZ extraction matches the factor order in QuatFromEuler; another order would return
  // different angles.
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  // Ancestors multiply from the left, so a point passes through the nearest parent first and the
  // root last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  // A transform's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::Rotation() const {
  glm::quat r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
  return r;
}

void Transform::SetRotation(const glm::quat& world) {
  // Solves world = parent * local for the local rotation, the reverse of the product in
  // Rotation().
  localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
  Touch();
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

uint64_t Transform::PoseStamp() const {
  uint64_t stamp = stamp_;
  // A later change anywhere gets a higher number than all earlier ones, so the maximum over the
  // chain rises: own stamp 5 under a parent touched at 9 gives 9.
  for (const Transform* p = parent_; p; p = p->parent_) stamp = std::max(stamp, p->stamp_);
  return stamp;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  glm::vec3 dir = worldTarget - Position();
  // A target at this position gives no direction, and normalizing a zero vector would yield NaN;
  // the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before detaching, while parent_ still leads to the old ancestors.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  const bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  if (parent) parent->AddChild(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // Divides by the new parent's size and restores its sign: world scale 6 under a parent of -2
    // gives -3. The lower bound avoids a division by zero.
    localScale_ = scale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
  }
  // Needed even when the local pose is kept, since a root gaining a parent gets no Touch from
  // DetachFromParent.
  Touch();
  owner_.OnParentChanged(wasRoot);
}

void Transform::AddChild(Transform* child) {
  child->parent_ = this;
  // The slot counts holes too, so it matches the raw position in children_, not yet the sibling
  // index.
  child->indexInParent_ = children_.size();
  children_.push_back(child);
  ++siblingSteps_;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  ++siblingSteps_;
  if (indexInParent_ + 1 == siblings.size() && siblings.back() == this) {
    siblings.pop_back();
  } else {
    auto slot = indexInParent_ < siblings.size() && siblings[indexInParent_] == this
                    ? siblings.begin() + static_cast<std::ptrdiff_t>(indexInParent_)
                    : std::find(siblings.begin(), siblings.end(), this);  // never expected: a stale slot
    if (slot != siblings.end()) {
      *slot = nullptr;
      // Leaving the slot empty keeps the other children's indexInParent_ valid; ChildCount
      // subtracts the holes.
      ++parent_->holes_;
    }
  }
  parent_ = nullptr;
  Touch();
}

// Moves live children forward in order: [A, null, B] becomes [A, B], and B's slot goes from 2 to
// 1. It is const because reading children triggers it, hence the mutable fields.
void Transform::Compact() const {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (Transform* child : children_) {
    if (!child) continue;
    child->indexInParent_ = kept;
    children_[kept++] = child;
  }
  siblingSteps_ += children_.size();
  children_.resize(kept);
  holes_ = 0;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  Compact();
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return owner_.RootIndex();
  parent_->Compact();
  return static_cast<int>(indexInParent_);
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  parent_->Compact();
  auto& s = parent_->children_;
  const size_t from = indexInParent_;
  // The list holds at least this transform, so the upper bound is never negative; oversized
  // indices mean the last place.
  const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.size()) - 1));
  if (from == to) return;
  // Rotate the run between the two slots and renumber only that run.
  if (from < to) std::rotate(s.begin() + from, s.begin() + from + 1, s.begin() + to + 1);
  else std::rotate(s.begin() + to, s.begin() + from, s.begin() + from + 1);
  // Moving A from 0 to 2 in [A, B, C, D] gives [B, C, A, D]; slots 0 to 2 are renumbered and D is
  // untouched.
  for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) s[i]->indexInParent_ = i;
  siblingSteps_ += std::max(from, to) - std::min(from, to) + 1;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child with a matching name at each level and does not go back to try a namesake.
// An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->Children()) {
      if (child->owner_.Name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
