/*
 * Keeps finished walls as PNG files beside a JSON index and reads the index from disk again for
 * each operation; the folder path is the only state held in memory. An id is the hash of the
 * encoded wall, so it names the file and makes equal walls share one entry. The order of the index
 * is the order of use, and what falls past kKeep is dropped. Adding writes the wall, then the
 * index, then deletes unlisted walls, so the index on disk doesn't name a wall that is yet to be
 * written. With an empty folder path the list is empty and nothing is written.
 */
#include "game/pictures/picture_shelf.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/file_write.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexFile = "pictures.json";
// DisplayName counts UTF-8 bytes against this, so a name with accented letters holds fewer
// characters.
constexpr std::size_t kMaxNameChars = 40;
// A kept wall is a small PNG; anything far larger was not written here.
constexpr std::uintmax_t kMaxWallFileBytes = 4u << 20;

fs::path& FolderPath() {
  static fs::path folder;
  return folder;
}

// Gives 16 lowercase hex digits, padded with zeros, which is the form IsShelfId accepts.
std::string HashHex(const std::vector<std::uint8_t>& bytes) {
  // FNV-1a, 64 bits: stable between builds and runs.
  std::uint64_t hash = 14695981039346656037ull;
  // The product is meant to wrap: unsigned arithmetic keeps it modulo 2^64.
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Ids read from the index or passed by callers become part of a file name, so the check keeps
// slashes and dots out of the path.
bool IsShelfId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when the byte there
// starts none (a stray continuation, an overlong form, a surrogate, a cut end).
size_t Utf8SequenceAt(const std::string& text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  // Leads without a length are continuation bytes (80 to BF), C0 and C1, which could only start
  // overlong forms, and F5 upwards, which lie beyond Unicode's last code point.
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // Some leads narrow the second byte: E0 and F0 need a higher one or the form is overlong, ED a
  // lower one to stay clear of surrogates, and F4 a lower one to stay within U+10FFFF.
  const unsigned char second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

// `text` as UTF-8, which the index's JSON needs: a byte that starts no
// well-formed sequence is most likely Latin-1 (an older system's file name),
// so it is kept as that character; C1 control bytes are dropped.
std::string AsUtf8(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    if (size_t length = Utf8SequenceAt(text, at)) {
      out.append(text, at, length);
      at += length;
      continue;
    }
    // Takes a single byte, so those after a broken lead are each tried again as a possible start.
    const unsigned char latin1 = static_cast<unsigned char>(text[at++]);
    if (latin1 < 0xA0) continue;
    // Two-byte form of a code point from A0 to FF: E9 (é) becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | latin1 >> 6));
    out.push_back(static_cast<char>(0x80 | (latin1 & 0x3F)));
  }
  return out;
}

fs::path WallFile(const std::string& id) { return FolderPath() / ("wall-" + id + ".png"); }

// Whatever the file holds, the result has valid, distinct ids, non-empty names, stars from 0 to 10
// and at most kKeep entries. Callers write this list back, so items skipped here leave the file at
// the next write.
std::vector<ShelvedPicture> ReadIndex() {
  std::vector<ShelvedPicture> list;
  if (FolderPath().empty()) return list;
  const fs::path file = FolderPath() / kIndexFile;
  std::error_code unseen;
  if (!fs::exists(file, unseen)) return list;
  // Read up to the JSON limit: a file past it is not an index.
  std::string error;
  std::optional<std::string> text = engine::ReadFileUpTo(file, engine::JsonLimits{}.maxBytes, error);
  // A failed read gives a null value, which is no array, so it ends in the same warning.
  nlohmann::json json = text ? engine::ParseLimitedJson(*text, "picture") : nlohmann::json();
  if (!json.is_array()) {
    engine::Log::Warning("picture: " + file.string() + " is unreadable; the list starts empty");
    return list;
  }
  for (const nlohmann::json& item : json) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
    ShelvedPicture entry;
    entry.id = item["id"].get<std::string>();
    if (!IsShelfId(entry.id)) continue;
    if (item.contains("name") && item["name"].is_string())
      entry.name = PictureShelf::DisplayName(item["name"].get<std::string>());
    // Clamped as a double: a whole number beyond int would wrap on the way in.
    if (item.contains("stars") && item["stars"].is_number_integer())
      entry.stars = static_cast<int>(std::clamp(item["stars"].get<double>(), 0.0, 10.0));
    // DisplayName doesn't return an empty string, so this serves entries whose name is missing or
    // not a string.
    if (entry.name.empty()) entry.name = "picture";
    // Of two entries with one id the first stays, which is the more recent.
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

// The JSON library's dump throws on text that isn't valid UTF-8, so names must have gone through
// DisplayName, as they do in Add and ReadIndex.
bool WriteIndex(const std::vector<ShelvedPicture>& list) {
  nlohmann::json json = nlohmann::json::array();
  for (const ShelvedPicture& e : list) json.push_back({{"id", e.id}, {"name", e.name}, {"stars", e.stars}});
  return WriteFile(FolderPath() / kIndexFile, json.dump(1) + "\n");
}

// Removes the wall files no entry names any more.
void RemoveUnlisted(const std::vector<ShelvedPicture>& list) {
  std::error_code ec;
  // Collected first and deleted after the walk, so the folder doesn't change under the iterator.
  std::vector<fs::path> unlisted;
  // Stepped with an error code: the range-for's step throws when the folder goes away mid-walk.
  for (fs::directory_iterator it(FolderPath(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    const std::string name = file.filename().string();
    if (name.rfind("wall-", 0) != 0 || file.extension() != ".png") continue;
    // Drops the 5 characters of "wall-" and the 4 of ".png": 25 characters leave a 16-digit id.
    // Both checks passed, so the name has at least 9 and the subtraction can't wrap.
    const std::string id = name.substr(5, name.size() - 9);
    if (std::none_of(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == id; }))
      unlisted.push_back(file);
  }
  for (const fs::path& file : unlisted) fs::remove(file, ec);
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
    // An empty path from here on means the later calls behave as if no folder had been set.
    FolderPath().clear();
  }
}

const fs::path& PictureShelf::Folder() { return FolderPath(); }

std::vector<ShelvedPicture> PictureShelf::List() { return ReadIndex(); }

// The name plays no part in the id: the same wall under another file name takes the new name and
// keeps its old stars.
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
  // If this fails, the old index and the walls it names are still in place.
  if (!WriteFile(WallFile(entry.id), std::string(png.begin(), png.end()))) return std::nullopt;
  list.insert(list.begin(), entry);
  if (static_cast<int>(list.size()) > kKeep) list.resize(kKeep);
  if (!WriteIndex(list)) return std::nullopt;
  // Runs once the new index is on disk; earlier, a failed index write could leave the old one
  // naming deleted walls.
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
  // A wall without a single opaque pixel has no bricks to play, so it counts as unreadable; the
  // error text may then be empty.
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
  // Moves one entry and keeps the order of the rest: touching C in A B C D gives C A B D.
  std::rotate(list.begin(), it, it + 1);
  WriteIndex(list);
}

// Stars only go up: an equal or lower count, or an unknown id, writes nothing.
void PictureShelf::SetStars(const std::string& id, int stars) {
  std::vector<ShelvedPicture> list = ReadIndex();
  auto it = std::find_if(list.begin(), list.end(), [&](const ShelvedPicture& e) { return e.id == id; });
  if (it == list.end() || it->stars >= stars) return;
  it->stars = stars;
  WriteIndex(list);
}

// Running it on its own result changes nothing, which matters because a name passes through here
// on opening, on adding and on each index read.
std::string PictureShelf::DisplayName(const std::string& name) {
  std::string base = name;
  if (size_t slash = base.find_last_of("/\\"); slash != std::string::npos) base = base.substr(slash + 1);
  std::string clean;
  for (unsigned char c : AsUtf8(base))
    if (c >= 0x20 && c != 0x7f) clean.push_back(static_cast<char>(c));
  if (clean.size() > kMaxNameChars) {
    // Cut on a character boundary: UTF-8 continuation bytes start with 10.
    size_t cut = kMaxNameChars;
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    // With a two-byte character in bytes 39 and 40, byte 40 is a continuation, so the cut moves
    // back to 39 and the whole character goes.
    clean = clean.substr(0, cut);
  }
  return clean.empty() ? "picture" : clean;
}

}  // namespace game
