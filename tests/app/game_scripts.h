#pragma once
// Pieces of automation scripts and command lines shared by the tests that
// run the real game process through a grant, a reload, a kill or a restart.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// A known store: no privacy notice, the main menu of level 6 first.
inline const std::vector<std::string> kMenuPrefs = {"check_first_privacy=int:1", "first_open_game=int:1",
                                                    "level=int:5"};

// The menu is up and the start-up's app-open ad has closed (a video asked
// for before it closed fails).
inline const std::string kMenuUp =
    "wait-until visible MainMenu/LowerPanel/BottomRow/PlayButton 30\n"
    "wait-until log \"app_open from AppLovin MAX closed\" 15\n";

// --pref options for every `KEY=slot:V`, after `base`'s.
inline std::vector<std::string> PrefArgs(const std::vector<std::string>& base,
                                         const std::vector<std::string>& more = {}) {
  std::vector<std::string> args;
  for (const std::string& p : base) args.insert(args.end(), {"--pref", p});
  for (const std::string& p : more) args.insert(args.end(), {"--pref", p});
  return args;
}

// The value the run printed for `key` with print-pref ("script: pref KEY = V"), or "".
inline std::string PrintedPref(const std::string& output, const std::string& key) {
  const std::string mark = "script: pref " + key + " = ";
  size_t at = output.find(mark);
  if (at == std::string::npos) return {};
  at += mark.size();
  return output.substr(at, output.find(' ', at) - at);
}

// What `key` should hold: `expected` as written, or for "+N" the value the
// run printed for it (before the grant) plus N; the money the belt pays
// before a level ends depends on the physics, the grant on top of it does not.
inline std::string Expected(const std::string& key, const std::string& expected, const std::string& output) {
  if (expected.empty() || expected[0] != '+') return expected;
  const std::string before = PrintedPref(output, key);
  if (before.empty()) return "(no print-pref " + key + " before the grant)";
  std::ostringstream text;
  text.precision(9);  // as --dump-prefs prints a float
  text << std::stof(before) + std::stof(expected.substr(1));
  return text.str();
}

inline std::string E2eFile(const std::string& name) { return std::string(BRICKMILL_E2E_DIR) + "/" + name; }

inline std::string ReadE2eFile(const std::string& name) {
  std::ifstream in(E2eFile(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace apptest
