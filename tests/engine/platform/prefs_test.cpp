/*
 * Exercises a typed key-value store kept in an SQLite file, from plain reads and writes to files
 * that are damaged, locked, read-only, on a full disk or left by a killed process. Writes collect
 * in memory and reach the file at Save or Close; when the file cannot take them, the session goes
 * on from memory. The store is static, so tests switch it between a file and memory, and go
 * through memory before reopening a file so that what they read back must come from disk.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "support/mounted_folder.h"

using engine::Prefs;
using engine::PrefSlot;
namespace fs = std::filesystem;

namespace {

// A store file in a fresh temporary folder.
class PrefsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test runs side by side out of each other's folders;
    // clearing the folder first removes what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() /
           ("brickmill-prefs-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override {
    // The store leaves the file before its folder is deleted, and the next test finds an in-memory
    // store.
    Prefs::OpenInMemory();
    fs::remove_all(dir_);
  }
  // Closing writes what is still pending. The empty in-memory store in between drops the old
  // values, so a later read cannot be answered from them.
  void Reopen() {
    Prefs::Close();
    Prefs::OpenInMemory();
    Prefs::Open(file_);
  }

  fs::path dir_;
  fs::path file_;
};

// Used only to print the captured lines when the count of log messages is wrong.
std::vector<std::string> Texts(const engine::LogCapture& log) {
  std::vector<std::string> texts;
  for (auto& line : log.Lines()) texts.push_back(line.text);
  return texts;
}

// Gives each frame its own keys: frame 3 with "int" becomes "frame3_int".
std::string FrameKey(int frame, const char* what) { return "frame" + std::to_string(frame) + "_" + what; }

// Writes frames into the store until killed: each frame sets an int, a float
// and a string of its own and the shared "last_frame", commits, then tells
// the parent its number.
[[noreturn]] void WriteFramesForever(const fs::path& file, int reportFd) {
  engine::Log::SetConsoleEnabled(false);
  Prefs::Open(file);
  for (int frame = 1;; ++frame) {
    Prefs::SetInt(FrameKey(frame, "int"), frame);
    Prefs::SetFloat(FrameKey(frame, "float"), frame * 0.5f);
    Prefs::SetString(FrameKey(frame, "string"), "frame " + std::to_string(frame));
    Prefs::SetInt("last_frame", frame);
    // Derived from the frame number, so a reader can tell whether this shared key and "last_frame"
    // come from the same commit: frame 10 stores "300".
    Prefs::SetString("money", std::to_string(frame * 30));
    // The commit must come before the report below. A number the parent has read then stands for a
    // frame that is already in the file.
    Prefs::Save();
    // A failed or short write means the parent is gone or the pipe broken. _exit leaves without
    // running the test program's exit handlers in this forked copy.
    if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(3);
  }
}

}  // namespace

TEST(Prefs, KeyReadThroughAnotherSlotGivesTheDefault) {
  Prefs::OpenInMemory();
  Prefs::SetInt("coins", 5);
  Prefs::SetFloat("volume", 0.25f);
  Prefs::SetString("name", "saw");
  EXPECT_EQ(Prefs::GetInt("coins", -1), 5);
  // Numbers are not converted between slots: an int read as a float gives the caller's default,
  // not 5.0.
  EXPECT_EQ(Prefs::GetFloat("coins", 9.5f), 9.5f);
  EXPECT_EQ(Prefs::GetString("coins", "none"), "none");
  EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
  EXPECT_EQ(Prefs::GetInt("name", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("absent", 1.5f), 1.5f);
  // Writing another slot replaces the value.
  Prefs::SetString("coins", "five");
  EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
  EXPECT_EQ(Prefs::GetString("coins"), "five");
}

// The keys are set in the order b, c, a, so the sorted result cannot come from the order of
// insertion.
TEST(Prefs, AllListsEveryKeySortedWithItsSlotAndText) {
  Prefs::OpenInMemory();
  Prefs::SetString("b", "x");
  Prefs::SetInt("c", 3);
  Prefs::SetFloat("a", 0.5f);
  auto all = Prefs::All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_EQ(all[0].slot, PrefSlot::Float);
  EXPECT_EQ(all[0].value, "0.5");
  EXPECT_EQ(all[1].key, "b");
  EXPECT_EQ(all[1].slot, PrefSlot::String);
  EXPECT_EQ(all[2].key, "c");
  EXPECT_EQ(all[2].value, "3");
}

TEST_F(PrefsFileTest, ValuesSurviveCloseAndOpen) {
  Prefs::Open(file_);
  Prefs::SetInt("level", 12);
  Prefs::SetFloat("volume", 0.75f);
  // Quotes, a semicolon and SQL words must come back unchanged, which fails if the value is pasted
  // into a statement as text.
  Prefs::SetString("name", "brick \"wall\" ' ; DROP TABLE prefs;");
  Prefs::SetInt("min", INT32_MIN);
  // There is no Save before this, so the four values reach the file only because closing writes
  // the pending changes.
  Reopen();
  EXPECT_EQ(Prefs::GetInt("level"), 12);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(Prefs::GetString("name"), "brick \"wall\" ' ; DROP TABLE prefs;");
  EXPECT_EQ(Prefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(Prefs::All().size(), 4u);
}

TEST_F(PrefsFileTest, AFloatRowBeyondTheFloatRangeIsHeldToIt) {
  Prefs::Open(file_);
  Prefs::SetFloat("volume", 0.5f);
  Prefs::SetFloat("far", 1.0f);
  Prefs::SetFloat("near", 1.0f);
  // The store lets go of the file before a second SQLite connection edits its rows behind its
  // back.
  Prefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 1e300 WHERE key = 'far';"
                             "UPDATE prefs SET value = -1e300 WHERE key = 'near';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  engine::LogCapture log;
  Prefs::Open(file_);
  // SQLite keeps reals as doubles, so 1e300 fits the row but not a float, whose largest value is
  // about 3.4e38. The store clamps to the nearest end of the range and keeps the sign, while
  // "volume" beside it is untouched.
  EXPECT_EQ(Prefs::GetFloat("far"), std::numeric_limits<float>::max());
  EXPECT_EQ(Prefs::GetFloat("near"), -std::numeric_limits<float>::max());
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(log.Count("store: far holds a float out of range"), 1);
}

TEST_F(PrefsFileTest, DeleteKeyAndDeleteAllReachTheFile) {
  Prefs::Open(file_);
  Prefs::SetInt("keep", 1);
  Prefs::SetInt("drop", 2);
  // Both keys are committed first, so the delete has to remove a row from the file and not just
  // cancel a pending write.
  Prefs::Save();
  Prefs::DeleteKey("drop");
  EXPECT_FALSE(Prefs::HasKey("drop"));
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("keep"));
  EXPECT_FALSE(Prefs::HasKey("drop"));

  Prefs::DeleteAll();
  // Written after DeleteAll and before any Save: the two must reach the file in that order, or the
  // new key would be wiped with the old ones.
  Prefs::SetInt("after", 3);
  EXPECT_FALSE(Prefs::HasKey("keep"));
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("keep"));
  EXPECT_EQ(Prefs::GetInt("after"), 3);
}

TEST_F(PrefsFileTest, WritesOfAFrameReachTheFileOnlyAtSave) {
  Prefs::Open(file_);
  Prefs::SetInt("a", 1);
  Prefs::SetInt("a", 2);
  Prefs::SetInt("b", 3);
  // Pending writes are counted by key, not by call: the second value of "a" replaces the first,
  // leaving "a" and "b".
  EXPECT_EQ(Prefs::PendingWrites(), 2u);
  Prefs::Save();
  EXPECT_EQ(Prefs::PendingWrites(), 0u);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsFileTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream garbage(file_, std::ios::binary);
    // A fixed pattern of bytes from 0 to 250. The first is 7 and the second 138, so the file
    // cannot pass for an SQLite database, which begins with the text "SQLite format 3".
    for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>((i * 131 + 7) % 251));
  }
  engine::LogCapture log;
  Prefs::Open(file_);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "store: moved unreadable prefs.sqlite aside"));
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_TRUE(Prefs::All().empty());
  Prefs::SetInt("fresh", 1);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("fresh"), 1);

  int asideFiles = 0;
  for (auto& entry : fs::directory_iterator(dir_)) {
    // rfind with position 0 matches only at the start of the name. The full 4096 bytes show that
    // the bad file was renamed whole, not truncated or rewritten.
    if (entry.path().filename().string().rfind("prefs.sqlite.unreadable-", 0) == 0) {
      ++asideFiles;
      EXPECT_EQ(fs::file_size(entry.path()), 4096u);
    }
  }
  EXPECT_EQ(asideFiles, 1);
}

TEST_F(PrefsFileTest, AStoreLockedByAnotherProcessIsLeftAloneAndTheSessionRunsInMemory) {
  Prefs::Open(file_);
  Prefs::SetInt("progress", 41);
  Prefs::Close();
  Prefs::OpenInMemory();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // The open exclusive transaction makes the file busy but not damaged. Its update to 42 stays
  // uncommitted while the store tries to open the file.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "UPDATE prefs SET value = 42 WHERE key = 'progress';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  engine::LogCapture log;
  Prefs::Open(file_);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "store: cannot open"));
  EXPECT_FALSE(log.Contains("moved unreadable"));
  // The store counts as not open, yet setting and saving below must still work; those changes live
  // in memory for this session.
  EXPECT_FALSE(Prefs::IsOpen());
  Prefs::SetInt("session", 1);
  Prefs::Save();
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  Prefs::OpenInMemory();
  Prefs::Open(file_);
  // 42 is the other connection's value, committed after the failed open. Finding 41 or the default
  // here would mean the store had replaced or overwritten a file that was merely in use.
  EXPECT_EQ(Prefs::GetInt("progress"), 42);
  for (auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
}

TEST_F(PrefsFileTest, EveryCompletedFrameSurvivesAKilledProcess) {
  // The pipe carries the number of each committed frame from child to parent. Each side closes the
  // end it does not use; the parent must close the write end, or its last read loop would wait
  // forever instead of seeing the end of the data.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    WriteFramesForever(file_, fds[1]);
  }
  ::close(fds[1]);

  // Let it run a few hundred frames, then kill it in the middle of one.
  int frame = 0;
  int lastReported = 0;
  while (lastReported < 300 && ::read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Makes sure the child died from the signal, and did not leave by itself through the exit in its
  // write loop.
  ASSERT_TRUE(WIFSIGNALED(status));
  while (::read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
  ::close(fds[0]);
  // Reports still in the pipe after the kill were read as well, so this is the last frame the
  // child managed to announce.
  ASSERT_GE(lastReported, 300);

  engine::LogCapture log;
  Prefs::OpenInMemory();
  Prefs::Open(file_);
  EXPECT_FALSE(log.Contains("unreadable"));
  int lastFrame = Prefs::GetInt("last_frame");
  // At most one frame may have committed after its report was cut short.
  EXPECT_GE(lastFrame, lastReported);
  // The child may die between its commit and its report: with 300 reported, the file may hold 300
  // or 301.
  EXPECT_LE(lastFrame, lastReported + 1);
  EXPECT_EQ(Prefs::GetString("money"), std::to_string(lastFrame * 30));
  for (int f = 1; f <= lastFrame; ++f) {
    ASSERT_EQ(Prefs::GetInt(FrameKey(f, "int"), -1), f) << "frame " << f;
    ASSERT_EQ(Prefs::GetFloat(FrameKey(f, "float"), -1), f * 0.5f) << "frame " << f;
    ASSERT_EQ(Prefs::GetString(FrameKey(f, "string")), "frame " + std::to_string(f)) << "frame " << f;
  }
  // The frame in flight is all or nothing.
  EXPECT_FALSE(Prefs::HasKey(FrameKey(lastFrame + 1, "int")));
  EXPECT_FALSE(Prefs::HasKey(FrameKey(lastFrame + 1, "string")));
  // And the file takes new writes.
  Prefs::SetInt("after_crash", 1);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("after_crash"), 1);
}

TEST(PrefsOnAFullDisk, KeepsChangesInMemoryLogsOnceAndWritesThemAllWhenSpaceReturns) {
  // Small enough to fill quickly, yet with room for the 200 KiB value once the space is freed.
  testsupport::SmallDisk disk(512 * 1024);
  if (!disk.Ready()) GTEST_SKIP() << disk.Why();
  fs::path file = disk.path() / "prefs.sqlite";
  Prefs::OpenInMemory();
  Prefs::Open(file);
  // Committed while there is still space, so the failure below comes from a later commit and not
  // from creating the store.
  Prefs::SetInt("level", 3);
  Prefs::Save();

  // Retries without pauses, so that every frame below tries again.
  Prefs::SetRetryPausesForTests(0, 0);
  disk.Fill();
  engine::LogCapture log;
  // A frame's worth of progress that needs fresh pages.
  Prefs::SetInt("level", 4);
  Prefs::SetString("big", std::string(200 * 1024, 'b'));
  Prefs::Save();
  ASSERT_TRUE(Prefs::IsFailing()) << "the filled disk took the commit";
  // Failed retries say nothing new.
  for (int frame = 0; frame < 200; ++frame) {
    Prefs::SetInt("frame", frame);
    Prefs::Save();
  }
  // The first failed commit and the 200 retries after it leave one message between them, so a full
  // disk does not flood the log.
  EXPECT_EQ(log.Count("store: commit failed"), 1);
  EXPECT_FALSE(log.Contains("ROLLBACK")) << "no rollback of a transaction SQLite already ended";
  EXPECT_EQ(Prefs::GetInt("level"), 4) << "the game reads its own changes meanwhile";
  EXPECT_TRUE(Prefs::IsFailing());

  disk.Free();
  Prefs::Save();
  EXPECT_FALSE(Prefs::IsFailing());
  EXPECT_TRUE(log.Contains("every kept change is saved"));
  EXPECT_EQ(Prefs::PendingWrites(), 0u);
  Prefs::Close();
  Prefs::OpenInMemory();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("level"), 4);
  // The loop wrote 0 to 199 under one key, and the last value is the one kept.
  EXPECT_EQ(Prefs::GetInt("frame"), 199);
  EXPECT_EQ(Prefs::GetString("big").size(), 200u * 1024);
  Prefs::Close();
  // The pauses are static as well; without this the zero pauses would carry over into later tests.
  Prefs::SetRetryPausesForTests(0.5, 8.0);
  Prefs::OpenInMemory();
}

TEST(PrefsOnAFullDisk, PausesBetweenRetriesGrowAndCloseStillTries) {
  testsupport::SmallDisk disk(256 * 1024);
  if (!disk.Ready()) GTEST_SKIP() << disk.Why();
  fs::path file = disk.path() / "prefs.sqlite";
  Prefs::OpenInMemory();
  Prefs::Open(file);
  Prefs::SetInt("coins", 1);
  Prefs::Save();
  disk.Fill();
  // Set before the commit that fails, so that the wait started by that failure is already a
  // minute, far longer than the test runs.
  Prefs::SetRetryPausesForTests(60, 60);
  Prefs::SetString("big", std::string(100 * 1024, 'c'));
  Prefs::Save();
  ASSERT_TRUE(Prefs::IsFailing());
  disk.Free();
  // Within the pause nothing is tried, even with space back.
  Prefs::Save();
  EXPECT_TRUE(Prefs::IsFailing());
  // Quitting tries once more and saves everything.
  Prefs::Close();
  // Close ignores the remaining pause, since no later frame would be there to retry.
  EXPECT_FALSE(Prefs::IsFailing());
  Prefs::OpenInMemory();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetString("big").size(), 100u * 1024);
  Prefs::Close();
  Prefs::SetRetryPausesForTests(0.5, 8.0);
  Prefs::OpenInMemory();
}

// A store the game cannot write (a read-only folder or disk) is read as it
// stands, including frames a killed process left in the write-ahead log;
// the session keeps its changes in memory and says so once.
TEST_F(PrefsFileTest, AReadOnlyStoreIsReadAndTheSessionPlaysOnInMemory) {
  struct Case {
    const char* name;
    bool killed;  // the last writer died with frames in the log
  };
  for (Case c : {Case{"closed cleanly", false}, Case{"left by a killed process", true}}) {
    // Each case starts from an empty folder, so a log file from one cannot help the other.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.killed) {
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The child uses its own copy of the store after the fork, so the parent's stays as it was
        // and has to read everything from disk.
        engine::Log::SetConsoleEnabled(false);
        Prefs::Open(file_);
        Prefs::SetInt("level", 7);
        Prefs::SetString("skin", "gold");
        Prefs::Save();
        ::_exit(0);  // no close: the frames stay in the log
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      // SQLite removes the write-ahead log when the last connection closes cleanly. Its presence
      // proves that this case really tests unmerged frames.
      ASSERT_TRUE(fs::exists(fs::path(file_.string() + "-wal"))) << c.name;
    } else {
      Prefs::Open(file_);
      Prefs::SetInt("level", 7);
      Prefs::SetString("skin", "gold");
      Prefs::Close();
    }
    Prefs::OpenInMemory();
    {
      // The folder is read-only for this block alone; the reopening after it expects to be able to
      // write again.
      testsupport::ReadOnlyFolder readOnly(dir_);
      if (!readOnly.Ready()) GTEST_SKIP() << readOnly.Why();
      engine::LogCapture log;
      Prefs::Open(file_);
      EXPECT_EQ(Prefs::GetInt("level"), 7) << c.name;
      EXPECT_EQ(Prefs::GetString("skin"), "gold") << c.name;
      EXPECT_TRUE(Prefs::IsReadOnly()) << c.name;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be written")) << c.name;
      Prefs::SetInt("level", 8);
      for (int frame = 0; frame < 10; ++frame) Prefs::Save();
      EXPECT_EQ(Prefs::GetInt("level"), 8) << c.name;
      // Opening read-only logs the one line; neither the changed value nor the ten saves add
      // another.
      EXPECT_EQ(log.Count("store:"), 1) << c.name << ": " << testing::PrintToString(Texts(log));
      // Closed while the folder still refuses writes, so the pending 8 has no chance to reach the
      // file.
      Prefs::Close();
      Prefs::OpenInMemory();
    }
    // Nothing on disk was lost or moved aside.
    Prefs::Open(file_);
    // The 7 from before is back: the session's 8 existed only in memory.
    EXPECT_EQ(Prefs::GetInt("level"), 7) << c.name;
    EXPECT_FALSE(Prefs::IsReadOnly());
    for (auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << c.name;
    Prefs::Close();
    Prefs::OpenInMemory();
  }
}
