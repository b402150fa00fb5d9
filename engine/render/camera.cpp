/*
 * Keeps the shared list of enabled cameras and converts points between world, viewport and screen
 * space. The view matrix comes from the transform, the projection from the lens settings and the
 * current screen size; both are worked out again on each call, so a resize or a moved object shows
 * up at once. The screen conversions go through viewport space, and MakeView gathers the results
 * for the renderer.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {

// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* camera) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

}  // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  // The search keeps a camera from being listed twice if it is enabled again without a disable in
  // between.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::Main() {
  for (Camera* c : Enabled())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return Enabled().empty() ? nullptr : Enabled().front();
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras = Enabled();
  // A stable sort lets cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f); }

// At least 1 pixel, so Aspect() and the screen conversions never divide by zero, even for an empty
// rect or screen.
int Camera::PixelWidth() const {
  return std::max(1, static_cast<int>(std::lround(rect_.width * static_cast<float>(Screen::Width()))));
}

int Camera::PixelHeight() const {
  return std::max(1, static_cast<int>(std::lround(rect_.height * static_cast<float>(Screen::Height()))));
}

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

// With a keep-width aspect of 0.5625 and a viewport at 0.45, the result is 0.5625 / 0.45 = 1.25:
// the view becomes a quarter taller and its width stays as it was.
float Camera::HeightStretch() const {
  float aspect = Aspect();
  return keepWidthAspect_ > 0 && aspect < keepWidthAspect_ ? keepWidthAspect_ / aspect : 1.0f;
}

float Camera::DrawnFieldOfView() const {
  // The stretch applies to the tangent, not the angle, because the visible height grows with the
  // tangent. For 60 degrees and a stretch of 1.25, 0.577 becomes 0.722, which is about 71.6
  // degrees.
  float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * HeightStretch();
  return std::min(glm::degrees(2.0f * std::atan(halfHeight)), 179.0f);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  // The inverse of the camera's pose, ignoring its scale.
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    float h = orthoSize_ * HeightStretch(), w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(DrawnFieldOfView()), Aspect(), near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix() * view;
  // In perspective, w is the distance along the forward axis, so a point level with the camera
  // would divide by zero. The returned z is the view-space distance, which ViewportToWorldPoint
  // takes back.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  glm::vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
  glm::vec3 local;
  if (orthographic_) {
    float h = orthoSize_ * HeightStretch();
    local = {ndc.x * h * Aspect(), ndc.y * h, viewport.z};
  } else {
    // Half the visible height at that distance: at 60 degrees and z = 10 it is 5.77, so viewport y
    // = 1 lands 5.77 units above the axis.
    float halfHeight = std::tan(glm::radians(DrawnFieldOfView()) * 0.5f) * viewport.z;
    local = {ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, viewport.z};
  }
  return glm::vec3(glm::inverse(WorldToCameraMatrix()) * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  float x0 = rect_.x * static_cast<float>(Screen::Width());
  float y0 = rect_.y * static_cast<float>(Screen::Height());
  return {(screen.x - x0) / static_cast<float>(PixelWidth()), (screen.y - y0) / static_cast<float>(PixelHeight()),
          screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  float x0 = rect_.x * static_cast<float>(Screen::Width());
  float y0 = rect_.y * static_cast<float>(Screen::Height());
  return {x0 + viewport.x * static_cast<float>(PixelWidth()), y0 + viewport.y * static_cast<float>(PixelHeight()),
          viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  // Two points at different depths under the same viewport position give the direction for both
  // projections: spreading rays in perspective, parallel ones when orthographic. The ray starts on
  // the near plane.
  glm::vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  glm::vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

CameraView Camera::MakeView() const {
  CameraView v;
  v.view = WorldToCameraMatrix();
  v.projection = ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.position = transform().Position();
  glm::quat r = transform().Rotation();
  v.forward = r * glm::vec3(0, 0, 1);
  v.right = r * glm::vec3(1, 0, 0);
  v.up = r * glm::vec3(0, 1, 0);
  v.cullingMask = cullingMask_;
  ExtractFrustum(v.viewProjection, v.frustum);
  return v;
}

}  // namespace engine
