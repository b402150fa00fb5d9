// brickmill in a browser page: the page's address stands in for the command
// line, the data folder is the page's persistent storage, and the frames run
// one per animation frame after main returns.
//
//   index.html                          play
//   index.html?script=first_level       run tests/e2e/first_level.script (with its "# args:")
//   index.html?dump-prefs               list the store and stop
//   also seed=N, autoplay, levels=N, offline, backend-url=URL, ads-sim=NAME (tests/e2e/NAME.json)
//
// When the game ends the page is told the exit code and the store's keys
// (brickmill-page.js shows them and keeps them for tests).

#include <emscripten.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/script/script_args.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs.h"

extern "C" void brickmill_sdl_support();

namespace {

EM_JS(char*, PageQuery, (), {
  var pairs = [];
  new URLSearchParams(location.search).forEach(function(value, key) { pairs.push([key, value]); });
  var text = JSON.stringify(pairs);
  var length = lengthBytesUTF8(text) + 1;
  var out = _malloc(length);
  stringToUTF8(text, out, length);
  return out;
});

EM_JS(int, PageStoragePersistent, (), { return Module.brickmillStorage && Module.brickmillStorage.persistent ? 1 : 0; });

EM_JS(void, PageGameFinished, (int code, const char* prefs), {
  if (Module.brickmillFinished) Module.brickmillFinished(code, JSON.parse(UTF8ToString(prefs)));
});

std::string PrefsJson() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& e : engine::Prefs::All()) out[e.key] = {{"slot", engine::PrefSlotName(e.slot)}, {"value", e.value}};
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Finished(int code) { PageGameFinished(code, PrefsJson().c_str()); }

// The command line the page's address asks for.
std::vector<std::string> ArgsFromPage() {
  std::vector<std::string> args = {"brickmill", "--data-dir", "/data"};
  char* text = PageQuery();
  nlohmann::json pairs = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!pairs.is_array()) return args;
  static const std::regex kName("[A-Za-z0-9_-]{1,64}");
  static const std::regex kNumber("[0-9]{1,9}");
  for (const auto& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
    std::string key = pair[0], value = pair[1];
    if (key == "script" && std::regex_match(value, kName)) {
      std::string file = "/e2e/" + value + ".script";
      for (std::string& arg : app::script::ScriptArgs(file)) args.push_back(arg);
      args.insert(args.end(), {"--script", file});
    } else if (key == "ads-sim" && std::regex_match(value, kName)) {
      args.insert(args.end(), {"--ads-sim", "/e2e/" + value + ".json"});
    } else if ((key == "seed" || key == "levels") && std::regex_match(value, kNumber)) {
      args.insert(args.end(), {"--" + key, value});
    } else if (key == "autoplay" || key == "offline" || key == "dump-prefs") {
      args.push_back("--" + key);
    } else if (key == "backend-url" && !value.empty()) {
      args.insert(args.end(), {"--backend-url", value});
    } else {
      engine::Log::Warning("web: ignoring the page parameter '" + key + "'");
    }
  }
  return args;
}

}  // namespace

int main() {
  brickmill_sdl_support();
  engine::Resources::SetAssetRoot("/assets");
  if (!PageStoragePersistent())
    engine::Log::Warning("store: this browser keeps no storage for the page; progress lasts until the page closes");
  std::vector<std::string> args = ArgsFromPage();
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  app::ParseResult parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (parsed.exitCode >= 0) {
    Finished(parsed.exitCode);
    return parsed.exitCode;
  }
  // A script plays unattended (nobody closes the test ads for it) and as it
  // does headless, 1/60 s of game time a frame, so its timings hold however
  // fast the browser draws.
  if (!parsed.options.script.empty()) {
    parsed.options.unattendedAds = true;
    parsed.options.fixedFrameSteps = true;
  }
  app::StartGame(parsed.options, Finished);
  return 0;
}
