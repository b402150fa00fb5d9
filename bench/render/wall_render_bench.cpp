// Draw cost of a 4 000-brick wall in a real window, three ways: one
// instanced batch, combined 8 x 8 block meshes with a cut-out mask texture
// (how the game draws standing bricks), and one renderer per brick (the
// worst case, as when every brick has fallen). Each prints its draw calls
// per frame and its frame time. Needs a display; run under xvfb-run where
// there is none:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/bench/wall_render_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window_platform.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

// Builds the same 80 by 50 grid of bricks in three ways and times how long each takes to draw.
// Each benchmark adds a camera, fills the world, then hands over to DrawFrames, which renders,
// reports the counters and empties the world for the next run. They all share the window that main
// stores in g_window, so main must create it and start the renderer before any benchmark runs.
constexpr int kColumns = 80;
constexpr int kRows = 50;  // 4 000 bricks
constexpr float kSize = 0.1f;

// Borrowed from the unique_ptr in main, which outlives every benchmark run.
engine::WindowPlatform* g_window = nullptr;

void AddCamera() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Aims at the middle of the wall: 80 * 0.1 * 0.5 = 4 across and 50 * 0.1 * 0.5 = 2.5 up, 30
  // units in front of the bricks at z = 0.
  cam->transform().SetPosition({kColumns * kSize * 0.5f, kRows * kSize * 0.5f, -30});
  cam->AddComponent<engine::Camera>()->SetFieldOfView(30);
}

engine::Color BrickColor(int x, int y) {
  // The casts keep the divisions from truncating to 0. Red runs from 0.5 to about 0.99 and green
  // from 0.4 to 0.89, so no channel passes 1.
  return {0.5f + 0.5f * static_cast<float>(x) / kColumns, 0.4f + 0.5f * static_cast<float>(y) / kRows, 0.6f, 1.0f};
}

std::shared_ptr<engine::Texture> Picture() {
  auto t = std::make_shared<engine::Texture>(kColumns, kRows);
  // Point filtering keeps neighbouring pixels from blending, so each brick shows just its own
  // pixel.
  t->SetFilterMode(engine::FilterMode::Point);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) t->SetPixel(x, y, BrickColor(x, y));
  t->Apply();
  return t;
}

// Expects the scene to be built already, so that set-up stays out of the timed loop. The library
// may call a benchmark several times with growing iteration counts, hence the world is emptied at
// the end: otherwise the next call would draw two walls.
void DrawFrames(benchmark::State& state) {
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine::Renderer::RenderFrame();
    // Waiting inside the loop makes each frame pay for its own GPU work; without it, frames could
    // queue up and the wall-clock time would miss some of their cost.
    engine::Renderer::WaitForGpu();
    g_window->Present();
  }
  // Wall-clock time per frame, the GPU's share included (the CPU column leaves it out).
  const double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  // Read once after the loop and not divided by the iterations, so the counts are per frame only
  // while Stats covers a single frame.
  const engine::RenderStats& s = engine::Renderer::Stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["frameMs"] = frameMs;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
  char frame[32];
  std::snprintf(frame, sizeof frame, "%.1f ms", frameMs);
  state.SetLabel(std::to_string(s.drawCalls) + " draw calls per frame, " + frame + " per frame, " +
                 std::to_string(s.shadowDrawCalls) + " draw calls into the shadow map");
  engine::World::DestroyAll();
}

void BM_WallInstanced(benchmark::State& state) {
  AddCamera();
  auto* batch = engine::GameObject::Create("Wall")->AddComponent<engine::InstancedMeshRenderer>();
  batch->SetMesh(engine::MeshBuilder::Cube());
  batch->SetMaterial(std::make_shared<engine::Material>());
  // Translate times scale shrinks the cube first and then moves it, so the spacing stays 0.1 while
  // each brick is scaled by 0.095, which leaves a thin gap.
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x)
      batch->Add(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x * kSize, y * kSize, 0)), glm::vec3(kSize * 0.95f)),
                 BrickColor(x, y));
  DrawFrames(state);
}

