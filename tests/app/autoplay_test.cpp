// The --autoplay bot playing through the real screens, as a tester runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(Autoplay, PlaysTwoLevelsThroughTheScreensAndQuits) {
  testsupport::TempDir dir;
  std::string command = BRICKMILL_BINARY;
  command.append(" --headless --seed 1 --autoplay --levels 2 --seconds 900 --data-dir ")
      .append((dir.path() / "data").string())
      .append(" 2>&1");
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto has = [&output](const char* text) { return output.find(text) != std::string::npos; };
  // The very first start goes straight into play; the second level starts from the menu's Play.
  EXPECT_TRUE(has("bot: touch the screen"));
  EXPECT_TRUE(has("bot: press Play on level 2"));
  EXPECT_TRUE(has("bot: tap Gameplay/Hud/NextButton"));
  EXPECT_TRUE(has("bot: tap LevelCompleteCanvas/LevelComplete/"));
  EXPECT_TRUE(has("bot: played 2 levels in "));
  EXPECT_FALSE(has("error: script")) << output.substr(0, 4000);
}

}  // namespace
