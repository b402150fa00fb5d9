#include "engine/platform/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/platform/store_backing.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The latest change to a key. A newer one replaces it, so setting a key ten times in a frame
// writes one row.
struct PendingWrite {
  std::optional<Value> value;  // nothing: delete
};

struct Store {
  std::map<std::string, Value, std::less<>> values;
  // Keys changed since the last commit; "" with no value means "delete all".
  std::map<std::string, PendingWrite, std::less<>> pending;
  bool deleteAll = false;
  sqlite3* db = nullptr;
  std::filesystem::path file;
  bool hooked = false;
  // The file was read but cannot be written: changes live in memory.
  bool readOnly = false;
  // Commits failing (a full disk, an I/O error): retried with growing pauses
  // while the changes wait in memory.
  bool failing = false;
  std::chrono::steady_clock::time_point nextAttempt;
  double retrySeconds = 0;
  double firstRetrySeconds = 0.5;
  double maxRetrySeconds = 8.0;
};

Store& S() {
  static Store store;
  return store;
}

// Relies on the variant's alternatives and PrefSlot having the same order. The index is also what
// the slot column stores (0 int, 1 float, 2 string), so reordering either would misread existing
// files.
PrefSlot SlotOf(const Value& v) { return static_cast<PrefSlot>(v.index()); }

std::string TextOf(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    std::ostringstream out;
    // Nine significant digits are enough to get the same float back; 0.1f prints as 0.100000001.
    out.precision(9);
    out << *f;
    return out.str();
  }
  return std::get<std::string>(v);
}

// Runs a statement while opening; the error code when it fails (the caller
// logs what it does about it).
int OpenStep(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A float row's value as the store holds it. A damaged or edited file can
// hold a double beyond any float, whose conversion is undefined: held to the
// float range instead.
float StoredFloat(sqlite3_stmt* stmt, std::string_view key) {
  double value = sqlite3_column_double(stmt, 2);
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isfinite(value) && std::fabs(value) > kMax) {
    Log::Warning("store: " + std::string(key) + " holds a float out of range; read as the largest float");
    value = std::copysign(kMax, value);
  }
  return static_cast<float>(value);
}

