/*
 * Checks a bounded file read with one table of cases and a limit of 100 bytes. Content comes back
 * up to and including the limit; anything larger or unreadable gives no value and an error text.
 */
#include "engine/core/file_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(ReadFileUpTo, ReadsAFileUpToTheLimitAndRefusesWhatIsLargerOrUnreadable) {
  testsupport::TempDir dir;
  const std::string limit(100, 'x');
  struct Case {
    const char* what;
    std::filesystem::path file;
    // No value means refused, while an empty string is a successful read of an empty file.
    std::optional<std::string> text;
    // Looked for as a part of the message, as the full text may carry the temporary path; empty
    // means no error is expected.
    std::string error;
  };
  const Case cases[] = {
      {"empty", dir.Write("empty.json", ""), "", ""},
      {"exactly the limit", dir.Write("limit.json", limit), limit, ""},
      {"one byte over", dir.Write("over.json", limit + "x"), std::nullopt, "over.json is larger than 100 bytes"},
      // A device without an end stops at the limit instead of filling memory.
      {"a device without an end", "/dev/zero", std::nullopt, "/dev/zero is larger than 100 bytes"},
      {"missing", dir.path() / "missing.json", std::nullopt, "cannot read"},
      {"a folder", dir.path(), std::nullopt, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    std::optional<std::string> text = engine::ReadFileUpTo(c.file, 100, error);
    EXPECT_EQ(text, c.text);
    if (c.error.empty()) EXPECT_TRUE(error.empty()) << error;
    else EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
