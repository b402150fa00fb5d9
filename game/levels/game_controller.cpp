/*
 * Runs one level from its picture to its end. Start settles what the last level left and calls
 * StartGame, which turns the picture's opaque pixels into cells of the brick field and counts
 * them. From then on broken bricks drive the progress, the Next control and the back button, while
 * collected bricks can complete the level. The WinLevel and LoseLevel events store the result and
 * report the stage, and Restart or NextLevel reloads the scene. The `ended_` flag is shared by
 * these paths so that CompleteLevel goes through once per level.
 */
#include "game/levels/game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/audio/audio_manager.h"
#include "game/bricks/brick_block.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/falling_bricks.h"
#include "game/boosters/booster_controller.h"
#include "game/bricks/pool_manager.h"
#include "game/bricks/wall_backing.h"
#include "game/economy/cash_data.h"
#include "engine/ik/fabrik.h"
#include "game/economy/wallet.h"
#include "game/saw/final_ik_extension.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/hud/screen_links.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/level_complete_flow.h"
#include "game/levels/played_level.h"
#include "game/skins/try_out_flow.h"
#include "game/state/playerprefs_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"

namespace game {

using ObjectPoolPatternExample::PoolManager;

// Main thread only: physics workers run Bullet's own loops (which reach no
// component) and HTTP answers come back through the main-thread dispatcher,
// so nothing else asks and no lock is needed.
GameController* GameController::Instance() {
  // The cached pointer can outlive its object, for example across a scene reload, so a destroyed
  // controller is looked up again.
  if (!instance_ || instance_->IsDestroyed()) instance_ = engine::World::FindObjectOfType<GameController>(true);
  return instance_;
}

const char* GameController::StageMode() { return PlayedLevel::IsCustom() ? "custom" : "normal"; }

float GameController::PassThreshold() {
  // The remote value is a percentage: 75 gives 0.75, and the default of 100 gives 1.0, the whole
  // wall.
  return sdk::RemoteConfigManager::GetFloat(sdk::RemoteConfigManagerI::RC_PASS_LEVEL_THRESHOLD, 100.0) / 100.0f;
}

void GameController::Awake() {
  // Set here so that calls made before the first Instance() lookup already find this controller.
  // The components and materials below are created just where the scene data left them null.
  instance_ = this;
  // Physics here never pushes transform changes before a query and builds its
  // contact records once per step, as the wall needs; nothing to switch.
  if (!brickField) brickField = gameObject().AddComponent<BrickField>();
  if (!fallingBricks) fallingBricks = gameObject().AddComponent<FallingBricks>();
  if (!cubeShareMat) {
    cubeShareMat = std::make_shared<engine::Material>(engine::Shader::Lit, engine::RenderMode::Cutout);
    cubeShareMat->SetName("Wall blocks");
  }
  if (!wholePicMat) {
    wholePicMat = std::make_shared<engine::Material>(engine::Shader::Unlit);
    wholePicMat->SetName("Level picture");
  }
  if (!wallBackingMat) wallBackingMat = WallBacking::DefaultMaterial();
  // The pools must exist before Start runs StartGame, which adds no bricks when there is no
  // PoolManager.
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->CheckForDuplicatePoolNames();
    pools->CreatePools();
  } else {
    engine::Log::Error("level: the scene has no PoolManager; the wall stays empty");
  }
}

void GameController::OnEnable() {
  auto* events = EventDispatcher::Instance();
  events->RegisterListener(EventID::WinLevel, EventCallback::Of<&GameController::OnWin>(this));
  events->RegisterListener(EventID::LoseLevel, EventCallback::Of<&GameController::OnLose>(this));
}

void GameController::OnDisable() {
  // Forgets the saw, so sawScript() searches again after the controller is enabled once more.
  sawScript_ = nullptr;
  if (auto* events = EventDispatcher::Existing()) {
    events->RemoveListener(EventID::WinLevel, EventCallback::Of<&GameController::OnWin>(this));
    events->RemoveListener(EventID::LoseLevel, EventCallback::Of<&GameController::OnLose>(this));
  }
}

void GameController::OnDestroy() {
  StopAllCoroutines();
  // Another controller may have taken the pointer in its own Awake by now; clearing it without
  // this test would wipe that one.
  if (instance_ == this) instance_ = nullptr;
}

