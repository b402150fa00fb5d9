#pragma once
// The back-end interface of the renderer. The null device draws nothing; the
// GL device draws with OpenGL ES 3. Engine-internal.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/image.h"

namespace engine {

class Mesh;
class Texture;

// The light and sky every draw of a frame shares.
struct FrameLighting {
  glm::vec3 sunDirection{0, -1, 0};  // the way the light travels, unit length
  Color sunColor{1.0f};              // colour x intensity
  Color ambientSky{0.5f};
  Color ambientGround{0.3f};
  Color skyTop{0.4f}, skyHorizon{0.8f}, skyBottom{0.6f};
  bool fog = false;
  Color fogColor{1.0f};
  float fogStart = 0, fogEnd = 0;
  float timeSeconds = 0;   // game time, for scrolling textures
  float deltaSeconds = 0;  // game time of this frame
};

// How one camera's part of the frame starts.
struct CameraPass {
  int x = 0, y = 0, width = 1, height = 1;  // pixels
  CameraClearFlags clear = CameraClearFlags::Skybox;
  Color background{0.0f};
  bool shadows = false;  // the shadow map drawn just before applies
};

// The sun's view for a shadow map: world to light clip space.
struct ShadowPass {
  glm::mat4 lightViewProjection{1.0f};
  int resolution = 2048;
  float strength = 0.85f;
  float texelWorldSize = 0.01f;  // world units one shadow texel covers
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual bool HasGpu() const { return false; }
  virtual void BeginFrame(int width, int height, const FrameLighting& lighting) {}
  virtual void BeginShadows(const ShadowPass& pass) {}
  virtual void DrawShadowCaster(const DrawItem& item) {}
  virtual void EndShadows() {}
  virtual void BeginCamera(const CameraView& view, const CameraPass& pass) {}
  virtual void Draw(const DrawItem& item) {}
  // After the cameras: the overlay passes draw next, over the whole drawable.
  virtual void BeginOverlays(int width, int height) {}
  virtual void DrawNow(const DrawItem& item, const glm::mat4& viewProjection) {}
  virtual void SetClip(int x, int y, int width, int height) {}
  virtual void EndFrame() {}
  virtual std::optional<Image> ReadFrame() { return std::nullopt; }
  virtual void Finish() {}
  // Multisampling and the scale the 3D scene is drawn at, from the next frame.
  virtual void SetQuality(int msaaSamples, float renderScale) {}
  virtual void UploadMesh(const Mesh& mesh) {}
  virtual void ReleaseMesh(uint64_t id) {}
  virtual void ReleaseTexture(uint64_t id) {}
  virtual void ReleaseInstances(uint64_t id) {}
  virtual uint32_t TextureHandle(const Texture& texture) { return 0; }
  // Uploads done since the counters were last taken.
  virtual void TakeUploadCounts(int& meshes, int& textures) {}
};

// The OpenGL ES 3 device; null (with an error line) if the context lacks what it needs.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(int msaaSamples);

}  // namespace engine
