#include "game/pictures/picture_shelf.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/file_write.h"
#include "engine/core/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexFile = "pictures.json";
constexpr std::size_t kMaxNameChars = 40;
// A kept wall is a small PNG; anything far larger was not written here.
constexpr std::uintmax_t kMaxWallFileBytes = 4u << 20;

fs::path& FolderPath() {
  static fs::path folder;
  return folder;
}

std::string HashHex(const std::vector<std::uint8_t>& bytes) {
  // FNV-1a, 64 bits: stable between builds and runs.
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool IsShelfId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

fs::path WallFile(const std::string& id) { return FolderPath() / ("wall-" + id + ".png"); }

std::vector<ShelvedPicture> ReadIndex() {
  std::vector<ShelvedPicture> list;
  if (FolderPath().empty()) return list;
  std::ifstream in(FolderPath() / kIndexFile);
  if (!in) return list;
  nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!json.is_array()) {
    engine::Log::Warning("picture: " + (FolderPath() / kIndexFile).string() + " is unreadable; the list starts empty");
    return list;
  }
  for (const nlohmann::json& item : json) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
    ShelvedPicture entry;
    entry.id = item["id"].get<std::string>();
    if (!IsShelfId(entry.id)) continue;
    if (item.contains("name") && item["name"].is_string())
      entry.name = PictureShelf::DisplayName(item["name"].get<std::string>());
    if (item.contains("stars") && item["stars"].is_number_integer())
      entry.stars = std::clamp(item["stars"].get<int>(), 0, 10);
    if (entry.name.empty()) entry.name = "picture";
    if (std::none_of(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == entry.id; }))
      list.push_back(entry);
    if (static_cast<int>(list.size()) == PictureShelf::kKeep) break;
  }
  return list;
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  if (std::string error = engine::ReplaceFile(file, bytes); !error.empty()) {
    engine::Log::Error("picture: " + error);
    return false;
  }
  return true;
}

bool WriteIndex(const std::vector<ShelvedPicture>& list) {
  nlohmann::json json = nlohmann::json::array();
  for (const ShelvedPicture& e : list) json.push_back({{"id", e.id}, {"name", e.name}, {"stars", e.stars}});
  return WriteFile(FolderPath() / kIndexFile, json.dump(1) + "\n");
}

// Removes the wall files no entry names any more.
void RemoveUnlisted(const std::vector<ShelvedPicture>& list) {
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(FolderPath(), ec)) {
    const std::string name = file.path().filename().string();
    if (name.rfind("wall-", 0) != 0 || file.path().extension() != ".png") continue;
    const std::string id = name.substr(5, name.size() - 9);
    if (std::none_of(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == id; }))
      fs::remove(file.path(), ec);
  }
}

}  // namespace

void PictureShelf::SetFolder(fs::path folder) {
  FolderPath() = std::move(folder);
  if (FolderPath().empty()) return;
  std::error_code ec;
  fs::create_directories(FolderPath(), ec);
  if (ec) {
    engine::Log::Error("picture: cannot create " + FolderPath().string() + ": " + ec.message() +
                       "; custom pictures are not kept");
    FolderPath().clear();
  }
}

const fs::path& PictureShelf::Folder() { return FolderPath(); }

std::vector<ShelvedPicture> PictureShelf::List() { return ReadIndex(); }

std::optional<ShelvedPicture> PictureShelf::Add(const std::string& name, const Picture& picture) {
  if (FolderPath().empty()) return std::nullopt;
  const std::vector<std::uint8_t> png = EncodePng(picture);
  ShelvedPicture entry{HashHex(png), DisplayName(name), 0};
  std::vector<ShelvedPicture> list = ReadIndex();
  if (auto same = std::find_if(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == entry.id; });
      same != list.end()) {
    entry.stars = same->stars;
    list.erase(same);
  }
  if (!WriteFile(WallFile(entry.id), std::string(png.begin(), png.end()))) return std::nullopt;
  list.insert(list.begin(), entry);
  if (static_cast<int>(list.size()) > kKeep) list.resize(kKeep);
  if (!WriteIndex(list)) return std::nullopt;
  RemoveUnlisted(list);
  return entry;
}

std::optional<Picture> PictureShelf::Load(const std::string& id) {
  if (FolderPath().empty() || !IsShelfId(id)) return std::nullopt;
  const fs::path file = WallFile(id);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxWallFileBytes) {
    engine::Log::Warning("picture: " + file.string() + " is missing or too large");
    return std::nullopt;
  }
  std::string error;
  std::optional<Picture> picture = Picture::Load(file, &error);
  if (!picture || picture->OpaqueCount() == 0) {
    engine::Log::Warning("picture: " + file.string() + " is unreadable" + (error.empty() ? "" : " (" + error + ")"));
    return std::nullopt;
  }
  return picture;
}

void PictureShelf::Touch(const std::string& id) {
  std::vector<ShelvedPicture> list = ReadIndex();
  auto it = std::find_if(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == id; });
  if (it == list.end() || it == list.begin()) return;
  std::rotate(list.begin(), it, it + 1);
  WriteIndex(list);
}

void PictureShelf::SetStars(const std::string& id, int stars) {
  std::vector<ShelvedPicture> list = ReadIndex();
  auto it = std::find_if(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == id; });
  if (it == list.end() || it->stars >= stars) return;
  it->stars = stars;
  WriteIndex(list);
}

std::string PictureShelf::DisplayName(const std::string& name) {
  std::string base = name;
  if (size_t slash = base.find_last_of("/\\"); slash != std::string::npos) base = base.substr(slash + 1);
  std::string clean;
  for (unsigned char c : base)
    if (c >= 0x20 && c != 0x7f) clean.push_back(static_cast<char>(c));
  if (clean.size() > kMaxNameChars) {
    // Cut on a character boundary: UTF-8 continuation bytes start with 10.
    size_t cut = kMaxNameChars;
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    clean = clean.substr(0, cut);
  }
  return clean.empty() ? "picture" : clean;
}

}  // namespace game
