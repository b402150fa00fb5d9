#pragma once
// The frame renderer. Once initialised it joins the main loop's Render phase
// and draws every enabled camera (in depth order): the background, then
// opaque, cut-out and transparent draws (the last sorted back to front),
// then the overlay passes (UI), lowest order first, over the whole screen.
//
// Two back-ends: OpenGL ES 3 (needs a current context, made by the window
// platform) and null: the null renderer runs the same collection, culling
// and sorting and counts the same statistics, but uploads and draws nothing,
// so tests see what a window would draw. Headless play uses `None`: the
// scene's draws are not even collected (nobody looks at them), while overlay
// passes still run, so UI code runs the same everywhere. Recording draws
// (SetRecordDraws) collects them again.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace engine {

class Material;
class Mesh;
class Texture;

enum class RenderBackend { Null, OpenGL, None };

// What the last completed frame cost.
struct RenderStats {
  int drawCalls = 0;           // every draw, an instanced batch counting once
  int instancedDrawCalls = 0;  // of which instanced (batches, particle systems)
  long instances = 0;          // copies drawn by instanced calls
  long triangles = 0;
  int cameras = 0;
  int culled = 0;              // draws skipped as outside every view
  int shadowDrawCalls = 0;     // draws into shadow maps (not in drawCalls)
  int meshUploads = 0;         // GPU only
  int textureUploads = 0;      // GPU only
  int overlayPasses = 0;
  int overlayDrawCalls = 0;    // DrawMeshNow calls (also in drawCalls)
};

// One draw as the renderer issued it (kept only while recording, for tests and tools).
struct DrawRecord {
  std::string material;
  int queue = 0;
  int instances = 0;  // 0 for a plain draw
  float distance = 0; // from the camera, world units
};

// Handed to overlay passes: the full drawable, and whether a GPU is drawing.
struct OverlayContext {
  int width = 0;
  int height = 0;
  bool gpu = false;
};

class Renderer {
 public:
  // Starts the renderer and hooks it into the main loop. OpenGL needs a
  // current context; if the GPU back-end cannot start, it falls back to null
  // with an error line and returns false.
  static bool Initialize(RenderBackend backend, int msaaSamples = 4);
  // Frees GPU resources (while the context is still current) and unhooks.
  static void Shutdown();
  static bool IsInitialized();
  // Whether frames are drawn on a GPU (false when null or not initialised).
  static bool HasGpu();

  // Draws one frame now (the Render hook calls this).
  static void RenderFrame();
  static const RenderStats& Stats();

  // Adds a pass drawn after the 3D scene every frame, with the scene's
  // framebuffer bound and the viewport covering the drawable; returns an id.
  // Passes run in increasing `order` (ties in the order added), headless
  // runs included (context.gpu false), so UI code runs the same everywhere.
  // A pass may draw with DrawMeshNow or with its own GLES 3 calls; it starts
  // with depth testing and face culling off and alpha blending on, and must
  // leave the framebuffer binding and texture unit 1 as it found them.
  static int AddOverlayPass(int order, std::function<void(const OverlayContext&)> draw);
  static void RemoveOverlayPass(int id);

  // Inside an overlay pass: draws one sub-mesh with a material now, placed by
  // `model` and projected by `viewProjection` (for a canvas, an orthographic
  // projection of its pixels). No lighting or shadows apply; counted in the stats.
  static void DrawMeshNow(const Mesh& mesh, const Material& material, const glm::mat4& model,
                          const glm::mat4& viewProjection, int subMesh = 0);
  // Limits overlay drawing to a rectangle of pixels (bottom-left origin), or
  // lifts the limit with a zero-sized one (UI masks).
  static void SetOverlayClip(int x, int y, int width, int height);

  // Multisampling, the largest shadow map (0: no shadows) and the scale the
  // 3D scene is drawn at; kept across re-initialisation (RenderQuality sets them).
  static void SetQuality(int msaaSamples, int shadowResolutionCap, float renderScale);

  // Blocks until the GPU has finished everything asked of it (benchmarks).
  static void WaitForGpu();

  // The last drawn frame, bottom row first; nothing without a GPU.
  static std::optional<Image> CaptureFrame();
  // Writes the last drawn frame as PNG; false (with a log line) if there is none.
  static bool SaveScreenshot(const std::filesystem::path& path);

  // Keeps a list of the last frame's draws (off by default).
  static void SetRecordDraws(bool record);
  static const std::vector<DrawRecord>& LastFrameDraws();

  // The GL texture name of `texture`, uploaded if needed (0 without a GPU),
  // for overlay passes that draw engine textures themselves.
  static uint32_t NativeTextureHandle(const Texture& texture);

  // Resource notifications from meshes, textures and instance buffers.
  static void UploadMesh(const Mesh& mesh);
  static void ReleaseMesh(uint64_t id);
  static void ReleaseTexture(uint64_t id);
  static void ReleaseInstances(uint64_t id);

  // Shuts down and forgets overlay passes and recording (tests).
  static void Reset();
};

}  // namespace engine
