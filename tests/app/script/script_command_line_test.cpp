// The brickmill executable run with --script, as ctest and a tester run it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// exitCode stays -1 when the pipe can't be opened, and is -1 too when the program ends without a
// normal exit, so neither passes for a 0 or 1.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// The script is saved as test.script, the name the tests look for in front of the line numbers.
// `extra` goes to the shell unquoted, so one string can carry several options.
ProgramRun RunBrickmill(const testsupport::TempDir& dir, const std::string& script, const std::string& extra = "") {
  std::filesystem::path file = dir.Write("test.script", script);
  std::string command = BRICKMILL_BINARY;
  command.append(" --headless --seed 1 --data-dir ")
      .append((dir.path() / "data").string())
      .append(" --script ")
      .append(file.string())
      .append(" ")
      .append(extra)
      .append(" 2>&1");
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  // The loop above reads to the end of the output first, so the program can't stall on a full
  // pipe. pclose then waits for it and gives a wait status, from which the exit code has to be
  // unpacked.
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ScriptCommandLine, AMissingObjectFailsWithItsNameAndExitCodeOne) {
  testsupport::TempDir dir;
  ProgramRun run = RunBrickmill(dir, "wait 0.1\ntap NoSuchButton\nquit\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("test.script:2: failed: tap NoSuchButton: no object named \"NoSuchButton\""),
            std::string::npos)
      << run.output;
}

TEST(ScriptCommandLine, AMalformedScriptDoesNotRunAndExitsWithOne) {
  testsupport::TempDir dir;
  ProgramRun run = RunBrickmill(dir, "wait 0.1\nwiat 2\ndrag 0 0 1\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("test.script:2: unknown step 'wiat'"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("test.script:3: usage: drag"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("script: 1: wait 0.1"), std::string::npos) << run.output;
}

TEST(ScriptCommandLine, APassingScriptExitsWithZeroAndSeesThePrefsOfTheCommandLine) {
  testsupport::TempDir dir;
  // The condition after quit names an object that isn't expected to exist, so exit code 0 also
  // shows that quit ends the script before that line.
  ProgramRun run = RunBrickmill(dir, "expect pref dollar == 150\nprint-pref dollar\nquit\nexpect active Nowhere\n",
                                "--pref dollar=int:150 --offline");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("script: pref dollar = 150 (int)"), std::string::npos) << run.output;
}

}  // namespace
