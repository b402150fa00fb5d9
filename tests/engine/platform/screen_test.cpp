#include "engine/platform/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, PortraitWindowsFillTheViewAndWiderOnesGetCentredSideBars) {
  struct Case {
    int width, height;
    ViewRect view;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},      // 9:16
      {540, 1170, {0, 0, 540, 1170}},    // 9:19.5, taller: all view
      {768, 1024, {0, 0, 768, 1024}},    // 3:4, the widest portrait view
      {900, 1000, {75, 0, 750, 1000}},   // wider portrait: cut to 3:4
      {1000, 1000, {125, 0, 750, 1000}}, // square
      {1280, 720, {437, 0, 405, 720}},   // landscape: the game's own 9:16
      {2560, 1080, {976, 0, 608, 1080}},
      {0, 0, {0, 0, 1, 1}},              // nothing: one pixel
  };
  for (const Case& c : cases) {
    ViewRect view = Screen::FitView(c.width, c.height);
    EXPECT_EQ(view, c.view) << c.width << "x" << c.height << " -> " << view.x << "," << view.y << " "
                            << view.width << "x" << view.height;
  }
}

TEST_F(ScreenTest, WindowPositionsBecomeViewPixelsAndTheBarsLieOutsideTheView) {
  Screen::SetSize(1280, 720);
  EXPECT_EQ(Screen::Width(), 405);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_EQ(Screen::WindowWidth(), 1280);
  EXPECT_NEAR(Screen::Aspect(), 9.0f / 16.0f, 0.002f);
  // The view's top-left corner and its centre, by mouse and by touch.
  EXPECT_EQ(Screen::FromWindowPoint(437, 0), glm::vec2(0, 720));
  EXPECT_EQ(Screen::FromWindowFraction(0.5f, 0.5f), glm::vec2(640 - 437, 360));
  EXPECT_TRUE(Screen::InView(Screen::FromWindowPoint(640, 360)));
  EXPECT_FALSE(Screen::InView(Screen::FromWindowPoint(100, 360)));   // left bar
  EXPECT_FALSE(Screen::InView(Screen::FromWindowPoint(1200, 360)));  // right bar

  // A high-DPI window: points are half the pixels.
  Screen::SetSize(1080, 1920, 2.0f);
  EXPECT_EQ(Screen::FromWindowPoint(270, 480), glm::vec2(540, 960));
}

}  // namespace
}  // namespace engine
