// Event posts per second on the game's event bus: the money changes on every
// collected brick, so ChangeDollar is posted hundreds of times per second.

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/events/event_dispatcher.h"

namespace {

// Times the bus with listeners whose callback is a single increment, so the bus's own work
// dominates. One benchmark posts to a fixed set of listeners, the other adds and removes a single
// one; both create their listeners in an emptied world before the timed loop and empty it again
// afterwards.
class Counter : public engine::Component {
 public:
  long count = 0;
  void OnChange() { ++count; }
};

void BM_PostEvent(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World::DestroyAll();
  auto* bus = game::EventDispatcher::Instance();
  std::vector<Counter*> counters;
  for (int i = 0; i < state.range(0); ++i) {
    auto* c = engine::GameObject::Create("listener")->AddComponent<Counter>();
    bus->RegisterListener(game::EventID::ChangeDollar, game::EventCallback::Of<&Counter::OnChange>(c));
    counters.push_back(c);
  }
  // One iteration is one post however many listeners hear it: with 16 listeners the rate counts
  // one post for 16 callbacks.
  for (auto _ : state) bus->PostEvent(game::EventID::ChangeDollar);
  state.counters["posts_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  engine::World::DestroyAll();
}
BENCHMARK(BM_PostEvent)->Arg(1)->Arg(4)->Arg(16);

void BM_RegisterAndRemove(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World::DestroyAll();
  auto* bus = game::EventDispatcher::Instance();
  auto* c = engine::GameObject::Create("listener")->AddComponent<Counter>();
  for (auto _ : state) {
    bus->RegisterListener(game::EventID::ChangeAmount, game::EventCallback::Of<&Counter::OnChange>(c));
    // Removed in the same iteration, so that registrations do not pile up as the run goes on.
    bus->RemoveListener(game::EventID::ChangeAmount, game::EventCallback::Of<&Counter::OnChange>(c));
  }
  engine::World::DestroyAll();
}
BENCHMARK(BM_RegisterAndRemove);

}  // namespace

BENCHMARK_MAIN();
