/*
 * Writes a small script and a JSON file into a temporary folder, then compares the arguments
 * ScriptArgs collects from the script's "# args:" lines.
 */
#include "app/script/script_args.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app::script {
namespace {

namespace fs = std::filesystem;

TEST(ScriptArgsTest, ReadsEveryArgsLineAndPointsNamesOfFilesBesideTheScriptAtThem) {
  fs::path dir = fs::temp_directory_path() / ("script_args_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  std::ofstream(dir / "no_fill.json") << "{}";
  std::ofstream(dir / "run.script") << "# args: --ads-sim no_fill.json --pref dollar=int:5000\r\n"
                                       "# a comment naming no_fill.json\n"
                                       "tap PlayButton\n"
                                       "# args: --pref \"name=string:two words\" missing.json\n";
  // Only no_fill.json exists beside the script, so it gains the folder while missing.json stays as
  // written. The quotes keep "two words" in one argument, and the \r stays off the 5000.
  std::vector<std::string> expected = {"--ads-sim", (dir / "no_fill.json").string(), "--pref", "dollar=int:5000",
                                       "--pref", "name=string:two words", "missing.json"};
  EXPECT_EQ(ScriptArgs(dir / "run.script"), expected);
  EXPECT_TRUE(ScriptArgs(dir / "absent.script").empty());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app::script
