#pragma once
// What the command line tells the vendor stand-ins. The application fills it
// once at start; tests set their own.

#include <filesystem>
#include <string>

namespace sdk::vendors {

struct VendorSettings {
  // --remote-config: a JSON file or an http(s) URL holding an object of key to
  // value; empty: the remote-configuration fetch fails as it does offline.
  std::string remoteConfig;
  // --attribution: a JSON file with the install's conversion data; empty: organic.
  std::string attribution;
  // --backend-url: the backend base URL; empty: the build's setting.
  std::string backendUrl;
  // --offline: the device reports no network.
  bool offline = false;
  // Where analytics.jsonl and the stand-ins' files go; empty: nothing is written.
  std::filesystem::path dataDir;

  static const VendorSettings& Current();
  // Replaces the settings; `offline` also forces the network reachability off
  // (and a later online settings clears that again).
  static void Set(VendorSettings settings);
};

}  // namespace sdk::vendors
