#include "engine/render/renderer.h"

#include <algorithm>
#include <map>
#include <memory>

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
  std::vector<OverlayPass> overlays;
  int nextOverlayId = 1;
  bool record = false;
  std::vector<DrawRecord> records;
  // Scratch lists, kept to avoid reallocating every frame.
  std::vector<DrawItem> items;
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
  if (a.queue >= 2500) return a.distance > b.distance;
  if (a.material != b.material) return a.material->Id() < b.material->Id();
  if (a.mesh != b.mesh) return (a.mesh ? a.mesh->Id() : 0) < (b.mesh ? b.mesh->Id() : 0);
  return a.distance < b.distance;
}

void DrawCamera(Camera& camera, RendererState& r, RenderStats& stats) {
  CameraView view = camera.MakeView();
  r.device->BeginCamera(view, MakePass(camera));
  r.items.clear();
  r.owners.clear();
  for (RenderComponent* rc : RenderComponent::All()) {
    if (rc->ForceRenderingOff()) continue;
    int layer = rc->gameObject().Layer();
    if (layer >= 0 && layer < 32 && !(view.cullingMask & (1u << layer))) continue;
    rc->CollectDraws(view, r.items);
    r.owners.resize(r.items.size(), rc);
  }
  // Cull, then key what is left.
  size_t kept = 0;
  for (size_t i = 0; i < r.items.size(); ++i) {
    DrawItem& item = r.items[i];
    if (item.cull && !view.Sees(item.worldBounds)) {
      ++stats.culled;
      continue;
    }
    item.queue = item.material->RenderQueue();
    item.distance = glm::dot(item.worldBounds.center - view.position, view.forward);
    r.owners[i]->SetVisible(true);
    r.items[kept] = item;
    ++kept;
  }
  r.items.resize(kept);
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
      stats.triangles += triangles * copies;
    } else {
      stats.triangles += triangles;
    }
    if (r.record) r.records.push_back({item.material->Name(), item.queue, copies, item.distance});
  }
}

}  // namespace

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
  r.hookId = MainLoop::AddHook(LoopPhase::Render, [] { RenderFrame(); });
  return ok;
}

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
  RenderStats stats;
  r.records.clear();
  for (RenderComponent* rc : RenderComponent::All()) rc->SetVisible(false);

  const int width = Screen::Width(), height = Screen::Height();
  r.device->BeginFrame(width, height, MakeLighting());
  for (Camera* camera : Camera::AllCameras()) {
    ++stats.cameras;
    DrawCamera(*camera, r, stats);
  }
  r.device->BeginOverlays(width, height);
  OverlayContext context{width, height, r.device->HasGpu()};
  // Copy: a pass may add or remove passes.
  std::vector<OverlayPass> passes = r.overlays;
  for (const OverlayPass& pass : passes) {
    pass.draw(context);
    ++stats.overlayPasses;
  }
  r.device->EndFrame();
  r.device->TakeUploadCounts(stats.meshUploads, stats.textureUploads);
  r.stats = stats;
}

const RenderStats& Renderer::Stats() { return R().stats; }

int Renderer::AddOverlayPass(int order, std::function<void(const OverlayContext&)> draw) {
  RendererState& r = R();
  int id = r.nextOverlayId++;
  OverlayPass pass{order, id, std::move(draw)};
  auto at = std::upper_bound(r.overlays.begin(), r.overlays.end(), order,
                             [](int o, const OverlayPass& p) { return o < p.order; });
  r.overlays.insert(at, std::move(pass));
  return id;
}

void Renderer::RemoveOverlayPass(int id) {
  auto& list = R().overlays;
  list.erase(std::remove_if(list.begin(), list.end(), [id](const OverlayPass& p) { return p.id == id; }), list.end());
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
  if (!record) R().records.clear();
}

const std::vector<DrawRecord>& Renderer::LastFrameDraws() { return R().records; }

uint32_t Renderer::NativeTextureHandle(const Texture& texture) {
  return R().device ? R().device->TextureHandle(texture) : 0;
}

void Renderer::UploadMesh(const Mesh& mesh) {
  if (R().device) R().device->UploadMesh(mesh);
}

void Renderer::ReleaseMesh(uint64_t id) {
  if (R().device) R().device->ReleaseMesh(id);
}

void Renderer::ReleaseTexture(uint64_t id) {
  if (R().device) R().device->ReleaseTexture(id);
}

void Renderer::ReleaseInstances(uint64_t id) {
  if (R().device) R().device->ReleaseInstances(id);
}

void Renderer::Reset() {
  Shutdown();
  RendererState& r = R();
  r.overlays.clear();
  r.record = false;
  r.records.clear();
  r.stats = {};
}

}  // namespace engine
