// The executable as a player's machine runs it: --autoplay plays three
// levels headless and the store holds the result.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>

#include "support/temp_dir.h"

namespace {

struct ProcessRun {
  int code = -1;
  std::string output;
};

ProcessRun Execute(const std::string& command) {
  ProcessRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) run.output.append(buffer.data(), n);
  int status = pclose(pipe.release());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(AutoplayRun, PlaysThreeLevelsAndStoresTheProgress) {
  testsupport::TempDir dir;
  const std::string exe = BRICKMILL_BINARY;
  const std::string data = " --data-dir " + dir.path().string();
  ProcessRun play = Execute(exe + " --headless --autoplay --levels 3 --seed 1" + data);
  ASSERT_EQ(play.code, 0) << play.output.substr(play.output.size() > 4000 ? play.output.size() - 4000 : 0);
  for (int level = 1; level <= 3; ++level)
    EXPECT_NE(play.output.find("Start level " + std::to_string(level) + "\n"), std::string::npos) << level;

  ProcessRun dump = Execute(exe + " --dump-prefs" + data);
  ASSERT_EQ(dump.code, 0);
  EXPECT_NE(dump.output.find("level\tint\t3\n"), std::string::npos) << dump.output;
  size_t dollar = dump.output.find("dollar\tfloat\t");
  ASSERT_NE(dollar, std::string::npos);
  EXPECT_GT(std::stof(dump.output.substr(dollar + 13)), 0.0f);
}

}  // namespace