// Each brick's texture coordinates point into its own pixel of the mask.
std::shared_ptr<engine::Mesh> BrickMesh(const std::shared_ptr<engine::Mesh>& cube, int x, int y) {
  // Every brick needs its own copy, as the coordinates differ from brick to brick and the cube is
  // shared.
  auto mesh = cube->Clone();
  // Adding 1 above and below keeps the point inside the pixel: across 80 columns, x = 0 gives 80 /
  // 81 = 0.99, in pixel 0, and x = 79 gives 6400 / 81 = 79.01, in pixel 79.
  glm::vec2 uv((x + 1.0f) / (kColumns + 1.0f), (y + 1.0f) / (kRows + 1.0f));
  // All vertices get the same point, so the whole brick takes one colour and one alpha.
  mesh->SetUv(std::vector<glm::vec2>(static_cast<size_t>(mesh->VertexCount()), uv));
  return mesh;
}

void BM_WallCombinedBlocks(benchmark::State& state) {
  AddCamera();
  auto mask = std::make_shared<engine::Material>(engine::Shader::Lit, engine::RenderMode::Cutout);
  auto picture = Picture();
  mask->SetMainTexture(picture);
  auto cube = engine::MeshBuilder::Cube(kSize * 0.95f);
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  const int block = 8;
  // Steps of 8 give 10 blocks across and 7 up, 70 in all; the std::min bounds cut the top row of
  // blocks to the 2 brick rows left over, 48 and 49.
  for (int by = 0; by < kRows; by += block)
    for (int bx = 0; bx < kColumns; bx += block) {
      engine::GameObject* b = engine::GameObject::Create("Block", &wall->transform());
      for (int y = by; y < std::min(kRows, by + block); ++y)
        for (int x = bx; x < std::min(kColumns, bx + block); ++x) {
          engine::GameObject* brick = engine::GameObject::Create("Brick", &b->transform());
          brick->transform().SetPosition({x * kSize, y * kSize, 0});
          engine::MeshRenderer::AddTo(brick, BrickMesh(cube, x, y), mask);
        }
      // Must follow the inner loops, since the bricks to be merged have to exist under the block
      // first.
      b->AddComponent<engine::MeshCombiner>()->CombineMeshes();
    }
  // Break every seventh brick by clearing its mask pixel, as the saw does.
  for (int i = 0; i < kColumns * kRows; i += 7) picture->SetPixel(i % kColumns, i / kColumns, engine::Color(0.0f));
  // Picture has already applied the texture once, so the 572 pixels cleared since then need a
  // second Apply. The merged meshes stay untouched; index 84, for example, is column 4 of row 1.
  picture->Apply();
  DrawFrames(state);
}

// Uses the same brick meshes and colours as the combined wall, but leaves each on its own object
// with no combiner; only the material is shared.
void BM_WallOneRendererPerBrick(benchmark::State& state) {
  AddCamera();
  auto material = std::make_shared<engine::Material>();
  material->SetMainTexture(Picture());
  auto cube = engine::MeshBuilder::Cube(kSize * 0.95f);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      engine::GameObject* brick = engine::GameObject::Create("Brick");
      brick->transform().SetPosition({x * kSize, y * kSize, 0});
      engine::MeshRenderer::AddTo(brick, BrickMesh(cube, x, y), material);
    }
  DrawFrames(state);
}

BENCHMARK(BM_WallInstanced)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WallCombinedBlocks)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WallOneRendererPerBrick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions options;
  options.title = "wall_render_bench";
  // With vsync on, Present could wait for the display and hide the drawing cost.
  options.vsync = false;
  auto window = engine::WindowPlatform::Create(options);
  if (!window) {
    std::printf("wall_render_bench: no display, skipped (try: xvfb-run -s \"-screen 0 1080x1920x24\" %s)\n", argv[0]);
    // A machine without a display counts as a skip, not a failure, so the exit code is 0.
    return 0;
  }
  g_window = window.get();
  window->Pace(0, 0);  // applies the (off) swap interval
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  if (!engine::Renderer::Initialize(engine::RenderBackend::OpenGL)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs while the window still exists, as the unique_ptr releases it only when main returns.
  engine::Renderer::Shutdown();
  return 0;
}
