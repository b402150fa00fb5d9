#pragma once
// Runs one level. Each level is one load of the scene "MainGame", which holds
// exactly one GameController: on creation it builds the brick wall of the
// current picture, marks its booster bricks and prepares the economy; play
// starts at once on the very first start of the game, else when the player
// presses play (Play()). Every broken brick is counted here (progress, pass
// rule); the level's end records the win or loss and reloads the scene.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/date_time.h"
#include "game/economy/wallet.h"
#include "game/events/event_callback.h"
#include "game/levels/level_sprite.h"
#include "game/levels/picture.h"
#include "sdk/services/analytics/result_state.h"

namespace engine {
class GameObject;
class Material;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class BoosterController;
class BrickBlock;
class BrickField;
class CameraController;
class FallingBricks;
class SawMovement;
class SawScript;
class WallBacking;

class GameController : public engine::Component {
 public:
  // The scene every level is a load of.
  static constexpr const char* kSceneName = "MainGame";
  // Column and row of a brick, or of a combine block.
  using GridKey = std::pair<int, int>;
  // How a finished stage is reported.
  using ResultState = sdk::ResultState;

  // The live controller; when none is known, the one in the loaded scene (or null).
  static GameController* Instance();

  // The first level's four free booster offers (read by the booster panel).
  static inline bool checkBoosterSize = false;
  static inline bool checkBoosterSpeed = false;
  static inline bool checkBoosterPower = false;
  static inline bool checkBoosterMultiplier = false;

  // Scene data.
  // The wall's origin: brick (0, 0) stands here.
  engine::Transform* startPoint = nullptr;
  // Per-axis range of each brick's random tilt, degrees.
  glm::vec3 maxOffsetRotation{0.0f};
  glm::vec3 minOffsetRotation{0.0f};
  // Half-width of each brick's random depth jitter, world units.
  float ZOffsetPosition = 0.0f;
  // Edge of one brick and spacing of the grid, world units.
  float size = 0.1f;
  // Half-width of each brick's random relative scale jitter.
  float sizeOffset = 0.0f;
  // The 3D reward box; hidden when play starts.
  engine::GameObject* RewardBox = nullptr;
  // Source of the picture's booster bricks; applies the stored upgrades at start.
  BoosterController* boosterController = nullptr;
  // Parent of the combined block objects.
  engine::Transform* simpleMeshCombine = nullptr;
  CameraController* cameraController = nullptr;
  // The saw arm's steering point.
  SawMovement* sawMovement = nullptr;
  // Material of the combined blocks: cut-out over the level's mask texture.
  std::shared_ptr<engine::Material> cubeShareMat;
  // Material showing the level picture.
  std::shared_ptr<engine::Material> wholePicMat;
  // Material of the dark joints behind the combined blocks (WallBacking):
  // cut-out over the same mask texture, drawn after the blocks.
  std::shared_ptr<engine::Material> wallBackingMat;
  // Where the standing bricks are kept, and what draws the broken ones; both
  // are added to this object when unset.
  BrickField* brickField = nullptr;
  FallingBricks* fallingBricks = nullptr;

  // Run-time state.
  LevelSprite levelSprite;
  int level = 0;
  int totalBrick = 0;
  int breakBrick = 0;
  // The combine blocks by their column and row of blocks. (The standing
  // bricks themselves are cells of brickField.)
  std::map<GridKey, BrickBlock*> blockCombinedDic;
  int idskinBucket = 0;
  bool gamePlayShow = false;
  // When the player first touched the screen in this level.
  engine::DateTime startTime;
  // Seconds left on the keep-it and the x15-money offers.
  float timeKeepIt = 5;
  float timeX15Money = 5;

  // The whole picture is broken.
  bool isWin() const { return breakBrick >= totalBrick; }
  // The saw blade, found in the scene on first use.
  SawScript* sawScript();

