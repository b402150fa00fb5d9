// Cost of one UI frame on the CPU for a menu-sized screen: layout, the draw
// list and batching, and pointer raycasts.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// A menu: a top bar, a 40-row scroll list of labelled rows with buttons, and
// a grid of 12 buttons: about 600 elements.
void BuildMenu() {
  // Each benchmark calls this function, and the library may run one benchmark function several
  // times while it settles the iteration count, so the world is emptied first; otherwise the menus
  // would pile up.
  World::DestroyAll();
  UiSystem::SetScreenSize(1080, 1920);
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  Transform* root = &canvas->transform();
  UiImage* bar = UiFactory::CreatePanel("TopBar", root, {0.1f, 0.1f, 0.3f, 0.8f});
  bar->Rect()->Place({0.5f, 1}, {0, -20}, {1000, 140});
  UiFactory::CreateText("Money", &bar->transform(), "12.5K", 60)->Rect()->Stretch();
  ScrollRect* list = UiFactory::CreateScrollList("List", root, {900, 1000});
  for (int i = 0; i < 40; ++i) {
    UiImage* row = UiFactory::CreatePanel("Row" + std::to_string(i), &list->Content()->transform(), {1, 1, 1, 1});
    row->Rect()->SetSizeDelta({880, 120});
    UiFactory::CreateText("Day", &row->transform(), "Day " + std::to_string(i + 1), 44)->Rect()->Stretch(20, 0, 400, 0);
    UiFactory::CreateButton("Claim", &row->transform(), "Claim", {0.3f, 0.8f, 0.3f, 1}, {180, 80});
  }
  for (int i = 0; i < 12; ++i) {
    Button* b = UiFactory::CreateButton("Button" + std::to_string(i), root, "Buy", {1, 0.6f, 0.2f, 1}, {220, 120});
    // Four buttons to a row: i = 7 is column 3, row 1, so its offset is 40 + 3 * 250 = 790 and 60
    // + 140 = 200.
    RectTransform::Of(b->gameObject())->Place({0, 0}, {40.0f + (i % 4) * 250, 60.0f + (i / 4) * 140}, {220, 120});
  }
  // The batch and raycast benchmarks never run a layout themselves, so they depend on this one.
  UiSystem::UpdateLayout();
}

void BM_UiLayout(benchmark::State& state) {
  BuildMenu();
  // Nothing changes between iterations, so this times repeated layouts of a settled menu, not the
  // first one after building.
  for (auto _ : state) UiSystem::UpdateLayout();
}
BENCHMARK(BM_UiLayout);

void BM_UiBatch(benchmark::State& state) {
  BuildMenu();
  // Declared outside the loop so that each Build gets the same frame object.
  UiFrame frame;
  for (auto _ : state) {
    UiBatcher::Build(frame, 1080, 1920);
    benchmark::DoNotOptimize(frame.vertices.data());
  }
  // Read after the loop, so the counters describe the last frame built and not a sum over
  // iterations.
  state.counters["batches"] = double(frame.batches.size());
  state.counters["triangles"] = double(frame.indices.size() / 3);
}
BENCHMARK(BM_UiBatch);

void BM_UiRaycast(benchmark::State& state) {
  BuildMenu();
  for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Raycast({540, 900}));
}
BENCHMARK(BM_UiRaycast);

}  // namespace

BENCHMARK_MAIN();
