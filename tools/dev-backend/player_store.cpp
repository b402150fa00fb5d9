/*
 * Stores registered players in one SQLite table and recognises a returning install by its device
 * identifier and package. Open must succeed first, as it creates the table the other calls use.
 * Register either refreshes the row it finds or inserts and names a new one in a transaction.
 * Register and Count share one connection and take the same mutex, so they never run at the same
 * time. SQL goes through Statement, which releases the prepared statement when its scope ends.
 */
#include "player_store.h"

#include <sqlite3.h>

namespace devbackend {
namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  // The -1 makes SQLite read the text up to its terminating zero. A failed prepare leaves the
  // pointer null, which is what ok() reports.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  bool ok() const { return statement_ != nullptr; }
  sqlite3_stmt* get() { return statement_; }

  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the string need not
  // outlive the call.
  void Bind(int index, const std::string& text) {
    sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // An empty optional is stored as SQL NULL, which stays distinct from an empty text.
  void Bind(int index, const std::optional<std::string>& text) {
    if (text) Bind(index, *text);
    else sqlite3_bind_null(statement_, index);
  }
  void Bind(int index, int64_t number) { sqlite3_bind_int64(statement_, index, number); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Columns count from 0, unlike bound parameters. The text is copied because SQLite's pointer ends
// with the next step or with finalizing; NULL becomes an empty string.
std::string Column(sqlite3_stmt* statement, int index) {
  const unsigned char* text = sqlite3_column_text(statement, index);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

PlayerStore::~PlayerStore() {
  if (db_) sqlite3_close(db_);
}

bool PlayerStore::Open(const std::string& path, std::string& error) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // A failed open normally still leaves a handle, which carries the message and is closed by the
    // destructor. It is null only when SQLite could not allocate it.
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  // IF NOT EXISTS keeps the players when an existing file is reopened. The index serves the lookup
  // in Register and is not unique, because devices without an identifier may share "n/a".
  // AUTOINCREMENT means an id is not given out twice.
  const char* schema =
      "CREATE TABLE IF NOT EXISTS players ("
      "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
      "  device_identifier TEXT NOT NULL,"
      "  advertising_id TEXT,"
      "  name TEXT NOT NULL,"
      "  device_model TEXT, device_name TEXT, os TEXT, cpu_count INTEGER, memory_mb INTEGER,"
      "  language TEXT, afid TEXT, package TEXT,"
      "  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
      "  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
      "CREATE INDEX IF NOT EXISTS players_by_device ON players(device_identifier, package);";
  char* message = nullptr;
  if (sqlite3_exec(db_, schema, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : "cannot create the players table";
    // SQLite allocated the message, so it is freed here, after `error` has its copy.
    sqlite3_free(message);
    return false;
  }
  return true;
}

std::optional<Player> PlayerStore::Register(const Registration& r, std::string& error) {
  // Held for the whole call, so two requests from one new device cannot both miss the lookup and
  // insert. It also keeps the last inserted row id, which belongs to the connection, from being
  // another caller's.
  std::lock_guard lock(mutex_);
  // A device without an identifier ("n/a") cannot be recognised again.
  bool identifiable = !r.deviceIdentifier.empty() && r.deviceIdentifier != "n/a";
  if (identifiable) {
    Statement find(db_, "SELECT id, name FROM players WHERE device_identifier = ? AND package = ? ORDER BY id LIMIT 1");
    find.Bind(1, r.deviceIdentifier);
    find.Bind(2, r.package);
    if (find.ok() && sqlite3_step(find.get()) == SQLITE_ROW) {
      // The stored name is returned and the update leaves it alone: a device saved as "Player1"
      // that now sends "Ann" still gets "Player1".
      Player player{sqlite3_column_int64(find.get(), 0), r.deviceIdentifier, Column(find.get(), 1)};
      Statement update(db_,
                       "UPDATE players SET advertising_id = ?, device_model = ?, device_name = ?, os = ?,"
                       " cpu_count = ?, memory_mb = ?, language = ?, afid = ?, updated_at = CURRENT_TIMESTAMP"
                       " WHERE id = ?");
      update.Bind(1, r.advertisingId);
      update.Bind(2, r.deviceModel);
      update.Bind(3, r.deviceName);
      update.Bind(4, r.operatingSystem);
      update.Bind(5, r.cpuCount);
      update.Bind(6, r.memoryMB);
      update.Bind(7, r.language);
      update.Bind(8, r.afid);
      update.Bind(9, player.id);
      if (!update.ok() || sqlite3_step(update.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return std::nullopt;
      }
      return player;
    }
  }

  // The player's default name needs its id: insert and name it in one transaction.
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  // The message is read before ROLLBACK, since that call replaces the connection's last error.
  auto fail = [&] {
    error = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::nullopt;
  };
  Statement insert(db_,
                   "INSERT INTO players (device_identifier, advertising_id, name, device_model, device_name, os,"
                   " cpu_count, memory_mb, language, afid, package) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, r.deviceIdentifier);
  insert.Bind(2, r.advertisingId);
  insert.Bind(3, r.deviceModel);
  insert.Bind(4, r.deviceName);
  insert.Bind(5, r.operatingSystem);
  insert.Bind(6, r.cpuCount);
  insert.Bind(7, r.memoryMB);
  insert.Bind(8, r.language);
  insert.Bind(9, r.afid);
  insert.Bind(10, r.package);
  if (!insert.ok() || sqlite3_step(insert.get()) != SQLITE_DONE) return fail();
  Player player{sqlite3_last_insert_rowid(db_), r.deviceIdentifier, ""};
  // An empty name counts as none, so id 7 without a name becomes "Player7".
  player.name = r.name && !r.name->empty() ? *r.name : "Player" + std::to_string(player.id);
  Statement name(db_, "UPDATE players SET name = ? WHERE id = ?");
  name.Bind(1, player.name);
  name.Bind(2, player.id);
  if (!name.ok() || sqlite3_step(name.get()) != SQLITE_DONE) return fail();
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return player;
}

// A failed query also gives 0.
int64_t PlayerStore::Count() {
  std::lock_guard lock(mutex_);
  Statement count(db_, "SELECT COUNT(*) FROM players");
  if (!count.ok() || sqlite3_step(count.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(count.get(), 0);
}

}  // namespace devbackend