SawScript* GameController::sawScript() {
  if (!sawScript_ || sawScript_->IsDestroyed()) sawScript_ = engine::World::FindObjectOfType<SawScript>(true);
  return sawScript_;
}

void GameController::Start() {
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Main);
  // The flag is raised only when the reset succeeds, so a failed reset is tried again at the next
  // Start and a successful one is not repeated.
  if (!TryOutFlow::resetSkinTry && TryOutFlow::ResetListTryOut()) TryOutFlow::resetSkinTry = true;
  // PayUnpaidLevelEnd earns with Notice::Later, so the change it returns is announced here.
  Wallet::Announce(PayUnpaidLevelEnd());
  CashData::Instance().CalculateEssentialParam();
  // The very first opening goes straight into play without Play(), hence without its interstitial
  // call and its stage-start reports. SetupPlay runs before StartGame here, so it must not rely on
  // the brick field being filled.
  if (!PlayedLevel::IsCustom() && PlayerprefsManager::Level() == 0 && PlayerprefsManager::FirstOpenGame() == 0) {
    SetupPlay(false);
    PlayerprefsManager::SetFirstOpenGame(1);
  }
  StartGame();
  checkBoosterLevel1();
  if (boosterController) boosterController->CheckCurrentUpgrape(true);
  ScreenLinks::CheckSkinUsing();
  CashData::Instance().continuousUpgrape = 0;
  CashData::Instance().CalculateUpgrapeCost();
  // Posted after the costs are calculated, because the upgrade buttons refresh their prices on
  // this event.
  EventDispatcher::Instance()->PostEvent(EventID::UpdatePrice);
  if (sawMovement)
    if (engine::FABRIK* fabrik = sawMovement->Solver()) sawMovement->rodLength = FinalIKExtension::GetTotalLengthIK(*fabrik);
  // Restart writes this value back before it reloads the scene.
  idskinBucket = PlayerprefsManager::CheckSkinBucketUsing();
}

DollarChange GameController::PayUnpaidLevelEnd() {
  const DollarChange none{Wallet::Balance(), 0.0f, DollarReason::LevelEnd};
  const int unpaid = PlayerprefsManager::UnpaidLevelEndDollar();
  if (unpaid == 0) return none;
  // Cleared before paying, so the same amount cannot be paid twice: a stored 250 is earned once
  // and the next call reads 0. A negative amount is cleared too, but earns nothing.
  PlayerprefsManager::SetUnpaidLevelEndDollar(0);
  if (unpaid < 0) {
    engine::Log::Warning(engine::Format("level: ignoring an unpaid level end of {0}", unpaid));
    return none;
  }
  engine::Log::Debug(engine::Format("level: paying the {0} of the last level end, left unclaimed", unpaid));
  return Wallet::Earn(static_cast<float>(unpaid), DollarReason::LevelEnd, Wallet::Notice::Later);
}

void GameController::checkBoosterLevel1() {
  checkBoosterSize = true;
  checkBoosterSpeed = true;
  checkBoosterPower = true;
  checkBoosterMultiplier = true;
}

void GameController::SetupPlay(bool /*isFirstPlay*/) {
  CashData::Instance().CalculateArmPrice();
  ScreenLinks::ShowPlayScreens();
  SetGamePlayCanvs();
  if (GameplayCanvasController* hud = GameplayCanvasController::Instance()) hud->PrepareForPlay();
  if (RewardBox) RewardBox->SetActive(false);
  // Only the first call sets the time; a later SetupPlay on this controller keeps the start from
  // which LogStageEvent measures the play time.
  if (!startTime.Ticks()) startTime = engine::Clock::Now();
  playing_ = true;
}

void GameController::SetGamePlayCanvs() {
  if (GameplayCanvasController* hud = GameplayCanvasController::Instance()) hud->ShowScreen();
  gamePlayShow = true;
}

