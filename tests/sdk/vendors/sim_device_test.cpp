/*
 * Sets screen sizes and checks the density, the size in dp and the kind of device that SimDevice
 * derives from them, then the ad rectangles that AdViewRegistry places in that space. Settings for
 * density or tablet take precedence over what the screen suggests. Screen, settings and registry
 * are shared state, so the fixture clears all three after a test.
 */
#include "sdk/vendors/adsim/sim_device.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/adsim/ad_view_registry.h"

namespace sdk::vendors {
namespace {

class SimDeviceScreen : public ::testing::Test {
 protected:
  void SetUp() override { AdSimSettings::Reset(); }
  void TearDown() override {
    AdSimSettings::Reset();
    AdViewRegistry::Clear();
    engine::Screen::Reset();
  }
};

TEST_F(SimDeviceScreen, TheDensityFollowsTheWidthOfTheGamesPortraitView) {
  struct Case {
    int width, height;
    bool tablet;
    float density;
    float widthDp, heightDp;
  };
  // Density is the width of the portrait view in pixels divided by 411.43 dp on a phone or 768 dp
  // on a tablet. At 1920x1080 the view is 1080 * 9 / 16 = 607.5, rounded to 608 pixels, and 608 /
  // 411.43 gives 1.4777. At 900x1000 it is 1000 * 3 / 4 = 750 pixels, and 750 / 768 gives 0.9766.
  const Case cases[] = {
      {1080, 1920, false, 2.625f, 411.43f, 731.43f},   // the reference phone
      {540, 960, false, 1.3125f, 411.43f, 731.43f},    // 9:16 at half the pixels
      {540, 1170, false, 1.3125f, 411.43f, 891.43f},   // 9:19.5: taller, as wide
      {768, 1024, true, 1.0f, 768.0f, 1024.0f},        // 3:4 is a tablet
      {1920, 1080, false, 1.4777f, 411.43f, 730.83f},  // landscape: the 9:16 view between side bars (608 px)
      {900, 1000, true, 0.9766f, 768.0f, 1024.0f},     // wider than 3:4: the 3:4 view, a tablet (750 px)
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(SimDevice::IsTablet(), c.tablet) << c.width << "x" << c.height;
    EXPECT_NEAR(SimDevice::ScreenDensity(), c.density, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(SimDevice::SafeAreaWidthDp(), c.widthDp, 0.01) << c.width << "x" << c.height;
    EXPECT_NEAR(SimDevice::SafeAreaHeightDp(), c.heightDp, 0.01) << c.width << "x" << c.height;
  }
}

TEST_F(SimDeviceScreen, ADensityOrKindOfDeviceFromTheSettingsWins) {
  AdSimSettings settings;
  settings.device.density = 2.0;
  settings.device.tablet = false;
  AdSimSettings::Set(settings);
  // By its shape this screen would be a tablet with density 1, as in the table above, so both
  // settings have something to override.
  engine::Screen::SetSize(768, 1024);
  EXPECT_FALSE(SimDevice::IsTablet());
  EXPECT_FLOAT_EQ(SimDevice::ScreenDensity(), 2.0f);
  // 768 pixels at density 2 are 384 dp.
  EXPECT_FLOAT_EQ(SimDevice::SafeAreaWidthDp(), 384.0f);
}

TEST_F(SimDeviceScreen, AnAnchoredViewKeepsToItsEdgeWhenTheScreenChanges) {
  engine::Screen::SetSize(1080, 1920);
  // This view is added with an anchor and the next with fixed coordinates. Only the anchored one
  // may move when the screen changes.
  int banner = AdViewRegistry::Add({.rect = AdViewRegistry::RectAt(ViewAnchor::BottomCenter, 320, 50)});
  int placed = AdViewRegistry::Add({.rect = AdViewRect{10, 20, 300, 250}});
  engine::Screen::SetSize(540, 1170);
  AdViewRect r = AdViewRegistry::Find(banner)->rect;
  // The new screen is 411.43 by 891.43 dp, so the banner is centred at x = 45.7 and its top is at
  // y = 841.43.
  EXPECT_NEAR(r.x, (411.43f - 320) / 2, 0.01);
  EXPECT_NEAR(r.y, 891.43f - 50, 0.01);
  EXPECT_FLOAT_EQ(r.width, 320);
  EXPECT_FLOAT_EQ(AdViewRegistry::Find(placed)->rect.y, 20);
}

}  // namespace
}  // namespace sdk::vendors
