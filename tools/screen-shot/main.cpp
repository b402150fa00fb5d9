// screen-shot: the game with a few taps by object name, for screenshots of
// states no stored key reaches (a popup open, a language switched). FRAME
// counts like --frames, from the first frame of the level scene.
//
//   screen-shot [--tap FRAME:NAME]... [--key FRAME:KEY]... -- BRICKMILL-OPTIONS

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/levels/game_controller.h"

namespace {

struct Action {
  long frame;
  bool key;
  std::string name;
};

bool ParseAction(const std::string& text, bool key, std::vector<Action>& out) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  try {
    out.push_back({std::stol(text.substr(0, colon)), key, text.substr(colon + 1)});
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Action> actions;
  std::vector<const char*> rest = {argv[0]};
  bool passing = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (passing) {
      rest.push_back(argv[i]);
    } else if (arg == "--") {
      passing = true;
    } else if ((arg == "--tap" || arg == "--key") && i + 1 < argc) {
      if (!ParseAction(argv[++i], arg == "--key", actions)) {
        std::fprintf(stderr, "screen-shot: %s wants FRAME:NAME\n", arg.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: screen-shot [--tap FRAME:NAME]... [--key FRAME:KEY]... -- BRICKMILL-OPTIONS\n");
      return 2;
    }
  }
  app::ParseResult parsed = app::ParseCommandLine(int(rest.size()), rest.data());
  if (parsed.exitCode >= 0) return parsed.exitCode;

  // Frames count as --frames does: from the first frame of the level scene.
  long frame = 0;
  engine::MainLoop::AddHook(engine::LoopPhase::EndOfFrame, [&actions, &frame] {
    if (frame == 0 && engine::World::ActiveScene().Name() != game::GameController::kSceneName) return;
    ++frame;
    for (const Action& a : actions) {
      if (a.frame != frame) continue;
      if (a.key) {
        engine::Input::InjectKey(a.name, true);
        engine::Input::InjectKey(a.name, false);
        continue;
      }
      engine::GameObject* target = engine::GameObject::Find(a.name);
      if (!target || !engine::UiSystem::Tap(target)) engine::Log::Warning("screen-shot: cannot tap " + a.name);
    }
  });
  return app::RunGame(parsed.options);
}