void GameController::Play() {
  sdk::AdsController::Instance().ShowInters2(nullptr, "Play");
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Gameplay);
  SetupPlay(false);
  // Stages are reported from 1, while the stored level counts from 0: stored level 4 is stage 5.
  const int stage = PlayerprefsManager::Level() + 1;
  sdk::GameAnalyticsV2::LogStageStart(stage, StageMode(), true, {});
  sdk::GameAnalyticsV2::LogPlayCountStart(stage, StageMode(), {});
  if (const CustomLevel* custom = PlayedLevel::Custom()) engine::Log::Debug("picture: start " + custom->name);
  else engine::Log::Debug(engine::Format("Start level {0}", stage));
  if (TryOutFlow::CanOfferTry()) TryOutFlow::isShowPopupKeepIt = TryOutFlow::ShowTryIt();
}

// Builds the wall in a fixed order: textures, empty field, bricks, booster kinds, combined blocks
// with their backing, then the seal. The counters are cleared first because totalBrick grows with
// each brick added.
void GameController::StartGame() {
  AudioManager::Instance()->PlayBgm("Background Music", 1);
  level = PlayerprefsManager::Level();
  totalBrick = breakBrick = 0;
  ended_ = false;
  const GameDataManager& catalogue = GameDataManager::Instance();
  levelSprite = PlayedLevel::Sprite();
  const Picture& picture = levelSprite.GetPicture();
  // At least 1 by 1, so an empty picture still gives a texture of valid size; its pixels are
  // simply not loaded.
  pictureTexture_ = std::make_shared<engine::Texture>(std::max(picture.Width(), 1), std::max(picture.Height(), 1));
  pictureTexture_->SetName(levelSprite.Path());
  if (!picture.Empty()) pictureTexture_->LoadRawTextureData(picture.Pixels());
  // Point filtering and clamping keep neighbouring pixels, and the opposite edge, from bleeding
  // into a brick's colour.
  pictureTexture_->SetFilterMode(engine::FilterMode::Point);
  pictureTexture_->SetWrapMode(engine::WrapMode::Clamp);
  pictureTexture_->Apply();
  wholePicMat->SetMainTexture(pictureTexture_);
  // A separate copy, shared by the wall blocks and the backing. ClearMaskPixel erases broken
  // bricks from it, while wholePicMat keeps the full picture.
  maskTexture_ = pictureTexture_->Clone();
  maskTexture_->SetName(levelSprite.Path() + " (mask)");
  maskTexture_->SetFilterMode(engine::FilterMode::Point);
  maskTexture_->Apply();
  cubeShareMat->SetMainTexture(maskTexture_);
  wallBackingMat->SetMainTexture(maskTexture_);

  const int width = picture.Width();
  const int height = picture.Height();
  const glm::vec3 origin = startPoint ? startPoint->Position() : transform().Position();
  const glm::vec3 up(0, 1, 0), right(1, 0, 0), forward(0, 0, 1);
  brickField->Reset(width, height, size, origin);
  // At least 1 when combining, because CombineBlocks steps by this value and its loops would never
  // end with 0. A value of 0 stands for no combining.
  brickField->blockSize = catalogue.isUseCombineMesh ? std::max(catalogue.blockCombineValue, 1) : 0;

  // Every brick is a cell of the field; its object comes from the pool later,
  // only where one is needed, so without the pool there is no wall.
  const int columns = PoolManager::Instance() ? width : 0;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < height; ++j) {
      // Transparent pixels stay gaps and are not counted, so every share is measured against real
      // bricks only.
      if (!picture.IsOpaque(i, j)) continue;
      float rx = engine::Random::Range(minOffsetRotation.x, maxOffsetRotation.x);
      float ry = engine::Random::Range(minOffsetRotation.y, maxOffsetRotation.y);
      float rz = engine::Random::Range(minOffsetRotation.z, maxOffsetRotation.z);
      float d = engine::Random::Range(-ZOffsetPosition, ZOffsetPosition);
      // Pixel (i, j) sits i steps right and j steps up from the origin; the random offset moves it
      // only in depth. With a size of 0.5, pixel (3, 2) lies 1.5 right and 1.0 up.
      glm::vec3 position = origin + up * (size * static_cast<float>(j)) + right * (size * static_cast<float>(i)) +
                           forward * d;
      float s = engine::Random::Range(-sizeOffset, sizeOffset);
      // A sizeOffset of 0.1 gives bricks between 0.9 and 1.1 times the cell size. The spacing
      // above uses the plain size, so the variation does not add up along a row.
      brickField->Add(i, j, position, glm::quat(glm::radians(glm::vec3(rx, ry, rz))), size * (1.0f - s));
      totalBrick += 1;
    }
  }

  static const std::map<BoosterType, ListPosition> kNone;
  const PictureInfo* info = PlayedLevel::Info();
  // The booster controller's positions take precedence over the picture's own, even when its map
  // is empty; with neither source, kNone marks no brick.
  const auto& boosters = boosterController ? boosterController->boosterPosition : info ? info->boosterPosition : kNone;
  for (const auto& [kind, list] : boosters)
    for (const glm::vec2& p : list.lstPos) brickField->SetType(static_cast<int>(p.x), static_cast<int>(p.y), kind);
  if (catalogue.isUseCombineMesh) {
    CombineBlocks();
    BuildBacking();
  }
  // Sealed only once the cells, booster kinds and combined blocks are all in place.
  brickField->Seal();
  if (GameplayCanvasController* hud = GameplayCanvasController::Instance()) {
    if (PlayedLevel::IsCustom()) hud->SetCustomLevelText();
    else hud->SetLevelText(level);
  }
}