  // Switches the screens to play. The flag is not consulted.
  void SetupPlay(bool isFirstPlay);
  // Builds the wall of the stored level's picture.
  void StartGame();
  // Starts playing the level from the main screen: the "Play" interstitial,
  // the gameplay screens, the stage_start report and the try-out offer.
  void Play();
  // Shows the gameplay screen.
  void SetGamePlayCanvs();
  // The saw reports each brick it breaks: counted, then progress and the pass rule.
  void BreakBrick(engine::GameObject& brick);
  // After each broken brick: progress and the pass rule.
  void CheckGameState(engine::GameObject* go);
  // The magnet reports how many bricks it has collected: once the wall is
  // broken whole and more than kCompleteShare of it is in, the level is
  // complete with all stars.
  void CollectBrick(int collected);
  // Broken share of the wall, float division; 0 for an empty wall.
  float BrokenShare() const;
  // Opens the level-complete flow with `stars` reached and `share` broken;
  // every completion of a level (whole wall collected, Next, tools) comes
  // here, and only the first of them ends the level (the magnet may finish
  // the wall while Next waits behind the rating prompt). False when no flow
  // is installed or the level has already ended.
  bool CompleteLevel(int stars, float share);
  // Broken share as a whole percentage rounded up, over 100 (13 of 40 -> 0.33).
  float GetProgress() const;
  // Handlers of WinLevel and LoseLevel.
  void OnWin(const EventParam& p);
  void OnLose(const EventParam& p);
  // Reports the end of the stage to analytics (stage_end).
  void LogStageEvent(ResultState state);
  // Reloads the level scene behind the fade panel; `onComplete` (may be
  // empty) runs once the panel has faded out over the new scene. Without a
  // panel (no screens) the scene loads at once and `onComplete` runs when
  // it is up.
  void Restart(std::function<void()> onComplete = {});
  // Stores the next level and restarts.
  void NextLevel();
  // One-second count-downs of the keep-it and x15-money offers; at 0 they
  // press keep-it, or claim the x15 money unless the popup has claimed.
  engine::Task<> CountDownTimeKeepIt();
  engine::Task<> CountDownTimeX15Money();
  // Developer hook: opens the level-complete flow with three stars.
  void TestWin();
  // Developer hook: moves the stored daily-reward day one day back.
  void TestDay();

  // How analytics names the played stage: "normal", or "custom" for a player's own picture.
  static const char* StageMode();

  // The pass threshold as a fraction: remote "pass_level_threshold" / 100.
  static float PassThreshold();

  // The HUD's Next control has been shown (the level counts as passed).
  bool NextShown() const { return nextShown_; }
  // The HUD's back button has been hidden (the whole wall is broken).
  bool BackHidden() const { return backHidden_; }
  // Play has started in this scene (first start or Play()).
  bool IsPlaying() const { return playing_; }
  // The level-complete flow has been opened or the level won or lost.
  bool IsEnded() const { return ended_; }

  // Share of a fully broken wall that must be collected to complete the level.
  static constexpr float kCompleteShare = 0.95f;
  // Stars of a wall broken whole: every milestone lies at or below 100 %.
  static constexpr int kStarsOfAWholeWall = 3;

  // The level's mask: a copy of the picture (the main texture of
  // cubeShareMat) whose cleared pixels hide broken bricks in their blocks.
  const std::shared_ptr<engine::Texture>& MaskTexture() const { return maskTexture_; }
  // The level picture as a texture (the main texture of wholePicMat).
  const std::shared_ptr<engine::Texture>& PictureTexture() const { return pictureTexture_; }
  // Clears a broken brick's pixel in the mask and hands the mask to the GPU;
  // the brick's piece of the wall's backing goes too.
  void ClearMaskPixel(int x, int y);
  // What stands behind the combined blocks, or null (no combined wall).
  WallBacking* Backing() const { return backing_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void checkBoosterLevel1();
  // Pays the stars' money of a level end whose popup went unclaimed (a kill
  // or a reload while it waited); the change is the caller's to announce.
  static DollarChange PayUnpaidLevelEnd();
  void CombineBlocks();
  void BuildBacking();

  static inline GameController* instance_ = nullptr;

  SawScript* sawScript_ = nullptr;
  std::shared_ptr<engine::Texture> pictureTexture_;
  std::shared_ptr<engine::Texture> maskTexture_;
  WallBacking* backing_ = nullptr;
  bool nextShown_ = false;
  bool backHidden_ = false;
  bool playing_ = false;
  bool ended_ = false;
};

}  // namespace game
