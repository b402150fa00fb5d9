/*
 * Checks that the settings popup changes the running game, the stored preferences and its own
 * display together. OpenSettings loads the scene afresh and opens the popup, so a second call in
 * one test stands for a restart that reads the same store. Sound, vibration and language are
 * followed through a tap, the stored key and, for the last two, a reload. The links are caught by
 * a recorder in place of the URL launcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/platform/url_launcher.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/audio_manager.h"
#include "game/audio/haptic_manager.h"
#include "screens/settings/setting_canvas_controller.h"
#include "screens_fixture.h"
#include "sdk/services/startup/sdk_data_assets.h"

namespace {

using game::AudioManager;
using screens_testing::ScreensTest;
namespace names = screens::names;

class SettingsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game::PlayerprefsManager::SetFirstOpenGame(1);
    engine::UrlLauncher::SetLauncherForTests([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // Removes the recorder, which captures this fixture, before the fixture goes away.
    engine::UrlLauncher::SetLauncherForTests({});
    ScreensTest::TearDown();
  }
  void OpenSettings() {
    LoadScreens();
    Tap(names::kSettingsButton);
    StepSeconds(0.6);
  }
  // The path has to name an object in the scene that carries a Text, as neither lookup is checked.
  std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->GetText(); }

  std::vector<std::string> opened;
};

TEST_F(SettingsTest, TheSoundSwitchSilencesMusicAndEffectsAndStoresIt) {
  OpenSettings();
  Tap(names::kSoundToggle);
  EXPECT_EQ(AudioManager::SfxVolume(), 0.0f);
  EXPECT_EQ(AudioManager::BgmVolume(), 0.0f);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(engine::Prefs::GetFloat(AudioManager::PREF_SFX_VOLUME, -1), 0.0f);
  EXPECT_EQ(engine::Prefs::GetFloat(AudioManager::PREF_BGM_VOLUME, -1), 0.0f);
  Tap(names::kSoundToggle);
  EXPECT_EQ(AudioManager::SfxVolume(), 1.0f);
  // Both volumes return to full with the second tap; the one switch controls the pair.
  EXPECT_EQ(engine::Prefs::GetFloat(AudioManager::PREF_BGM_VOLUME, -1), 1.0f);
}

TEST_F(SettingsTest, TheVibrationSwitchStoresItsKeyAndSurvivesARestart) {
  OpenSettings();
  Tap(names::kVibrationToggle);
  // Stored 0 means vibration off, while the toggle itself is on in that state. The two run
  // opposite to each other, so a change to either side has to keep the inversion.
  EXPECT_EQ(engine::Prefs::GetInt(game::HapticManager::PREF_VIBRATION, -1), 0);

  // A new scene load (a restart of the game reads the same store).
  OpenSettings();
  auto* toggle = Find(names::kVibrationToggle)->GetComponent<engine::Toggle>();
  EXPECT_TRUE(toggle->IsOn()) << "the toggle's on state means vibration off";
  // One tap turns it back on: the switch shows the stored state.
  Tap(names::kVibrationToggle);
  EXPECT_EQ(engine::Prefs::GetInt(game::HapticManager::PREF_VIBRATION, -1), 1);
}

TEST_F(SettingsTest, AStoredSilenceShowsAsSoundOff) {
  // Written before the scene loads, so the switch has to take its first state from the stored
  // volumes and not from a tap.
  AudioManager::SetSfxVolume(0);
  AudioManager::SetBgmVolume(0);
  OpenSettings();
  EXPECT_TRUE(Find(names::kSoundToggle)->GetComponent<engine::Toggle>()->IsOn());
  // The two pans exclude each other: with the toggle on, PanOff is found and PanOn isn't.
  EXPECT_NE(Find(std::string(names::kSoundToggle) + "/PanOff"), nullptr);
  EXPECT_EQ(Find(std::string(names::kSoundToggle) + "/PanOn"), nullptr);
}

TEST_F(SettingsTest, TermsAndPrivacyOpenTheAddressesOfTheServicesSettings) {
  OpenSettings();
  Tap(names::kTermsButton);
  Tap(names::kPrivacyButton);
  ASSERT_EQ(opened.size(), 2u);
  // Addresses are recorded in the order of the taps, terms first and privacy second.
  EXPECT_EQ(opened[0], sdk::SDKDataAssets::Instance().termOfUseUrl);
  EXPECT_EQ(opened[1], sdk::SDKDataAssets::Instance().policyUrl);
}

TEST_F(SettingsTest, CloseAnimatesThePopupAway) {
  OpenSettings();
  Tap(names::kSettingsClose);
  StepSeconds(0.6);
  EXPECT_FALSE(Registry().settingCanvas->ActiveSelf());
}

TEST_F(SettingsTest, TheLanguageButtonSwitchesEveryTextAndIsRemembered) {
  OpenSettings();
  EXPECT_EQ(Text("Settings/Card/Ribbon/Title"), "Settings");
  EXPECT_EQ(Text(std::string(names::kLanguageButton) + "/Label"), "English");
  Tap(names::kLanguageButton);
  Step(2);
  EXPECT_EQ(Text("Settings/Card/Ribbon/Title"), "Réglages");
  EXPECT_EQ(Text(std::string(names::kLanguageButton) + "/Label"), "Français");
  // The play button lies outside the popup, which shows that texts elsewhere in the scene follow
  // the change too.
  EXPECT_EQ(Text(std::string(names::kPlayButton) + "/Label"), "JOUER");
  EXPECT_EQ(engine::Prefs::GetString(engine::Localization::PREF_SELECTED_LOCALE), "fr");

  // The next run starts in French.
  engine::Localization::Reset();
  OpenSettings();
  EXPECT_EQ(Text("Settings/Card/Ribbon/Title"), "Réglages");
  // The button goes back and forth between the two languages, so this tap returns to English.
  Tap(names::kLanguageButton);
  Step(2);
  EXPECT_EQ(Text(std::string(names::kPlayButton) + "/Label"), "PLAY");
}

}  // namespace
