// The standing wall drawn at the cheapest quality level (no multisampling,
// the scene below the window's resolution): its seams read as joints, never
// as the sky behind the wall, and the holes broken into it still show what
// is behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/level_scene_fixture.h"
#include "engine/core/game_object.h"
#include "engine/platform/window_platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/levels/game_controller.h"
#include "game/state/playerprefs_manager.h"

namespace {

using engine::Color32;
using engine::Image;

// A deep red: far from the sky's blue in its blue channel.
game::Picture RedWall(int side) {
  game::Picture picture(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) picture.SetPixel(x, y, {170, 30, 25, 255});
  return picture;
}

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 <= x < x1, bottom-up like the frame
  int Area() const { return std::max(x1 - x0, 0) * std::max(y1 - y0, 0); }
};

class WallJointsTest : public app_testing::LevelSceneTest {
 protected:
  static constexpr int kSide = 40;

  void SetUp() override {
    if (!engine::WindowPlatform::Current()) GTEST_SKIP() << "no window (run under xvfb-run)";
    LevelSceneTest::SetUp();
    AddLevel(RedWall(kSide));
    // The menu: the saw waits beside the wall.
    game::PlayerprefsManager::SetFirstOpenGame(1);
    engine::RenderQuality::Set(0);
    controller_ = Load();
    ASSERT_NE(controller_, nullptr);
    Step(60);
  }
  void TearDown() override {
    if (!engine::WindowPlatform::Current()) return;
    engine::RenderQuality::Reset();
    LevelSceneTest::TearDown();
  }

  static Image Frame() {
    engine::Renderer::RenderFrame();
    std::optional<Image> frame = engine::Renderer::CaptureFrame();
    EXPECT_TRUE(frame.has_value());
    return frame ? *frame : Image();
  }
  // The frame with only the sky: no camera draws an object.
  static Image SkyFrame() {
    std::vector<std::pair<engine::Camera*, uint32_t>> masks;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
      masks.emplace_back(camera, camera->CullingMask());
      camera->SetCullingMask(0);
    }
    Image sky = Frame();
    for (auto [camera, mask] : masks) camera->SetCullingMask(mask);
    return sky;
  }
  // The frame without the standing wall.
  Image FrameWithoutWall() {
    engine::GameObject& wall = controller_->simpleMeshCombine->gameObject();
    wall.SetActive(false);
    Image frame = Frame();
    wall.SetActive(true);
    return frame;
  }

  // The pixels inside the front faces of the cells x0..x1, y0..y1.
  PixelRect CellsOnScreen(int x0, int y0, int x1, int y1) const {
    const game::BrickField& field = *controller_->brickField;
    const float half = field.BrickSize() * 0.5f;
    const glm::vec3 front(0, 0, -0.5f * field.BrickSize());
    engine::Camera* camera = engine::Camera::Main();
    auto at = [&](int x, int y, float dx, float dy) {
      return camera->WorldToScreenPoint(field.CellCenter(x, y) + front + glm::vec3(dx, dy, 0));
    };
    const glm::vec3 a = at(x0, y0, -half, -half), b = at(x1, y0, half, -half);
    const glm::vec3 c = at(x0, y1, -half, half), d = at(x1, y1, half, half);
    PixelRect r;
    r.x0 = static_cast<int>(std::ceil(std::max(std::min(a.x, b.x), std::min(c.x, d.x))));
    r.x1 = static_cast<int>(std::floor(std::min(std::max(a.x, b.x), std::max(c.x, d.x))));
    r.y0 = static_cast<int>(std::ceil(std::max(std::min(a.y, c.y), std::min(b.y, d.y))));
    r.y1 = static_cast<int>(std::floor(std::min(std::max(a.y, c.y), std::max(b.y, d.y))));
    return r;
  }

  // The pixels of `rect` (clipped to the frame) where, with the wall hidden,
  // only the sky shows: nothing stands in front of the wall there (the arm).
  static std::vector<glm::ivec2> SkyBehind(PixelRect rect, const Image& behind, const Image& sky) {
    rect = {std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, sky.width), std::min(rect.y1, sky.height)};
    std::vector<glm::ivec2> open;
    for (int y = rect.y0; y < rect.y1; ++y)
      for (int x = rect.x0; x < rect.x1; ++x)
        if (Near(behind.At(x, y), sky.At(x, y), 6)) open.emplace_back(x, y);
    return open;
  }
  static bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= tolerance;
  }

  game::GameController* controller_ = nullptr;
};

TEST_F(WallJointsTest, NoSkyShowsThroughTheSeamsOfTheStandingWall) {
  const Image frame = Frame();
  const Image sky = SkyFrame();
  const Image behind = FrameWithoutWall();
  ASSERT_EQ(frame.width, sky.width);
  // Inside the outline: the outer bricks' own edges may show the sky.
  const std::vector<glm::ivec2> open = SkyBehind(CellsOnScreen(1, 1, kSide - 2, kSide - 2), behind, sky);
  ASSERT_GT(open.size(), 100u * 100u) << "the wall is not on screen";
  std::vector<int> blues;
  for (const glm::ivec2& p : open) blues.push_back(frame.At(p.x, p.y).b);
  std::nth_element(blues.begin(), blues.begin() + static_cast<long>(blues.size() / 2), blues.end());
  const int wallBlue = blues[blues.size() / 2];
  // A pixel whose blue is nearer the sky's than the wall's shows mostly sky.
  int specks = 0;
  for (const glm::ivec2& p : open)
    if (frame.At(p.x, p.y).b * 2 > wallBlue + sky.At(p.x, p.y).b) ++specks;
  EXPECT_LT(wallBlue * 2, sky.At(open.front().x, open.front().y).b) << "the wall's colour is too near the sky's";
  EXPECT_EQ(specks, 0) << "of " << open.size() << " pixels inside the wall";
}

TEST_F(WallJointsTest, AHoleBrokenIntoTheWallShowsWhatIsBehindIt) {
  game::BrickField& field = *controller_->brickField;
  const int from = kSide / 2 - 2, to = kSide / 2 + 2;
  for (int x = from; x <= to; ++x)
    for (int y = from; y <= to; ++y) {
      game::BrickScript* brick = field.Brick(x, y);
      ASSERT_NE(brick, nullptr);
      brick->Hit();
    }
  Step(120);  // the broken bricks fall out of sight
  const Image frame = Frame();
  const Image sky = SkyFrame();
  const Image behind = FrameWithoutWall();
  // The hole's inner cells, clear of its edge bricks.
  const std::vector<glm::ivec2> hole = SkyBehind(CellsOnScreen(from + 1, from + 1, to - 1, to - 1), behind, sky);
  ASSERT_GT(hole.size(), 10u * 10u);
  size_t same = 0;
  for (const glm::ivec2& p : hole) same += Near(frame.At(p.x, p.y), behind.At(p.x, p.y), 12);
  EXPECT_GE(same * 100, hole.size() * 98) << same << " of " << hole.size() << " pixels show what is behind the wall";
}

}  // namespace
