/*
 * Checks text lookup by key and locale: the shipped table, fallbacks for gaps and malformed data,
 * the remembered choice, and a label that follows locale changes. The localization state is static
 * and so outlives a test, which is why the fixture resets it on both sides. Tests that need their
 * own data write a table into a temporary asset folder and point the asset root there before the
 * first lookup, since loading happens on demand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "support/frame_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::Localization;

class LocalizationTest : public engine::testing::FrameTest {
 protected:
  LocalizationTest() { Localization::Reset(); }
  ~LocalizationTest() override {
    Localization::Reset();
    // Runs before the members are destroyed, so the asset root no longer points into the temporary
    // folder when that goes.
    engine::Resources::SetAssetRoot(root_);
  }
  // A table of the test's own under a temporary asset folder.
  void UseTable(const std::string& json) {
    std::filesystem::create_directories(dir_.path() / "data");
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // lookup can read it.
    std::ofstream(dir_.path() / "data" / "Localization.json") << json;
    engine::Resources::SetAssetRoot(dir_.path());
  }
  testsupport::TempDir dir_;
  // Initialised before the constructor body and before UseTable can change the root, so it holds
  // the value to put back.
  std::filesystem::path root_ = engine::Resources::AssetRoot();
};

TEST_F(LocalizationTest, TheShippedTableSpeaksEnglishFirstAndFrenchSecond) {
  // Asserted, because the lines below index entries 0 and 1.
  ASSERT_GE(Localization::AvailableLocales().size(), 2u);
  EXPECT_EQ(Localization::AvailableLocales()[0].code, "en");
  EXPECT_EQ(Localization::AvailableLocales()[1].code, "fr");
  EXPECT_EQ(Localization::Get("menu.play"), "PLAY");
  Localization::SelectLocale(1);
  EXPECT_EQ(Localization::Get("menu.play"), "JOUER");
  EXPECT_EQ(Localization::Format("menu.level", 12), "NIVEAU 12");
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishThenToTheKey) {
  UseTable(R"({"locales":[{"code":"en","name":"English"},{"code":"fr","name":"Français"}],
              "texts":{"a":{"en":"Apple","fr":"Pomme"},"b":{"en":"Bread"}}})");
  Localization::SelectLocale("fr");
  EXPECT_EQ(Localization::Get("a"), "Pomme");
  EXPECT_EQ(Localization::Get("b"), "Bread");
  engine::LogCapture log;
  EXPECT_EQ(Localization::Get("c"), "c");
  EXPECT_EQ(Localization::Get("c"), "c");
  // Two lookups of the same missing key log a single line.
  EXPECT_EQ(log.Count("localization: no text for \"c\""), 1);
}

TEST_F(LocalizationTest, AMalformedTableLeavesKeysShowingAsThemselves) {
  UseTable("{ not json");
  engine::LogCapture log;
  EXPECT_EQ(Localization::Get("menu.play"), "menu.play");
  EXPECT_EQ(Localization::AvailableLocales().size(), 1u);
  EXPECT_TRUE(log.Contains("localization: no usable table"));
}

TEST_F(LocalizationTest, ValuesOfTheWrongTypeInTheTableAreSkippedOrNamedByTheirCode) {
  struct Case {
    const char* table;
    std::vector<std::string> names;  // of the locales listed
    const char* apple;               // "a" in the first locale
  };
  // A name that isn't a string gives way to the code, so 5 and null list as "en" and "fr". An
  // entry without a string code, such as 7, "de" or [], is dropped.
  const Case cases[] = {
      {R"({"locales":[{"code":"en","name":5},{"code":"fr","name":null}],"texts":{"a":{"en":"Apple"}}})",
       {"en", "fr"}, "Apple"},
      {R"({"locales":[{"code":7,"name":"Seven"},"de",[],{"code":"en","name":"English"}],"texts":{"a":{"en":"Apple"}}})",
       {"English"}, "Apple"},
      {R"({"locales":[{"code":"en","name":"English"}],"texts":{"a":["Apple"],"b":{"en":3}}})", {"English"}, "a"},
      // No usable locale: English stands in, and the texts belong to none.
      {R"({"locales":[{"code":7}],"texts":{"a":{"en":"Apple"}}})", {"English"}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Drops the table loaded for the previous case; otherwise its texts could answer for this one.
    Localization::Reset();
    UseTable(c.table);
    std::vector<std::string> names;
    for (const auto& locale : Localization::AvailableLocales()) names.push_back(locale.name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(Localization::Get("a"), c.apple);
    EXPECT_EQ(Localization::Get("b"), "b");
  }
}

TEST_F(LocalizationTest, TheChoiceIsStoredAndAnUnknownStoredLocaleFallsBackToTheFirst) {
  Localization::SelectLocale("fr");
  EXPECT_EQ(engine::Prefs::GetString(Localization::PREF_SELECTED_LOCALE), "fr");
  // Forgets the choice in memory but not the stored preference, from which "fr" is then read back.
  Localization::Reset();
  EXPECT_EQ(Localization::SelectedLocale().code, "fr");
  engine::Prefs::SetString(Localization::PREF_SELECTED_LOCALE, "xx");
  Localization::Reset();
  EXPECT_EQ(Localization::SelectedIndex(), 0);
  // An index past the end leaves the first locale selected; this relies on the shipped table
  // having at most seven.
  Localization::SelectLocale(7);
  EXPECT_EQ(Localization::SelectedIndex(), 0);
}

TEST_F(LocalizationTest, ALocalizedLabelRewritesItselfWhenTheLocaleChanges) {
  engine::GameObject* object = engine::GameObject::Create("Label");
  auto* text = object->AddComponent<engine::Text>();
  engine::LocalizedText::Bind(text, "")->SetKey("menu.level", 3);
  EXPECT_EQ(text->GetText(), "LEVEL 3");
  Localization::SelectNextLocale();
  // The label is read after a frame has run, and the argument 3 must survive the rewrite.
  Step();
  EXPECT_EQ(text->GetText(), "NIVEAU 3");
}

}  // namespace
