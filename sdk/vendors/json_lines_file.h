#pragma once
// An append-only file of JSON lines in the data folder, flushed line by line
// so that a crash loses nothing already written. Follows the data folder when
// the settings change; without one nothing is written.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk::vendors {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

  // The file in the current data folder (empty when there is none).
  std::filesystem::path Path() const;
  void Append(const nlohmann::ordered_json& line);

  // Seconds since start, to the millisecond: the "t" of every line.
  static double Now();

 private:
  std::string fileName_;
  std::filesystem::path openPath_;
  std::ofstream file_;
};

}  // namespace sdk::vendors