// Opens the file and reads every row. SQLITE_OK, or the error that kept the
// file from being used.
int TryOpen(const std::filesystem::path& file, sqlite3** out, std::map<std::string, Value, std::less<>>& values) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return rc;
  }
  sqlite3_busy_timeout(db, 2000);
  // WAL with NORMAL sync: a killed process never corrupts the file and
  // committed frames survive it.
  for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, slot INTEGER NOT NULL, value);"}) {
    if ((rc = OpenStep(db, sql)) != SQLITE_OK) {
      sqlite3_close(db);
      return rc;
    }
  }
  sqlite3_stmt* stmt = nullptr;
  if ((rc = sqlite3_prepare_v2(db, "SELECT key, slot, value FROM prefs;", -1, &stmt, nullptr)) != SQLITE_OK) {
    sqlite3_close(db);
    return rc;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(stmt, 0);
    if (!keyText) continue;  // a row without a key was not written by us
    std::string key(reinterpret_cast<const char*>(keyText));
    int slot = sqlite3_column_int(stmt, 1);
    switch (slot) {
      case 0: values[key] = sqlite3_column_int(stmt, 2); break;
      case 1: values[key] = StoredFloat(stmt, key); break;
      default: {
        const unsigned char* text = sqlite3_column_text(stmt, 2);
        values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    sqlite3_close(db);
    values.clear();
    return rc;
  }
  *out = db;
  return SQLITE_OK;
}

// Reads every row of a file that cannot be opened for writing (a read-only
// folder or disk). `openError` is why it could not: a file another process
// holds locked is only read through its locks. SQLITE_OK when the rows were read.
int ReadOnlyRead(const std::filesystem::path& file, int openError,
                 std::map<std::string, Value, std::less<>>& values) {
  int primary = openError & 0xFF;
  bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  int rc = SQLITE_CANTOPEN;
  // A plain read-only open sees committed frames still in the write-ahead
  // log; where even that needs a write (no -shm file can be made), the file
  // is read as it stands.
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    if (locked && mode[1] == 'i') break;
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2((uri + mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, slot, value FROM prefs;", -1, &stmt, nullptr);
    std::map<std::string, Value, std::less<>> read;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      const unsigned char* keyText = sqlite3_column_text(stmt, 0);
      if (!keyText) continue;
      std::string key(reinterpret_cast<const char*>(keyText));
      switch (sqlite3_column_int(stmt, 1)) {
        case 0: read[key] = sqlite3_column_int(stmt, 2); break;
        case 1: read[key] = StoredFloat(stmt, key); break;
        default: {
          const unsigned char* text = sqlite3_column_text(stmt, 2);
          read[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
      }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc == SQLITE_DONE) {
      values = std::move(read);
      return SQLITE_OK;
    }
  }
  return rc;
}

// Errors that mean the file's content is not a store; others (busy, locked,
// no access) leave the file alone.
bool Unreadable(int rc) {
  // Extended result codes keep the primary code in the low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
  int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void Write(std::string_view key, Value value) {
  auto& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  // The value is moved only here, after the copy into the readable map.
  s.pending[std::string(key)] = PendingWrite{std::move(value)};
}

std::string Commit(sqlite3* db, const std::map<std::string, PendingWrite, std::less<>>& pending, bool deleteAll);

}  // namespace

const char* PrefSlotName(PrefSlot slot) {
  switch (slot) {
    case PrefSlot::Int: return "int";
    case PrefSlot::Float: return "float";
    case PrefSlot::String: return "string";
  }
  return "int";
}

void Prefs::Open(const std::filesystem::path& file) {
  Close();
  auto& s = S();
  s.values.clear();
  s.pending.clear();
  s.deleteAll = false;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  sqlite3* db = nullptr;
  int rc = TryOpen(file, &db, s.values);
  if (Unreadable(rc)) {
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    std::filesystem::path aside = file;
    aside += ".unreadable-" + std::to_string(stamp);
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = file;
      side += suffix;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      std::filesystem::rename(side, sideAside, ec);
    }
    Log::Error("store: moved unreadable " + file.filename().string() + " aside to " + aside.filename().string() +
               "; starting a fresh store");
    s.values.clear();
    rc = TryOpen(file, &db, s.values);
  }
  s.readOnly = false;
  s.failing = false;
  s.retrySeconds = 0;
  if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
    // Opened, but only for reading (a read-only mount): the rows are in.
    sqlite3_close(db);
    db = nullptr;
    s.readOnly = true;
    Log::Error("store: " + file.string() + " cannot be written (read-only); read " + std::to_string(s.values.size()) +
               " keys, changes are kept in memory only");
  } else if (rc != SQLITE_OK) {
    s.values.clear();
    db = nullptr;
    std::error_code exists;
    if (!Unreadable(rc) && std::filesystem::exists(file, exists) && ReadOnlyRead(file, rc, s.values) == SQLITE_OK) {
      s.readOnly = true;
      Log::Error("store: " + file.string() + " cannot be written (" + sqlite3_errstr(rc) + "); read " +
                 std::to_string(s.values.size()) + " keys, changes are kept in memory only");
    } else {
      Log::Error("store: cannot open " + file.string() + " (" + sqlite3_errstr(rc) +
                 "); keeping values in memory only");
    }
  }
  s.db = db;
  s.file = file;
  if (!s.hooked) {
    s.hooked = true;
    MainLoop::AddHook(LoopPhase::EndOfFrame, [] { Prefs::Save(); });
  }
}

void Prefs::OpenInMemory() {
  Close();
  auto& s = S();
  s.values.clear();
  s.pending.clear();
  s.deleteAll = false;
  s.file.clear();
}

void Prefs::Close() {
  auto& s = S();
  if (!s.db) return;
  // One last try, whatever the pause between retries says.
  s.nextAttempt = {};
  Save();
  sqlite3_close(s.db);
  s.db = nullptr;
}

bool Prefs::IsOpen() { return S().db != nullptr; }
std::filesystem::path Prefs::FilePath() { return S().file; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  // A key stored under another slot gives the default, with no conversion: GetInt on a stored 2.0f
  // returns defaultValue.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Write(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Write(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }
bool Prefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

void Prefs::DeleteKey(std::string_view key) {
  auto& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  // An empty PendingWrite replaces any unsaved value of the key, so set followed by delete ends as
  // a delete.
  s.pending[std::string(key)] = PendingWrite{};
}

void Prefs::DeleteAll() {
  auto& s = S();
  s.values.clear();
  // Earlier changes are pointless once the table is to be emptied, and replaying them would bring
  // deleted keys back.
  s.pending.clear();
  s.deleteAll = true;
}

void Prefs::Save() {
  auto& s = S();
  if (!s.db) {
    s.pending.clear();
    s.deleteAll = false;
    return;
  }
  if (s.pending.empty() && !s.deleteAll) return;
  auto now = std::chrono::steady_clock::now();
  if (s.failing && now < s.nextAttempt) return;
  if (std::string error = Commit(s.db, s.pending, s.deleteAll); !error.empty()) {
    // Everything waits in memory; the next attempt comes after a pause that
    // doubles up to a limit, and only the first failure is logged.
    s.retrySeconds = s.failing ? std::min(s.retrySeconds * 2, s.maxRetrySeconds) : s.firstRetrySeconds;
    s.nextAttempt = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(s.retrySeconds));
    if (!s.failing)
      Log::Error("store: commit failed: " + error + "; keeping changes to " + s.file.filename().string() +
                 " in memory and retrying");
    s.failing = true;
    return;
  }
  if (s.failing) Log::Warning("store: writing " + s.file.filename().string() + " again; every kept change is saved");
  s.failing = false;
  s.retrySeconds = 0;
  s.pending.clear();
  s.deleteAll = false;
  StoreBacking::Committed();
}

bool Prefs::IsReadOnly() { return S().readOnly; }
bool Prefs::IsFailing() { return S().failing; }

void Prefs::SetRetryPausesForTests(double firstSeconds, double maxSeconds) {
  S().firstRetrySeconds = firstSeconds;
  S().maxRetrySeconds = maxSeconds;
}

namespace {

// Writes `pending` (after deleting every row when `deleteAll`) in one
// transaction. The error when it did not commit (the file is then as it
// was), or an empty text.
std::string Commit(sqlite3* db, const std::map<std::string, PendingWrite, std::less<>>& pending, bool deleteAll) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  bool ok = true;
  if (deleteAll) ok = sqlite3_exec(db, "DELETE FROM prefs;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, slot, value) VALUES (?, ?, ?);", -1,
                                &upsert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?;", -1, &remove, nullptr) == SQLITE_OK;
  for (auto& [key, write] : pending) {
    if (!ok) break;
    sqlite3_stmt* stmt = write.value ? upsert : remove;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (write.value) {
      const Value& v = *write.value;
      sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()));
      if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(stmt, 3, *i);
      else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(stmt, 3, *f);
      else {
        auto& text = std::get<std::string>(v);
        sqlite3_bind_text(stmt, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  if (ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  std::string error = sqlite3_errmsg(db);
  // A full disk or an I/O error may have rolled the transaction back already.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
  return error;
}

}  // namespace

std::vector<Prefs::Entry> Prefs::All() {
  std::vector<Entry> out;
  for (auto& [key, value] : S().values) out.push_back({key, SlotOf(value), TextOf(value)});
  return out;
}

size_t Prefs::PendingWrites() { return S().pending.size(); }

}  // namespace engine
