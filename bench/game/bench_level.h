#pragma once
// What the level benchmarks share: a thread-CPU clock, percentiles, a round
// test picture, a fresh process-like state, a one-level catalogue and a bot
// timed apart from the frame.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/scenes/main_game_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/game_data_manager.h"
#include "bench/fresh_services.h"

namespace bench {

// Frames are timed in the thread's own CPU time: the machine is shared, and
// a frame's cost is the work it does, not the time others held the core.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};
inline double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

// A round picture of about `bricks` pixels, two-toned like the level art.
inline game::Picture Disc(int bricks) {
  const int radius = static_cast<int>(std::lround(std::sqrt(static_cast<double>(bricks) / 3.14159265)));
  const int side = 2 * radius + 1;
  game::Picture picture(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      int dx = x - radius, dy = y - radius;
      if (dx * dx + dy * dy > radius * radius) continue;
      bool ring = (dx * dx + dy * dy) * 4 > radius * radius * 3;
      picture.SetPixel(x, y, ring ? game::Color32{230, 80, 60, 255} : game::Color32{250, 200, 70, 255});
    }
  return picture;
}

// A fresh process-like state: empty world, store, services and physics.
inline void ResetWorld() {
  engine::World::DestroyAll();
  engine::Routines::StopAll();
  engine::TweenManager::KillAll();
  engine::Time::Reset();
  engine::SceneManager::Reset();
  engine::Prefs::OpenInMemory();
  bench::StartFreshServices();
  engine::PhysicsWorld::Reset();
  engine::Random::SetFixedSeed(1);
  app::RegisterMainGameScene();
}

// The only level of the catalogue: `picture`, with room to grow the arm.
inline void UseLevel(const game::Picture& picture) {
  auto& catalogue = game::GameDataManager::Instance();
  catalogue.lstPic.clear();
  game::PictureInfo info;
  info.id = 0;
  info.sprite = game::LevelSprite("levels/bench.png", picture);
  info.totalBlock = picture.OpaqueCount();
  info.maxArmLength = 16;
  catalogue.lstPic.push_back(info);
}

// The bot stands in for a player's thumb: what it spends choosing its moves
// and looking for controls is not the game's, so it is timed apart.
class TimedBot : public app::AutoplayBot {
 public:
  static TimedBot* Create() {
    engine::GameObject* object = engine::GameObject::Create("AutoplayBot");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<TimedBot>();
  }
  double micros = 0;  // spent in the bot since last read

 protected:
  void Update() override {
    auto t0 = Clock::now();
    AutoplayBot::Update();
    micros += Micros(Clock::now() - t0);
  }
};

}  // namespace bench