// Splits the field into squares of blockSize cells and gives each square with standing bricks one
// combined mesh. Squares at the far edges are cut to the field: with a width of 10 and a block
// size of 4, the last column of blocks covers x 8 and 9.
void GameController::CombineBlocks() {
  const int combine = brickField->blockSize;
  const int width = brickField->Width(), height = brickField->Height();
  std::vector<glm::ivec2> cells;
  cells.reserve(static_cast<size_t>(combine) * static_cast<size_t>(combine));
  for (int bx = 0; bx * combine < width; ++bx)
    for (int by = 0; by * combine < height; ++by) {
      cells.clear();
      for (int x = bx * combine; x < std::min((bx + 1) * combine, width); ++x)
        for (int y = by * combine; y < std::min((by + 1) * combine, height); ++y)
          if (brickField->IsStanding(x, y)) cells.emplace_back(x, y);
      // Squares without bricks get no object and no entry in blockCombinedDic, so a lookup there
      // can find nothing.
      if (cells.empty()) continue;
      char name[64];
      std::snprintf(name, sizeof name, "(%.1f, %.1f)", static_cast<double>(bx), static_cast<double>(by));
      engine::GameObject* blockObject = engine::GameObject::Create(name, simpleMeshCombine);
      auto* block = blockObject->AddComponent<BrickBlock>();
      // The key is the block's index, not a cell: with a block size of 4, cell (9, 5) belongs to
      // block (2, 1).
      blockCombinedDic[{bx, by}] = block;
      block->CombineMeshes(cubeShareMat, *brickField, cells);
    }
}

void GameController::BuildBacking() {
  // The backing object is created once; later calls rebuild it from the current field.
  if (!backing_) {
    engine::GameObject* object = engine::GameObject::Create(WallBacking::kObjectName, simpleMeshCombine);
    backing_ = object->AddComponent<WallBacking>();
  }
  backing_->Build(wallBackingMat, *brickField);
}

void GameController::ClearMaskPixel(int x, int y) {
  // Comes before the mask's own checks, so the backing loses its cell even when there is no mask
  // texture.
  if (backing_) backing_->Remove(x, y);
  if (!maskTexture_ || x < 0 || y < 0 || x >= maskTexture_->Width() || y >= maskTexture_->Height()) return;
  // Full transparency makes the pixel a hole for the cutout wall material that samples this mask.
  maskTexture_->SetPixel32(x, y, engine::Color32(0, 0, 0, 0));
  maskTexture_->Apply();
}

void GameController::BreakBrick(engine::GameObject& brick) {
  // Counted before the check, so the progress and the threshold include the brick that has just
  // broken.
  breakBrick += 1;
  CheckGameState(&brick);
}

void GameController::CollectBrick(int collected) {
  // Also keeps the division below from dividing by zero.
  if (totalBrick <= 0) return;
  // The player's Next ends this level when its rating prompt closes: a
  // level-complete popup opened now would stand beside the prompt.
  if (GameplayCanvasController* hud = GameplayCanvasController::Instance(); hud && hud->IsEnding()) return;
  // The share must lie strictly above kCompleteShare. Each further brick collected can meet this
  // test again; CompleteLevel turns the repeats away.
  if (static_cast<float>(collected) / static_cast<float>(totalBrick) > kCompleteShare && isWin())
    CompleteLevel(kStarsOfAWholeWall, 1.0f);
}

