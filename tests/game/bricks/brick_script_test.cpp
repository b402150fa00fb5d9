/*
 * Checks what a hit does to a single brick of a loaded wall. The brick leaves the field, gets a
 * moving body and is posted on the event bus; if the wall was built from combined blocks, it also
 * leaves its block and its pixel in the mask is cleared. The tests compare the mask with the level
 * picture and read the brick's parent, body and position before and after. A second hit changes
 * nothing.
 */
#include "game/bricks/brick_script.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/bricks/brick_field.h"
#include "game/events/event_dispatcher.h"
#include "game/level_fixture.h"

namespace {

using game::BrickScript;
using game::GameController;

class BrickScriptTest : public game_testing::LevelTest {
 protected:
  // Counts the pixels where the mask differs from the level picture, so an untouched mask gives 0
  // and each cleared brick adds one.
  int CountClearedMaskPixels(const GameController& controller) const {
    const game::Picture& mask = controller.MaskTexture();
    const game::Picture& picture = controller.levelSprite.GetPicture();
    int cleared = 0;
    for (int x = 0; x < mask.Width(); ++x)
      for (int y = 0; y < mask.Height(); ++y) cleared += mask.GetPixel(x, y) != picture.GetPixel(x, y);
    return cleared;
  }
};

TEST_F(BrickScriptTest, PointsItsTextureCoordinateInsideItsOwnPixel) {
  UsePicture(game_testing::SolidPicture(20, 10));
  GameController* controller = LoadLevel();
  BrickScript* first = controller->brickDic.at({0, 0});
  BrickScript* last = controller->brickDic.at({19, 9});
  // The coordinate is (x + 1) / (width + 1). Times the width this falls strictly between x and x +
  // 1: for x = 19 of 20, 20/21 * 20 is 19.05, which rounds down to 19.
  EXPECT_FLOAT_EQ(first->TexCoord().x, 1.0f / 21.0f);
  EXPECT_FLOAT_EQ(first->TexCoord().y, 1.0f / 11.0f);
  EXPECT_FLOAT_EQ(last->TexCoord().x, 20.0f / 21.0f);
  EXPECT_FLOAT_EQ(last->TexCoord().y, 10.0f / 11.0f);
  // Nearest sampling of a 20 x 10 texture reads pixel floor(u * 20), floor(v * 10).
  EXPECT_EQ(static_cast<int>(first->TexCoord().x * 20), 0);
  EXPECT_EQ(static_cast<int>(last->TexCoord().x * 20), 19);
  EXPECT_EQ(static_cast<int>(last->TexCoord().y * 10), 9);
}

TEST_F(BrickScriptTest, BreakingACombinedBrickClearsExactlyItsMaskPixelAndReleasesIt) {
  UsePicture(game_testing::SolidPicture(4, 4));
  GameController* controller = LoadLevel();
  BrickScript* brick = controller->brickDic.at({2, 0});
  engine::Transform* block = brick->transform().Parent();
  ASSERT_NE(block, nullptr);
  // Taken before the hit, as leaving the parent must not move the brick in the world.
  glm::vec3 before = brick->transform().Position();

  std::vector<BrickScript*> posted;
  int target = 0;
  // The address of the local serves only as the callback's identity. The lambda writes to a local
  // by reference, and the dispatcher lives longer than the test, so the listener is removed right
  // after the hit.
  auto callback = game::EventCallback::Make(&target, &target, [&](const game::EventParam& p) {
    posted.push_back(std::any_cast<BrickScript*>(p));
  });
  game::EventDispatcher::Instance()->RegisterListener(game::EventID::HitBooster, callback);
  brick->Hit();
  game::EventDispatcher::Instance()->RemoveListener(game::EventID::HitBooster, callback);

  // HitBooster is posted for this plain brick too, so a listener has to look at the brick's type
  // itself.
  EXPECT_EQ(posted, std::vector<BrickScript*>{brick});
  EXPECT_EQ(CountClearedMaskPixels(*controller), 1);
  EXPECT_EQ(controller->MaskTexture().GetPixel(2, 0), (game::Color32{0, 0, 0, 0}));
  EXPECT_EQ(brick->transform().Parent(), nullptr);
  EXPECT_NEAR(glm::distance(brick->transform().Position(), before), 0.0f, 1e-6f);
  ASSERT_NE(brick->rb, nullptr);
  // A body that isn't kinematic is left to gravity, which the drop at the end of the test
  // confirms.
  EXPECT_FALSE(brick->rb->IsKinematic());
  EXPECT_NE(brick->boxCollider, nullptr);
  EXPECT_FALSE(brick->IsStanding());
  EXPECT_EQ(controller->brickField->At(2, 0), nullptr);
  // The rest of its block stays combined.
  EXPECT_EQ(controller->brickDic.at({1, 0})->transform().Parent(), block);

  StepSeconds(0.5);
  EXPECT_LT(brick->transform().Position().y, before.y - 0.5f);
}

TEST_F(BrickScriptTest, BreakingWithCombiningOffLeavesTheMaskAlone) {
  UsePicture(game_testing::SolidPicture(4, 4));
  // Switched off before loading, because the blocks are made while the level is built; the empty
  // combineDic shows that none were.
  game::GameDataManager::Instance().isUseCombineMesh = false;
  GameController* controller = LoadLevel();
  EXPECT_TRUE(controller->combineDic.empty());
  BrickScript* brick = controller->brickDic.at({1, 1});
  engine::Transform* parent = brick->transform().Parent();
  brick->Hit();
  EXPECT_EQ(CountClearedMaskPixels(*controller), 0);
  // With no block to leave, the brick keeps its parent but still gets a body that falls.
  EXPECT_EQ(brick->transform().Parent(), parent);
  ASSERT_NE(brick->rb, nullptr);
  EXPECT_FALSE(brick->rb->IsKinematic());
}

TEST_F(BrickScriptTest, ABrickBreaksOnlyOnce) {
  UsePicture(game_testing::SolidPicture(2, 2));
  GameController* controller = LoadLevel();
  BrickScript* brick = controller->brickDic.at({0, 0});
  int hits = 0;
  int target = 0;
  auto callback = game::EventCallback::Make(&target, &target, [&](const game::EventParam&) { ++hits; });
  game::EventDispatcher::Instance()->RegisterListener(game::EventID::HitBooster, callback);
  brick->Hit();
  // The repeated hit must stop early: otherwise listeners would count the brick twice and it would
  // get a second rigidbody.
  brick->Hit();
  game::EventDispatcher::Instance()->RemoveListener(game::EventID::HitBooster, callback);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(brick->gameObject().GetComponents<engine::Rigidbody>().size(), 1u);
}

}  // namespace
