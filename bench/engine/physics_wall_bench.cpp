// How should the standing brick wall live in the physics world?
//
// Every layout builds the same wall of 0.1-unit bricks (1 000, 4 000 or
// 16 000 of them) above a floor, with a kinematic belt below carrying 100
// awake dynamic bricks, and runs two phases of 300 fixed steps each:
//   idle   nothing breaks (the cost of merely having the wall);
//   sweep  a saw sphere (radius 0.15) zig-zags over the wall from the bottom
//          row up, and every brick it touches breaks loose and falls.
// Layouts:
//   KinematicBodies  a GameObject per brick with a BoxCollider and a
//                    kinematic Rigidbody (the straightforward port);
//   StaticColliders  the same without the Rigidbody (static colliders),
//                    a Rigidbody is added when the brick breaks;
//   Grid             brick GameObjects without physics components; a
//                    StaticGrid answers the saw's sphere query, and a broken
//                    brick gets its BoxCollider and Rigidbody then;
//   BlockCompound    8 × 8 bricks per block object with one kinematic
//                    Rigidbody (a compound shape); a broken brick leaves its
//                    block, which rebuilds its compound.
// Reported per run: build_ms (creating the wall and the first step that puts
// it into the simulation), heap_B_per_brick, and the median and 99th
// percentile step time of each phase in microseconds.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/static_grid.h"

namespace {

using namespace engine;

constexpr float kBrick = 0.1f;
constexpr int kBrickLayer = 8;
constexpr int kBlock = 8;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kPhaseSteps = 300;
constexpr float kSawRadius = 0.15f;
constexpr float kSawSpeed = 0.04f;  // units per step

enum class Layout { KinematicBodies, StaticColliders, Grid, BlockCompound };

size_t HeapBytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double Micros(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

class WallScene {
 public:
  WallScene(Layout layout, int count) : layout_(layout), grid_(kBrick) {
    columns_ = static_cast<int>(std::lround(std::sqrt(count * 1.6)));
    rows_ = count / columns_;
  }

  int BrickCount() const { return columns_ * rows_; }

  void Build() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 20});

    belt_ = GameObject::Create("Belt");
    belt_->transform().SetPosition({0, 0, 3});
    belt_->AddComponent<BoxCollider>()->SetSize({40, 0.2f, 2});
    belt_->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 100; ++i) {
      GameObject* piece = GameObject::Create("Piece");
      piece->transform().SetPosition({-5.0f + 0.15f * static_cast<float>(i), 0.15f, 3});
      piece->AddComponent<BoxCollider>()->SetSize(glm::vec3(kBrick));
      piece->AddComponent<Rigidbody>();
    }

    std::vector<GameObject*> blocks;
    const int blockColumns = (columns_ + kBlock - 1) / kBlock;
    if (layout_ == Layout::BlockCompound) {
      for (int by = 0; by < (rows_ + kBlock - 1) / kBlock; ++by)
        for (int bx = 0; bx < blockColumns; ++bx) {
          GameObject* block = GameObject::Create("Block");
          block->SetLayer(kBrickLayer);
          block->AddComponent<Rigidbody>()->SetIsKinematic(true);
          blocks.push_back(block);
        }
    }
    bricks_.reserve(static_cast<size_t>(BrickCount()));
    for (int y = 0; y < rows_; ++y)
      for (int x = 0; x < columns_; ++x) {
        glm::vec3 p = BrickPosition(x, y);
        Transform* parent = nullptr;
        if (layout_ == Layout::BlockCompound)
          parent = &blocks[static_cast<size_t>((y / kBlock) * blockColumns + x / kBlock)]->transform();
        GameObject* brick = GameObject::Create("Brick", parent);
        brick->transform().SetPosition(p);
        brick->SetLayer(kBrickLayer);
        brick->SetTag("Brick");
        if (layout_ == Layout::Grid) {
          grid_.Insert(static_cast<uint32_t>(bricks_.size()), p, glm::vec3(kBrick * 0.5f));
        } else {
          brick->AddComponent<BoxCollider>()->SetSize(glm::vec3(kBrick));
          if (layout_ == Layout::KinematicBodies) brick->AddComponent<Rigidbody>()->SetIsKinematic(true);
        }
        bricks_.push_back(brick);
      }
    Step();
  }

  // One fixed step: the belt trick, the saw (when sweeping), the simulation.
  void Step(bool sweep = false) {
    auto* belt = belt_->GetComponent<Rigidbody>();
    glm::vec3 p = belt->Position();
    belt->SetPosition(p + glm::vec3(1.5f * kStep, 0, 0));
    belt->MovePosition(p);
    if (sweep) Saw();
    PhysicsWorld::Get().Step(kStep);
  }

  int Broken() const { return broken_; }

 private:
  glm::vec3 BrickPosition(int x, int y) const {
    return {(static_cast<float>(x) - columns_ * 0.5f) * kBrick, 0.5f + kBrick * (static_cast<float>(y) + 0.5f), 0};
  }

  glm::vec3 SawPosition() const {
    // Zig-zag rows two saw radii apart, bottom up.
    float width = static_cast<float>(columns_) * kBrick;
    float along = sawTravel_;
    int row = static_cast<int>(along / width);
    float x = std::fmod(along, width);
    if (row % 2 == 1) x = width - x;
    return {x - width * 0.5f, 0.5f + kSawRadius + static_cast<float>(row) * 2.0f * kSawRadius, 0};
  }

  void Break(GameObject* brick) {
    if (!brick->CompareTag("Brick")) return;
    brick->SetTag("BrokenBrick");
    ++broken_;
    switch (layout_) {
      case Layout::KinematicBodies:
        brick->GetComponent<Rigidbody>()->SetIsKinematic(false);
        break;
      case Layout::StaticColliders:
        brick->AddComponent<Rigidbody>();
        break;
      case Layout::Grid:
        brick->AddComponent<BoxCollider>()->SetSize(glm::vec3(kBrick));
        brick->AddComponent<Rigidbody>();
        break;
      case Layout::BlockCompound:
        brick->transform().SetParent(nullptr);
        brick->AddComponent<Rigidbody>();
        break;
    }
  }

  void Saw() {
    sawTravel_ += kSawSpeed;
    glm::vec3 saw = SawPosition();
    if (layout_ == Layout::Grid) {
      hits_.clear();
      grid_.QuerySphere(saw, kSawRadius, hits_);
      for (uint32_t id : hits_) {
        grid_.Remove(id);
        Break(bricks_[id]);
      }
      return;
    }
    for (Collider* c : PhysicsWorld::Get().OverlapSphere(saw, kSawRadius, LayerBit(kBrickLayer)))
      Break(&c->gameObject());
  }

  Layout layout_;
  int columns_ = 0;
  int rows_ = 0;
  StaticGrid grid_;
  GameObject* belt_ = nullptr;
  std::vector<GameObject*> bricks_;
  std::vector<uint32_t> hits_;
  float sawTravel_ = 0;
  int broken_ = 0;
};

