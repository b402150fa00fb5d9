#pragma once
// A camera component: looks along its transform's +z with +y up (left-handed,
// like the rest of the engine). Screen points are drawable pixels with the
// origin at the bottom-left; viewport points run 0..1 over the camera's rect.
// The z of a screen or viewport point is the distance in world units in
// front of the camera, measured along its forward axis.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/draw_item.h"
#include "engine/render/ray.h"

namespace engine {

enum class CameraClearFlags {
  Skybox,      // the sky gradient of RenderSettings
  SolidColor,  // BackgroundColor()
  Depth,       // keep the colour of cameras drawn before, clear depth
  Nothing,
};

// The normalised viewport rectangle of a camera.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
 public:
  ~Camera() override;

  // The enabled camera tagged "MainCamera" (the first such), else the first
  // enabled camera, else null.
  static Camera* Main();
  // Every enabled camera on an active object, in drawing order (Depth()).
  static std::vector<Camera*> AllCameras();

  // Vertical field of view in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // On a viewport narrower than `aspect` (width / height) the view keeps the
  // width it has at that aspect and shows more above and below instead of
  // losing its sides; 0 (the default): the vertical extent always holds.
  void SetKeepWidthBelowAspect(float aspect) { keepWidthAspect_ = aspect; }
  float KeepWidthBelowAspect() const { return keepWidthAspect_; }
  // The vertical field of view drawn with, degrees: FieldOfView(), opened up
  // on a viewport narrower than KeepWidthBelowAspect().
  float DrawnFieldOfView() const;
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool ortho) { orthographic_ = ortho; }
  // Half the view's height in world units, when orthographic (grown like the
  // field of view on a viewport narrower than KeepWidthBelowAspect()).
  float OrthographicSize() const { return orthoSize_; }
  void SetOrthographicSize(float size) { orthoSize_ = size; }

  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  ViewportRect Rect() const { return rect_; }
  void SetRect(const ViewportRect& rect) { rect_ = rect; }
  // Cameras draw in increasing depth; later ones draw over earlier ones.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit i set: objects on layer i are drawn.
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  // Size of the camera's viewport in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // The ray from the camera through a screen point (z ignored).
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  // The view the renderer draws with.
  CameraView MakeView() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // How much taller than asked the view is drawn (1 unless the viewport is narrow).
  float HeightStretch() const;

  float fieldOfView_ = 60.0f;
  float keepWidthAspect_ = 0;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthoSize_ = 5.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  ViewportRect rect_;
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace engine