float GameController::BrokenShare() const {
  // A fraction, not a percentage: 30 of 120 bricks give 0.25, and a wall without bricks gives 0.
  return totalBrick > 0 ? static_cast<float>(breakBrick) / static_cast<float>(totalBrick) : 0.0f;
}

bool GameController::CompleteLevel(int stars, float share) {
  // The level-complete popup's own guard reads the stored progress, which a win resets: a second
  // completion would post a second WinLevel and report the stage's end twice.
  if (ended_) {
    engine::Log::Debug(engine::Format("level: already ended; {0} stars at {1} not counted again", stars, share));
    return false;
  }
  // Set before SetStars, so a call that comes back here while the flow runs is refused.
  ended_ = true;
  return LevelCompleteFlow::SetStars(stars, share);
}

// The whole wall and the pass threshold are tested separately, since with a threshold below 100
// percent the Next control appears while bricks still stand.
void GameController::CheckGameState(engine::GameObject* go) {
  GameplayCanvasController* hud = GameplayCanvasController::Instance();
  if (hud && totalBrick > 0) hud->SetProgress(BrokenShare(), go);
  if (breakBrick >= totalBrick) {
    // Recorded even without a gameplay screen; the same goes for nextShown_ below.
    backHidden_ = true;
    if (hud) hud->HideBackButton();
    PlayerprefsManager::SetPreArmBaseCost(CashData::Instance().armBaseCost);
  }
  // With a threshold of 0.75 and 200 bricks, this holds from the 150th broken brick on, and
  // ShowNextButton is called again for each one after it.
  if (totalBrick > 0 && BrokenShare() >= PassThreshold()) {
    nextShown_ = true;
    if (hud) hud->ShowNextButton();
  }
}

float GameController::GetProgress() const {
  if (totalBrick <= 0) return 0.0f;
  // Rounds up to a whole percent, unlike BrokenShare: 1 of 300 gives 399 / 300 = 1, so 0.01, and
  // 299 of 300 already gives 1.0. The 64-bit product keeps large brick counts from overflowing.
  long long percent = (100LL * breakBrick + totalBrick - 1) / totalBrick;
  return static_cast<float>(percent) / 100.0f;
}

void GameController::OnWin(const EventParam&) {
  // Also set here, because the event may be posted by something other than CompleteLevel.
  ended_ = true;
  AudioManager::Instance()->StopBgm();
  AudioManager::Instance()->PlaySfx("sfx_win", 1);
  if (PlayedLevel::IsCustom()) {
    // The player's own picture: the catalogue's level and progress stay.
    LogStageEvent(ResultState::win);
    PlayedLevel::Won();
    return;
  }
  PlayerprefsManager::SetLoseCount(0);
  // Asked before the stored level moves on below.
  if (PlayerprefsManager::isFirstLevel()) ScreenLinks::ShowReview();
  // Counts from the level this scene loaded, not from the stored one, so a repeated write stores
  // the same number instead of skipping a level.
  PlayerprefsManager::SetLevel(level + 1);
  PlayerprefsManager::SetProgress(0);
  // Reported after the level has advanced: Play named stage 5 for stored level 4, and the stored
  // level is now 5, so start and end agree.
  LogStageEvent(ResultState::win);
}

void GameController::OnLose(const EventParam&) {
  ended_ = true;
  AudioManager::Instance()->StopBgm();
  AudioManager::Instance()->PlaySfx("sfx_lose", 1);
  // Losing the player's own picture does not count towards the catalogue's losses.
  if (!PlayedLevel::IsCustom()) PlayerprefsManager::SetLoseCount(PlayerprefsManager::LoseCount() + 1);
  LogStageEvent(ResultState::lose);
}