void RunWall(benchmark::State& state, Layout layout) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    World::DestroyAll();
    PhysicsWorld::Reset();
    PhysicsWorld::Get().SetAutoStep(false);
    WallScene scene(layout, count);

    size_t heapBefore = HeapBytes();
    auto start = std::chrono::steady_clock::now();
    scene.Build();
    auto built = std::chrono::steady_clock::now();
    size_t heapAfter = HeapBytes();

    std::vector<double> idle, sweep;
    for (int i = 0; i < kPhaseSteps; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      scene.Step(false);
      idle.push_back(Micros(std::chrono::steady_clock::now() - t0));
    }
    for (int i = 0; i < kPhaseSteps; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      scene.Step(true);
      sweep.push_back(Micros(std::chrono::steady_clock::now() - t0));
    }

    state.counters["bricks"] = scene.BrickCount();
    state.counters["build_ms"] = Micros(built - start) / 1000.0;
    state.counters["heap_B_per_brick"] =
        static_cast<double>(heapAfter > heapBefore ? heapAfter - heapBefore : 0) / scene.BrickCount();
    state.counters["idle_p50_us"] = Percentile(idle, 0.5);
    state.counters["idle_p99_us"] = Percentile(idle, 0.99);
    state.counters["sweep_p50_us"] = Percentile(sweep, 0.5);
    state.counters["sweep_p99_us"] = Percentile(sweep, 0.99);
    state.counters["broken"] = scene.Broken();
    World::DestroyAll();
    PhysicsWorld::Reset();
  }
}

void KinematicBodies(benchmark::State& s) { RunWall(s, Layout::KinematicBodies); }
void StaticColliders(benchmark::State& s) { RunWall(s, Layout::StaticColliders); }
void Grid(benchmark::State& s) { RunWall(s, Layout::Grid); }
void BlockCompound(benchmark::State& s) { RunWall(s, Layout::BlockCompound); }

#define WALL_SIZES ->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond)
BENCHMARK(KinematicBodies) WALL_SIZES;
BENCHMARK(StaticColliders) WALL_SIZES;
BENCHMARK(Grid) WALL_SIZES;
BENCHMARK(BlockCompound) WALL_SIZES;

}  // namespace

BENCHMARK_MAIN();
