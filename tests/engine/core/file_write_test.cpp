/*
 * Checks that replacing a file either swaps its whole content or leaves the old content in place.
 * ReplaceFile returns an empty string on success and a reason on failure. Each test works in a
 * folder made for it and removed afterwards.
 */
#include "engine/core/file_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("replace_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run left under the same name, which would upset the count of
    // entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ReplaceFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  const fs::path file = dir_ / "install.json";
  ASSERT_EQ(engine::ReplaceFile(file, "a much longer first text\n"), "");
  // Shorter than the first text, so overwriting without truncating would leave a tail.
  ASSERT_EQ(engine::ReplaceFile(file, "short\n"), "");
  EXPECT_EQ(Read(file), "short\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ReplaceFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  // A folder where the temporary would go: the write fails before the old file is touched.
  const fs::path file = dir_ / "install.json";
  ASSERT_EQ(engine::ReplaceFile(file, "old\n"), "");
  // The inner folder keeps install.json.tmp non-empty, so a plain remove cannot clear it away.
  fs::create_directories(dir_ / "install.json.tmp" / "blocker");
  EXPECT_NE(engine::ReplaceFile(file, "new\n"), "");
  EXPECT_EQ(Read(file), "old\n");

  // No folder to write into at all.
  EXPECT_NE(engine::ReplaceFile(dir_ / "missing" / "file.json", "x"), "");
}

}  // namespace
