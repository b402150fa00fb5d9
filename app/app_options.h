#pragma once
// The command line of the brickmill executable.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct PrefOverride {
  std::string key;
  std::string slot;  // "int", "float" or "string"
  std::string value;
};

struct AppOptions {
  std::string dataDir;  // empty: the user's data folder
  bool headless = false;
  bool realtime = false;
  bool autoplay = false;
  int levels = -1;
  long frames = -1;
  double seconds = -1;
  std::optional<unsigned> seed;
  std::vector<PrefOverride> prefs;
  std::string remoteConfig;
  std::string attribution;
  std::string backendUrl;
  bool offline = false;
  std::string adsSim;
  std::string script;
  std::string screenshot;
  // A PNG or JPEG file to make a custom level of once the level scene is up.
  std::string picture;
  // Window size in points ("1080x2340"); empty: the platform's default.
  int windowWidth = 0;
  int windowHeight = 0;
  bool dumpPrefs = false;
  // Full-screen ads watch themselves to the end as in a headless run, in a
  // window too (scripts run in a browser page, where no one closes them).
  bool unattendedAds = false;
  // Each frame is 1/60 s of game time whatever the display does (scripts in
  // a browser page play as they do headless).
  bool fixedFrameSteps = false;
};

struct ParseResult {
  AppOptions options;
  int exitCode = -1;  // >= 0: exit at once with this code (help, or an error)
};

// KEY=int:V, KEY=float:V or KEY=string:V; nothing (and `error` says why)
// when the text is not one of them.
std::optional<PrefOverride> ParsePref(const std::string& text, std::string& error);
// Writes the key to the store in its slot.
void WritePref(const PrefOverride& pref);

// Parses argv. Errors print a clear message and ask for exit code 2.
ParseResult ParseCommandLine(int argc, const char* const* argv);

// The data folder: --data-dir, else $XDG_DATA_HOME/brickmill, else ~/.local/share/brickmill.
std::string ResolveDataDir(const AppOptions& options);

}  // namespace app
