// The game played headless with its data folder on a small disk that fills
// up in the middle of the run and frees up again later: it keeps playing,
// says so once, and every level won is in the store at the end.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/child_process.h"
#include "support/mounted_folder.h"

namespace {

std::string Tail(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& line : lines) n += line.find(text) != std::string::npos;
  return n;
}

TEST(SmallDiskRun, ADiskThatFillsMidRunLosesNoProgress) {
  testsupport::SmallDisk disk(4 * 1024 * 1024);
  if (!disk.Ready()) GTEST_SKIP() << disk.Why();
  std::string data = disk.path().string();
  {
    // An earlier session's progress.
    std::string earlier = testsupport::RunToEnd(std::string(BRICKMILL_BINARY) +
                                                " --headless --autoplay --levels 1 --offline --seed 1 --data-dir '" +
                                                data + "'");
    ASSERT_EQ(testsupport::StoredKeys(disk.path())["level"], "1") << earlier.substr(0, 4000);
  }

  testsupport::ChildProcess game({BRICKMILL_BINARY, "--headless", "--autoplay", "--levels", "2", "--offline",
                                  "--seed", "1", "--data-dir", data});
  ASSERT_TRUE(game.Started());
  // The game is held still while the disk fills, so the fill lands between
  // two frames of its first level.
  ASSERT_FALSE(game.WaitForLine(std::regex("Start level 2"), 60).empty());
  game.Signal(SIGSTOP);
  disk.Fill();
  game.Signal(SIGCONT);
  // The second level is won on the full disk.
  ASSERT_FALSE(game.WaitForLine(std::regex("Start level 3"), 60).empty()) << "the game stopped on the full disk";
  game.Signal(SIGSTOP);
  EXPECT_EQ(CountContaining(game.Lines(), "store: commit failed"), 1) << "one line for the fault, not one a frame";
  disk.Free();
  game.Signal(SIGCONT);
  EXPECT_EQ(game.Wait(60), 0) << Tail(game.Lines());
  EXPECT_GE(CountContaining(game.Lines(), "every kept change is saved"), 1);

  auto keys = testsupport::StoredKeys(disk.path());
  EXPECT_EQ(keys["level"], "3") << "the level won while the disk was full is stored";
}

}  // namespace