void GameController::LogStageEvent(ResultState state) {
  // A custom level leaves the stored level alone: its end names the stage its start did.
  const int stage = PlayerprefsManager::Level() + (PlayedLevel::IsCustom() ? 1 : 0);
  // Rounded to hundredths of a second: 12.3456 becomes 1234.56, then 1235, then 12.35.
  const double playTime = std::round(engine::TotalSeconds(engine::Clock::Now() - startTime) * 100.0) / 100.0;
  // A percentage with two decimals: 37 of 120 bricks give 30.83. An empty wall reports 0 instead
  // of dividing by zero.
  const double percent = totalBrick > 0 ? std::round(100.0 * breakBrick / totalBrick * 100.0) / 100.0 : 0.0;
  // Despite its name, this carries the player's dollar balance as text.
  const std::string howToEnd = engine::ShortestText(PlayerprefsManager::Dollar());
  const std::string percentComplete = engine::Format("{0}%", percent);
  engine::Log::Debug(engine::Format("level: stage end {0} {1} {2} {3}s {4} {5}", stage, StageMode(), sdk::ToString(state),
                                    playTime, howToEnd, percentComplete));
  sdk::GameAnalyticsV2::LogStageEnd(stage, StageMode(), state, playTime, howToEnd, percentComplete, true, {});
}

void GameController::Restart(std::function<void()> onComplete) {
  PlayerprefsManager::SetCheckSkinBucketUsing(idskinBucket);
  TryOutFlow::isShowPopupKeepIt = false;
  PlayedLevel::OnSceneReload();
  // Passes a copy of `onComplete`, because the fallback below still needs it when the fade loader
  // refuses.
  if (ScreenLinks::LoadSceneFade(kSceneName, onComplete)) return;
  engine::Log::Debug("level: no fade panel; loading MainGame at once");
  if (onComplete) {
    // The listener must know its own id to remove itself, but the id exists only once it is
    // registered; the shared integer is filled in afterwards and read when the scene has loaded.
    auto id = std::make_shared<int>(0);
    *id = engine::SceneManager::AddSceneLoadedListener([id, onComplete](engine::Scene& scene) {
      // Other scenes leave the listener waiting. It is removed before the callback runs, so a
      // later load of the same scene does not run it again.
      if (scene.Name() != kSceneName) return;
      engine::SceneManager::RemoveSceneLoadedListener(*id);
      onComplete();
    });
  }
  // Comes after the listener is registered, so the load cannot finish unnoticed.
  engine::SceneManager::LoadScene(kSceneName);
}

void GameController::NextLevel() {
  // Writes the same number as OnWin, since both start from this scene's level; calling this after
  // a win therefore moves on by one level, not two.
  if (PlayedLevel::IsCustom()) PlayedLevel::Won();
  else PlayerprefsManager::SetLevel(level + 1);
  Restart();
}

engine::Task<> GameController::CountDownTimeKeepIt() {
  // Starting from 5, this posts five events, with 4 down to 0 left.
  while (timeKeepIt > 0) {
    co_await engine::WaitForSeconds(1);
    timeKeepIt -= 1;
    EventDispatcher::Instance()->PostEvent(EventID::UpdateTimeKeepIt);
  }
  // Only a countdown that lands exactly on 0 acts. Setting the counter to 0 or below during a wait
  // cancels it, because the step after the wait takes it below 0.
  if (timeKeepIt == 0) TryOutFlow::BtnKeepIt();
}

// Follows the same rules as CountDownTimeKeepIt, with the claim of fifteen times the money at the
// end.
engine::Task<> GameController::CountDownTimeX15Money() {
  while (timeX15Money > 0) {
    co_await engine::WaitForSeconds(1);
    timeX15Money -= 1;
    EventDispatcher::Instance()->PostEvent(EventID::UpdateTimeClaimX15Money);
  }
  if (timeX15Money == 0) ScreenLinks::ClaimMoney(15);
}

// Skips the broken and collected counts, but a level that has already ended is still refused.
void GameController::TestWin() { CompleteLevel(kStarsOfAWholeWall, 1.0f); }

void GameController::TestDay() {
  std::string day = PlayerprefsManager::CurrentDay();
  auto parsed = engine::DateTime::ParseInvariant(day);
  if (!parsed) {
    engine::Log::Warning("level: the stored day \"" + day + "\" is not a date");
    return;
  }
  // Moves the stored day back by one; text that cannot be read as a date was left unchanged above.
  PlayerprefsManager::SetCurrentDay(parsed->AddDays(-1).ToShortDateString());
}

}  // namespace game
