/*
 * Follows a single brick through being broken by Hit. With combined meshes the standing wall is
 * drawn as blocks through a shared mask texture, so a break has to clear the brick's pixel there,
 * detach the brick from its block, give it a body and hand its drawing over to the falling bricks.
 * The tests compare the mask with the picture, listen for the HitBooster event and look at the
 * brick itself. With combining off, the mask and the parent must stay as they were.
 */
#include "game/bricks/brick_script.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/bricks/brick_block.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/falling_bricks.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/events/event_dispatcher.h"
#include "game/level_fixture.h"

namespace {

using game::BrickScript;
using game::GameController;

class BrickScriptTest : public game_testing::LevelTest {
 protected:
  // The mask starts out equal to the picture, so each differing pixel is one that a break has
  // changed. A picture pixel that is already (0, 0, 0, 0) would not be counted, so the pictures
  // used here need visible colours.
  int CountClearedMaskPixels(const GameController& controller) const {
    const engine::Texture& mask = *controller.MaskTexture();
    const engine::Texture& picture = *controller.PictureTexture();
    int cleared = 0;
    for (int x = 0; x < mask.Width(); ++x)
      for (int y = 0; y < mask.Height(); ++y) cleared += mask.GetPixel32(x, y) != picture.GetPixel32(x, y);
    return cleared;
  }
};

TEST_F(BrickScriptTest, PointsItsTextureCoordinateInsideItsOwnPixel) {
  UsePicture(game_testing::SolidPicture(20, 10));
  GameController* controller = LoadLevel();
  BrickScript* first = controller->brickField->Brick(0, 0);
  BrickScript* last = controller->brickField->Brick(19, 9);
  // The coordinate is (x + 1) / (width + 1), not the pixel's centre. Times the width it stays
  // between x and x + 1: for x = 0, 20 / 21 = 0.95 reads pixel 0, and for x = 19, 400 / 21 = 19.05
  // reads pixel 19.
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
  BrickScript* brick = controller->brickField->Brick(2, 0);
  // While it stands, the brick hangs under its block; the check makes sure that the detaching
  // tested below has something to undo.
  ASSERT_NE(brick->transform().Parent(), nullptr);
  glm::vec3 before = brick->transform().Position();

  std::vector<BrickScript*> posted;
  int target = 0;
  // The address of `target` only serves as an identity. The lambda refers to locals, so the
  // listener has to be removed before the test returns.
  auto callback = game::EventCallback::Make(&target, &target, [&](const game::EventParam& p) {
    posted.push_back(std::any_cast<BrickScript*>(p));
  });
  game::EventDispatcher::Instance()->RegisterListener(game::EventID::HitBooster, callback);
  brick->Hit();
  game::EventDispatcher::Instance()->RemoveListener(game::EventID::HitBooster, callback);

  // The event carries the brick itself and comes once, though this test gave the brick no booster.
  EXPECT_EQ(posted, std::vector<BrickScript*>{brick});
  EXPECT_EQ(CountClearedMaskPixels(*controller), 1);
  EXPECT_EQ(controller->MaskTexture()->GetPixel32(2, 0), engine::Color32(0, 0, 0, 0));
  // The shared material must use this very texture object and not a copy, or the cleared pixel
  // would never show on the wall.
  EXPECT_EQ(controller->MaskTexture().get(), controller->cubeShareMat->MainTexture().get());
  // It shows itself in its pixel's colour while its block shows a hole.
  EXPECT_TRUE(controller->fallingBricks->IsDrawn(brick));
  EXPECT_EQ(engine::ToColor32(controller->fallingBricks->ColorOf(brick)), engine::Color32(90, 160, 220, 255));
  EXPECT_EQ(brick->transform().Parent(), nullptr);
  // Leaving the parent must not move the brick in the world, otherwise it would jump at the moment
  // it breaks.
  EXPECT_NEAR(glm::distance(brick->transform().Position(), before), 0.0f, 1e-6f);
  ASSERT_NE(brick->rb, nullptr);
  EXPECT_FALSE(brick->rb->IsKinematic());
  EXPECT_NE(brick->boxCollider, nullptr);
  EXPECT_FALSE(brick->IsStanding());
  EXPECT_EQ(controller->brickField->At(2, 0), nullptr);
  // The rest of its block stays standing in the block's mesh.
  EXPECT_TRUE(controller->brickField->IsStanding(1, 0));
  // The block still counts all 16 bricks of the 4 x 4 picture: its mesh is not rebuilt, the hole
  // comes from the mask alone.
  EXPECT_EQ(controller->blockCombinedDic.at({0, 0})->BrickCount(), 16);

  StepSeconds(0.5);
  EXPECT_LT(brick->transform().Position().y, before.y - 0.5f);
}

TEST_F(BrickScriptTest, BreakingWithCombiningOffLeavesTheMaskAlone) {
  UsePicture(game_testing::SolidPicture(4, 4));
  // Has to be set before the level is loaded, since the blocks are already there, or missing, when
  // LoadLevel returns.
  game::GameDataManager::Instance().isUseCombineMesh = false;
  GameController* controller = LoadLevel();
  EXPECT_TRUE(controller->blockCombinedDic.empty());
  BrickScript* brick = controller->brickField->Brick(1, 1);
  engine::Transform* parent = brick->transform().Parent();
  brick->Hit();
  EXPECT_EQ(CountClearedMaskPixels(*controller), 0);
  // Without a block there is nothing to leave, so the brick keeps whatever parent it had; the body
  // and the separate drawing are the same as with combining.
  EXPECT_EQ(brick->transform().Parent(), parent);
  ASSERT_NE(brick->rb, nullptr);
  EXPECT_FALSE(brick->rb->IsKinematic());
  EXPECT_TRUE(controller->fallingBricks->IsDrawn(brick));
}

TEST_F(BrickScriptTest, ACollectedBrickIsNoLongerDrawn) {
  UsePicture(game_testing::SolidPicture(3, 1));
  GameController* controller = LoadLevel();
  BrickScript* brick = controller->brickField->Brick(1, 0);
  brick->Hit();
  Step();
  EXPECT_EQ(controller->fallingBricks->DrawnCount(), 1);
  // Switching the object off is all that happens here; the falling bricks are not told and must
  // notice it by the next step.
  brick->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(controller->fallingBricks->DrawnCount(), 0);
  EXPECT_FALSE(controller->fallingBricks->IsDrawn(brick));
}

TEST_F(BrickScriptTest, ABrickBreaksOnlyOnce) {
  UsePicture(game_testing::SolidPicture(2, 2));
  GameController* controller = LoadLevel();
  BrickScript* brick = controller->brickField->Brick(0, 0);
  int hits = 0;
  int target = 0;
  auto callback = game::EventCallback::Make(&target, &target, [&](const game::EventParam&) { ++hits; });
  game::EventDispatcher::Instance()->RegisterListener(game::EventID::HitBooster, callback);
  brick->Hit();
  // The second hit finds the brick already broken and must do nothing: no second event, and no
  // second body on the same object, which the component count below would show.
  brick->Hit();
  game::EventDispatcher::Instance()->RemoveListener(game::EventID::HitBooster, callback);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(brick->gameObject().GetComponents<engine::Rigidbody>().size(), 1u);
}

}  // namespace
