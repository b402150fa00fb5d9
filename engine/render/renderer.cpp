/*
 * Draws each frame through a RenderDevice, from a hook in the main loop's render phase.
 * RenderFrame builds the shared lighting, then DrawCamera collects draw items from the render
 * components for each camera, draws the shadow map, culls, sorts and submits. Overlay passes
 * follow, in their own order, and may call DrawMeshNow. Device, statistics, overlays and quality
 * live in one RendererState; without a device, calls that need one do nothing or return an empty
 * result.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

struct OverlayPass {
  int order;
  int id;
  std::function<void(const OverlayContext&)> draw;
};

struct RendererState {
  std::unique_ptr<RenderDevice> device;
  int hookId = 0;
  RenderStats stats;
  // Kept here rather than as a local of RenderFrame so that DrawMeshNow, called from inside an
  // overlay pass, can add to the same counts.
  RenderStats frameStats;  // the frame being drawn
  std::vector<OverlayPass> overlays;
  int nextOverlayId = 1;
  bool record = false;
  bool collect = true;  // false for RenderBackend::None
  // Quality: multisampling (-1: as Initialize was asked), the shadow map's
  // largest size (0: none) and the 3D scene's scale.
  int qualitySamples = -1;
  int shadowCap = 4096;
  float renderScale = 1.0f;
  std::vector<DrawRecord> records;
  // Scratch lists, kept to avoid reallocating every frame.
  std::vector<DrawItem> items;
  // Runs parallel to items: owners[i] is the component that produced items[i], until culling
  // compacts items.
  std::vector<RenderComponent*> owners;
};

// Never destroyed: meshes and textures held by other statics report their
// release during exit, after function-local statics may be gone.
RendererState& R() {
  static RendererState* state = new RendererState;
  return *state;
}

FrameLighting MakeLighting() {
  const RenderSettings& s = RenderSettings::Current();
  FrameLighting l;
  if (Light* sun = Light::Sun()) {
    l.sunDirection = sun->transform().Forward();
    l.sunColor = sun->GetColor() * sun->Intensity();
  } else {
    l.sunDirection = s.defaultSunDirection;
    l.sunColor = s.defaultSunColor * s.defaultSunIntensity;
  }
  float len = glm::length(l.sunDirection);
  // FitShadows relies on a unit direction. A near-zero one cannot be normalised, so it becomes
  // straight down.
  l.sunDirection = len > 1e-6f ? l.sunDirection / len : glm::vec3(0, -1, 0);
  l.ambientSky = s.ambientSky;
  l.ambientGround = s.ambientGround;
  l.skyTop = s.skyTop;
  l.skyHorizon = s.skyHorizon;
  l.skyBottom = s.skyBottom;
  l.fog = s.fog;
  l.fogColor = s.fogColor;
  l.fogStart = s.fogStart;
  l.fogEnd = s.fogEnd;
  l.timeSeconds = static_cast<float>(Time::GameTime());
  l.deltaSeconds = Time::DeltaTime();
  return l;
}

// Leaves pass.shadows false; DrawCamera sets it once a shadow map has been drawn for this camera.
CameraPass MakePass(const Camera& camera) {
  ViewportRect r = camera.Rect();
  CameraPass pass;
  pass.x = static_cast<int>(std::lround(r.x * static_cast<float>(Screen::Width())));
  pass.y = static_cast<int>(std::lround(r.y * static_cast<float>(Screen::Height())));
  pass.width = camera.PixelWidth();
  pass.height = camera.PixelHeight();
  pass.clear = camera.ClearFlags();
  pass.background = camera.BackgroundColor();
  return pass;
}

// Opaque work first, grouped by material and mesh to save state changes;
// transparent work last, farthest first.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  // From queue 2500 up, blending needs back-to-front order, so distance outranks the grouping by
  // material and mesh.
  if (a.queue >= 2500) return a.distance > b.distance;
  if (a.material != b.material) return a.material->Id() < b.material->Id();
  // Items without a mesh, such as billboards, sort as id 0.
  if (a.mesh != b.mesh) return (a.mesh ? a.mesh->Id() : 0) < (b.mesh ? b.mesh->Id() : 0);
  return a.distance < b.distance;
}

// The sun's view for one camera's shadow map: an orthographic box along the
// light that covers what the camera sees within the shadow distance and
// where casters stand; nothing when no caster can shade the view.
std::optional<ShadowPass> FitShadows(const Camera& camera, const std::vector<DrawItem>& items,
                                     const glm::vec3& sunDirection, const RenderSettings& settings) {
  const glm::vec3 f = sunDirection;
  // A sun along the y axis would make the cross product with (0, 1, 0) zero and its normalisation
  // NaN, so a steep sun takes z as the helper.
  const glm::vec3 helper = std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(helper, f));
  const glm::vec3 up = glm::cross(f, right);
  // Gives a point's coordinates in the light's frame: x and y across the light, z along the way it
  // travels.
  auto toLight = [&](const glm::vec3& p) { return glm::vec3(glm::dot(p, right), glm::dot(p, up), glm::dot(p, f)); };

  bool any = false;
  glm::vec3 casterMin(0.0f), casterMax(0.0f);
  for (const DrawItem& item : items) {
    if (!item.castShadows) continue;
    const glm::vec3 c = item.worldBounds.center, e = item.worldBounds.extents;
    // The three low bits of i pick the sign on each axis, so 0 to 7 visits all corners: i = 5 is
    // +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner = c + e * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      glm::vec3 l = toLight(corner);
      casterMin = any ? glm::min(casterMin, l) : l;
      casterMax = any ? glm::max(casterMax, l) : l;
      any = true;
    }
  }
  if (!any) return std::nullopt;

  const float nearD = camera.NearClipPlane();
  // With a far plane of 1000 and a shadow distance of 30 the covered slice ends at 30. It stays at
  // least 0.01 deeper than the near plane, so it never collapses.
  const float farD = std::max(nearD + 0.01f, std::min(camera.FarClipPlane(), settings.shadowDistance));
  glm::vec3 viewMin(0.0f), viewMax(0.0f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = camera.ViewportToWorldPoint({i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f, i & 4 ? farD : nearD});
    glm::vec3 l = toLight(corner);
    viewMin = i ? glm::min(viewMin, l) : l;
    viewMax = i ? glm::max(viewMax, l) : l;
  }
  // Light runs along +z: a caster only shades points with its x and y.
  glm::vec2 lo = glm::max(glm::vec2(viewMin), glm::vec2(casterMin));
  // Only the overlap of view and casters gets texels: a view spanning x -10 to 10 with casters
  // from 4 to 30 leaves 4 to 10.
  glm::vec2 hi = glm::min(glm::vec2(viewMax), glm::vec2(casterMax));
  if (lo.x >= hi.x || lo.y >= hi.y) return std::nullopt;

  // A square box whose centre moves in whole texels keeps edges from
  // shimmering as the camera moves.
  const int resolution = std::clamp(std::min(settings.shadowResolution, R().shadowCap), 256, 4096);
  // The extra 2 percent leaves about 1 percent on each side. Snapping the centre moves it by less
  // than a texel, at most 1/256 of the size, so the overlap stays covered.
  const float size = std::max(hi.x - lo.x, hi.y - lo.y) * 1.02f;
  const float texel = size / static_cast<float>(resolution);
  glm::vec2 center = glm::floor((lo + hi) * 0.5f / texel) * texel;
  // The near side follows the casters alone, because one standing between the sun and the view
  // still shades it. The far side also reaches the deepest visible point, which may receive a
  // shadow.
  const float zNear = casterMin.z - 0.5f;
  const float zFar = std::max(viewMax.z, casterMax.z) + 0.5f;
  glm::mat4 lightView(1.0f);
  // glm matrices are indexed by column, so these three assignments make right, up and f the rows:
  // a pure rotation from world to light space. The position is carried by the projection's bounds
  // instead.
  lightView[0] = glm::vec4(right.x, up.x, f.x, 0);
  lightView[1] = glm::vec4(right.y, up.y, f.y, 0);
  lightView[2] = glm::vec4(right.z, up.z, f.z, 0);
  const float h = size * 0.5f;
  glm::mat4 projection = glm::orthoLH_NO(center.x - h, center.x + h, center.y - h, center.y + h, zNear, zFar);
  ShadowPass pass;
  pass.lightViewProjection = projection * lightView;
  pass.resolution = resolution;
  pass.strength = std::clamp(settings.shadowStrength, 0.0f, 1.0f);
  pass.texelWorldSize = texel;
  return pass;
}

// Shadow casters are drawn from the full item list before the camera culls it, since an object off
// screen can still throw a shadow into view.
void DrawCamera(Camera& camera, RendererState& r, RenderStats& stats, const FrameLighting& lighting) {
  CameraView view = camera.MakeView();
  r.items.clear();
  r.owners.clear();
  for (RenderComponent* rc : RenderComponent::All()) {
    if (rc->ForceRenderingOff()) continue;
    int layer = rc->gameObject().Layer();
    // A layer outside 0 to 31 has no bit in the mask and is not filtered; the range test also
    // keeps the shift valid.
    if (layer >= 0 && layer < 32 && !(view.cullingMask & (1u << layer))) continue;
    size_t first = r.items.size();
    rc->CollectDraws(view, r.items);
    // Fills only the entries added by this component, keeping owners in step with items.
    r.owners.resize(r.items.size(), rc);
    for (size_t i = first; i < r.items.size(); ++i) {
      DrawItem& item = r.items[i];
      // Queue and shadow flag are set here for every item, overwriting whatever CollectDraws put
      // there. The material is dereferenced, so each item must have one.
      item.queue = item.material->RenderQueue();
      item.castShadows = rc->CastShadows() && item.queue < 2500 && !item.billboard;
    }
  }

  CameraPass pass = MakePass(camera);
  const RenderSettings& settings = RenderSettings::Current();
  if (settings.shadows && settings.shadowStrength > 0 && r.shadowCap > 0) {
    if (std::optional<ShadowPass> shadow = FitShadows(camera, r.items, lighting.sunDirection, settings)) {
      glm::vec4 planes[6];
      ExtractFrustum(shadow->lightViewProjection, planes);
      r.device->BeginShadows(*shadow);
      for (const DrawItem& item : r.items) {
        // Tested against the light's box, not the camera's frustum.
        if (!item.castShadows || !BoxInFrustum(planes, item.worldBounds)) continue;
        r.device->DrawShadowCaster(item);
        ++stats.shadowDrawCalls;
      }
      r.device->EndShadows();
      // Has to be set before BeginCamera, which receives the pass.
      pass.shadows = true;
    }
  }
  r.device->BeginCamera(view, pass);

  // Cull, then key what is left.
  size_t kept = 0;
  for (size_t i = 0; i < r.items.size(); ++i) {
    DrawItem& item = r.items[i];
    if (item.cull && !view.Sees(item.worldBounds)) {
      ++stats.culled;
      continue;
    }
    // Depth along the view direction, not straight-line distance; it is negative for a centre
    // behind the camera.
    item.distance = glm::dot(item.worldBounds.center - view.position, view.forward);
    r.owners[i]->SetVisible(true);
    // Compacts in place: kept never passes i, so no unread item is overwritten. The owners list is
    // not compacted, which is why it is indexed with i above and must not be used after this loop.
    r.items[kept] = item;
    ++kept;
  }
  r.items.resize(kept);
  // A stable sort keeps items that compare equal in collection order, so their order does not
  // flicker between frames.
  std::stable_sort(r.items.begin(), r.items.end(), DrawsBefore);
  for (const DrawItem& item : r.items) {
    r.device->Draw(item);
    ++stats.drawCalls;
    long triangles = 2;  // a billboard quad
    if (item.mesh) {
      const auto& subs = item.mesh->SubMeshes();
      if (item.subMesh >= 0 && item.subMesh < static_cast<int>(subs.size()))
        triangles = subs[static_cast<size_t>(item.subMesh)].indexCount / 3;
    }
    int copies = 0;
    if (item.instances) {
      copies = item.instances->Count();
      ++stats.instancedDrawCalls;
      stats.instances += copies;
      // An instanced item counts once per copy: 12 triangles in 50 copies add 600 triangles but
      // one draw call.
      stats.triangles += triangles * copies;
    } else {
      stats.triangles += triangles;
    }
    if (r.record) r.records.push_back({item.material->Name(), item.queue, copies, item.distance});
  }
}

}  // namespace

// A failed OpenGL start still leaves a working null device and the hook in place, so the loop runs
// on without drawing; only the return value and the log tell. An earlier device is shut down
// first, which also removes its hook and avoids rendering twice per frame.
bool Renderer::Initialize(RenderBackend backend, int msaaSamples) {
  RendererState& r = R();
  if (r.device) Shutdown();
  bool ok = true;
  if (backend == RenderBackend::OpenGL) {
    r.device = CreateGlRenderDevice(msaaSamples);
    if (!r.device) {
      Log::Error("render: the GPU renderer could not start; drawing nothing");
      ok = false;
    }
  }
  if (!r.device) r.device = std::make_unique<RenderDevice>();
  // Applies a quality chosen before the device existed; -1 means none was, and the device keeps
  // the sample count it was created with.
  if (r.qualitySamples >= 0) r.device->SetQuality(r.qualitySamples, r.renderScale);
  r.collect = backend != RenderBackend::None;
  r.hookId = MainLoop::AddHook(LoopPhase::Render, [] { RenderFrame(); });
  return ok;
}

// Overlay passes, quality and the last statistics survive, so a later Initialize carries on with
// them.
void Renderer::Shutdown() {
  RendererState& r = R();
  if (r.hookId) MainLoop::RemoveHook(r.hookId);
  r.hookId = 0;
  r.device.reset();
}

bool Renderer::IsInitialized() { return R().device != nullptr; }
bool Renderer::HasGpu() { return R().device && R().device->HasGpu(); }

void Renderer::RenderFrame() {
  RendererState& r = R();
  if (!r.device) return;
  r.frameStats = {};
  RenderStats& stats = r.frameStats;
  r.records.clear();
  const int width = Screen::Width(), height = Screen::Height();
  // Recording forces collection even for the None backend, so draws can be inspected without a
  // GPU.
  if (r.collect || r.record) {
    // Cleared once before all cameras; each camera then only sets the flag, so it ends up true if
    // any of them drew the component.
    for (RenderComponent* rc : RenderComponent::All()) rc->SetVisible(false);
    const FrameLighting lighting = MakeLighting();
    r.device->BeginFrame(width, height, lighting);
    for (Camera* camera : Camera::AllCameras()) {
      ++stats.cameras;
      DrawCamera(*camera, r, stats, lighting);
    }
  }

  r.device->BeginOverlays(width, height);
  OverlayContext context{width, height, r.device->HasGpu()};
  // Copy: a pass may add or remove passes.
  std::vector<OverlayPass> passes = r.overlays;
  // Walking the copy means a pass removed during this loop still runs this frame, and one added
  // waits for the next.
  for (const OverlayPass& pass : passes) {
    pass.draw(context);
    ++stats.overlayPasses;
  }
  r.device->SetClip(0, 0, 0, 0);
  r.device->EndFrame();
  r.device->TakeUploadCounts(stats.meshUploads, stats.textureUploads);
  // Published only when the frame is complete, so Stats() called from an overlay pass still
  // reports the previous frame.
  r.stats = stats;
}

const RenderStats& Renderer::Stats() { return R().stats; }

int Renderer::AddOverlayPass(int order, std::function<void(const OverlayContext&)> draw) {
  RendererState& r = R();
  int id = r.nextOverlayId++;
  OverlayPass pass{order, id, std::move(draw)};
  // upper_bound places a new pass behind those of equal order: adding order 10 to 0, 10, 20 gives
  // 0, 10, new 10, 20. Equal orders thus draw in the order they were added.
  auto at = std::upper_bound(r.overlays.begin(), r.overlays.end(), order,
                             [](int o, const OverlayPass& p) { return o < p.order; });
  r.overlays.insert(at, std::move(pass));
  return id;
}

void Renderer::RemoveOverlayPass(int id) {
  auto& list = R().overlays;
  list.erase(std::remove_if(list.begin(), list.end(), [id](const OverlayPass& p) { return p.id == id; }), list.end());
}

// Submits at once, without culling, sorting or a draw record, so call order decides what lies on
// top. A sub-mesh index out of range draws nothing.
void Renderer::DrawMeshNow(const Mesh& mesh, const Material& material, const glm::mat4& model,
                           const glm::mat4& viewProjection, int subMesh) {
  RendererState& r = R();
  if (!r.device || subMesh < 0 || subMesh >= mesh.SubMeshCount()) return;
  DrawItem item;
  item.mesh = &mesh;
  item.subMesh = subMesh;
  item.material = &material;
  item.model = model;
  item.queue = material.RenderQueue();
  r.device->DrawNow(item, viewProjection);
  ++r.frameStats.drawCalls;
  ++r.frameStats.overlayDrawCalls;
  r.frameStats.triangles += mesh.SubMeshes()[static_cast<size_t>(subMesh)].indexCount / 3;
}

void Renderer::SetOverlayClip(int x, int y, int width, int height) {
  if (R().device) R().device->SetClip(x, y, width, height);
}

void Renderer::SetQuality(int msaaSamples, int shadowResolutionCap, float renderScale) {
  RendererState& r = R();
  // Negative values become 0, keeping -1 free to mean that no quality was set.
  r.qualitySamples = std::max(msaaSamples, 0);
  // Takes effect when the next shadow map is fitted; 0 turns shadows off whatever the scene's
  // settings say.
  r.shadowCap = std::max(shadowResolutionCap, 0);
  r.renderScale = renderScale;
  if (r.device) r.device->SetQuality(r.qualitySamples, r.renderScale);
}

void Renderer::WaitForGpu() {
  if (R().device) R().device->Finish();
}

std::optional<Image> Renderer::CaptureFrame() {
  if (!R().device) return std::nullopt;
  return R().device->ReadFrame();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
  auto frame = CaptureFrame();
  if (!frame) {
    Log::Warning("render: no drawn frame to save as " + path.string() + " (headless runs draw nothing)");
    return false;
  }
  if (!frame->SavePng(path)) return false;
  Log::Debug("render: wrote screenshot " + path.string());
  return true;
}

void Renderer::SetRecordDraws(bool record) {
  R().record = record;
  // Turning recording off drops the list at once; while it is on, each frame starts by clearing
  // the previous one.
  if (!record) R().records.clear();
}

const std::vector<DrawRecord>& Renderer::LastFrameDraws() { return R().records; }

uint32_t Renderer::NativeTextureHandle(const Texture& texture) {
  return R().device ? R().device->TextureHandle(texture) : 0;
}

void Renderer::UploadMesh(const Mesh& mesh) {
  if (R().device) R().device->UploadMesh(mesh);
}

// Meshes can outlive the device, so a release arriving after Shutdown is simply ignored.
void Renderer::ReleaseMesh(uint64_t id) {
  if (R().device) R().device->ReleaseMesh(id);
}

void Renderer::ReleaseTexture(uint64_t id) {
  if (R().device) R().device->ReleaseTexture(id);
}

void Renderer::ReleaseInstances(uint64_t id) {
  if (R().device) R().device->ReleaseInstances(id);
}

// The overlay id counter is left running, so an id kept from before the reset cannot remove a pass
// added later.
void Renderer::Reset() {
  Shutdown();
  RendererState& r = R();
  r.overlays.clear();
  r.record = false;
  r.records.clear();
  r.stats = {};
  r.qualitySamples = -1;
  r.shadowCap = 4096;
  r.renderScale = 1.0f;
}

}  // namespace engine
