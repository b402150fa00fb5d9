#pragma once
// The key-value settings store: int, float and string slots by key.
//
// Reads are served from memory. A write is visible to every reader at once
// and reaches SQLite at the end of the frame, all of the frame's writes in one
// transaction, so a crash loses at most the current frame. Until Open() is
// called the store lives in memory only (tests, tools).
// A key holds one slot; reading it through another slot gives the default.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefSlot { Int, Float, String };

// "int", "float" or "string".
const char* PrefSlotName(PrefSlot slot);

class Prefs {
 public:
  struct Entry {
    std::string key;
    PrefSlot slot;
    std::string value;  // the value's text form
  };

  // Opens (or creates) the store file. A file that cannot be opened is moved
  // aside with an error line and a fresh store starts. Joins the end of every
  // frame (commit) once opened.
  static void Open(const std::filesystem::path& file);
  // Drops everything and starts an empty store in memory only.
  static void OpenInMemory();
  // Commits and closes the file; the store keeps serving from memory.
  static void Close();
  static bool IsOpen();
  static std::filesystem::path FilePath();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Commits the writes made since the last commit, in one transaction.
  static void Save();
  // Every key, sorted by key.
  static std::vector<Entry> All();
  // Writes not yet committed.
  static size_t PendingWrites();

  // The file was read but cannot be written (a read-only folder or disk):
  // the session plays on with its changes in memory.
  static bool IsReadOnly();
  // Commits are failing (a full disk, an I/O error). The changes wait in
  // memory and are retried after pauses that double from 0.5 s to 8 s; the
  // first commit that succeeds again writes them all. Close() always tries.
  static bool IsFailing();
  static void SetRetryPausesForTests(double firstSeconds, double maxSeconds);
};

}  // namespace engine
