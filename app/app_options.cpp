/*
 * Turns argv into an AppOptions and an exit code, with helpers that check a store override, write
 * it and pick the data folder. CLI11 fills the options through references while it parses; a
 * second pass then checks the form of each --pref text, the window size, and that --realtime comes
 * with --headless. A failure prints to stderr and sets exitCode to 2, while success leaves it at
 * -1, so callers look at exitCode before using the options. Overrides are only collected here and
 * reach the store through WritePref.
 */
#include "app/app_options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "engine/platform/prefs.h"

namespace app {

// Splits at the first '=' and then at the first ':' after it, so the value may hold both:
// "a=string:x=1:2" gives key "a", slot "string" and value "x=1:2". An empty value passes only as a
// string, since stoi and stof throw on it.
std::optional<PrefOverride> ParsePref(const std::string& text, std::string& error) {
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "expected KEY=int:V, KEY=float:V or KEY=string:V, got '" + text + "'";
    return std::nullopt;
  }
  std::string key = text.substr(0, eq);
  std::string rest = text.substr(eq + 1);
  size_t colon = rest.find(':');
  std::string slot = colon == std::string::npos ? "" : rest.substr(0, colon);
  if (slot != "int" && slot != "float" && slot != "string") {
    error = "the value of '" + key + "' needs a type: int:V, float:V or string:V";
    return std::nullopt;
  }
  // A missing colon left slot empty and has already returned, so colon is a real position here.
  std::string value = rest.substr(colon + 1);
  try {
    size_t used = 0;
    if (slot == "int") {
      (void)std::stoi(value, &used);
      // stoi stops at the first character it can't use: "12abc" converts to 12 with used at 2 of
      // 5, and is refused here.
      if (used != value.size()) throw std::invalid_argument(value);
    } else if (slot == "float") {
      (void)std::stof(value, &used);
      if (used != value.size()) throw std::invalid_argument(value);
    }
  } catch (const std::exception&) {
    // Numbers too large for their type also land here, as stoi and stof throw out_of_range.
    error = "'" + value + "' is not a valid " + slot + " for '" + key + "'";
    return std::nullopt;
  }
  return PrefOverride{key, slot, value};
}

// Expects a pref that passed ParsePref: the conversions are repeated here with no catch, and a
// slot other than int or float is stored as a string.
void WritePref(const PrefOverride& pref) {
  if (pref.slot == "int") engine::Prefs::SetInt(pref.key, std::stoi(pref.value));
  else if (pref.slot == "float") engine::Prefs::SetFloat(pref.key, std::stof(pref.value));
  else engine::Prefs::SetString(pref.key, pref.value);
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  AppOptions& o = result.options;
  CLI::App cli{"Brickmill: saw a pixel picture into bricks and sell them."};
  std::vector<std::string> prefs;
  cli.add_option("--data-dir", o.dataDir, "where prefs.sqlite, analytics.jsonl and the log go");
  cli.add_flag("--headless", o.headless, "no window, no audio; fixed 60 Hz steps as fast as possible");
  cli.add_flag("--realtime", o.realtime, "with --headless: pace the steps in real time");
  cli.add_flag("--autoplay", o.autoplay, "a bot plays the game");
  // The check runs only on a value that was given, so the default -1 stays distinct from an
  // explicit 0.
  cli.add_option("--levels", o.levels, "stop after N level ends")->check(CLI::NonNegativeNumber);
  cli.add_option("--frames", o.frames,
                 "stop after N frames, counted from the first frame of the level scene (the start-up scene's "
                 "loading does not count; frames on the first-run privacy notice do)")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds,
                 "stop after S seconds of game time, counted like --frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "seed every random draw (the physics then steps on one thread)");
  cli.add_option("--pref", prefs, "write a store key before start: KEY=int:V, KEY=float:V or KEY=string:V");
  cli.add_option("--remote-config", o.remoteConfig, "JSON file or URL with the remote configuration values");
  cli.add_option("--attribution", o.attribution, "JSON file with the attribution data");
  cli.add_option("--backend-url", o.backendUrl, "backend base URL (default: none, play offline)");
  cli.add_flag("--offline", o.offline, "the device reports no network");
  cli.add_option("--ads-sim", o.adsSim, "JSON file with simulated ad network settings");
  cli.add_option("--script", o.script, "run an automation script");
  cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame");
  cli.add_option("--picture", o.picture, "make a custom level of this PNG or JPEG file");
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "window size in points, WIDTHxHEIGHT (screenshots of phone shapes)");
  cli.add_flag("--dump-prefs", o.dumpPrefs, "print every store key and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so its handler must come first; otherwise --help would
    // end with exit code 2.
    std::cout << cli.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    std::cerr << "brickmill: " << e.what() << "\n" << "Run with --help for the options.\n";
    result.exitCode = 2;
    return result;
  }
  for (auto& text : prefs) {
    std::string error;
    auto pref = ParsePref(text, error);
    if (!pref) {
      std::cerr << "brickmill: --pref: " << error << "\n";
      result.exitCode = 2;
      return result;
    }
    o.prefs.push_back(*pref);
  }
  if (!windowSize.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The fourth conversion catches trailing text: "1080x2340" yields 3 items, "1080x2340px"
    // yields 4 and "1080" only 1. Both limits are inclusive.
    if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 100 || h < 100 ||
        w > 8192 || h > 8192) {
      std::cerr << "brickmill: --window-size wants WIDTHxHEIGHT, e.g. 1080x2340\n";
      result.exitCode = 2;
      return result;
    }
    o.windowWidth = w;
    o.windowHeight = h;
  }
  if (o.realtime && !o.headless) {
    std::cerr << "brickmill: --realtime only applies with --headless\n";
    result.exitCode = 2;
  }
  return result;
}

std::string ResolveDataDir(const AppOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  // The pointer is tested before its first character; a variable that is set but empty counts as
  // unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brickmill";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brickmill";
  // With neither variable usable, the folder is relative to the working directory.
  return "brickmill-data";
}

}  // namespace app
