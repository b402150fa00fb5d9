/*
 * Appends JSON values to a file, one per line, and reopens it when the configured data folder
 * leads to another path.
 */
#include "sdk/vendors/json_lines_file.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "sdk/vendors/vendor_settings.h"

namespace sdk::vendors {

std::filesystem::path JsonLinesFile::Path() const {
  const auto& dir = VendorSettings::Current().dataDir;
  return dir.empty() ? std::filesystem::path{} : dir / fileName_;
}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  std::filesystem::path path = Path();
  if (path.empty()) return;
  if (path != openPath_) {
    file_.close();
    file_.clear();
    file_.open(path, std::ios::app | std::ios::binary);
    // Recorded even when opening fails, so the error is logged once per path and later lines are
    // dropped quietly.
    openPath_ = path;
    if (!file_) engine::Log::Error("vendors: cannot write " + path.string() + "; its lines are lost");
  }
  if (!file_.is_open()) return;
  // Invalid UTF-8 is replaced instead of throwing, and indent -1 keeps the value on one line.
  file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  file_.flush();
}

double JsonLinesFile::Now() { return std::round(engine::Time::RealtimeSinceStartup() * 1000.0) / 1000.0; }

}  // namespace sdk::vendors
