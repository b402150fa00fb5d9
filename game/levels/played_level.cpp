/*
 * Answers questions about the level in play from one shared state: while that state holds a custom
 * level the answers come from it, otherwise from the catalogue and the stored preferences.
 * PlayCustom fills the state, Won marks it, and OnSceneReload empties it only if it was marked, so
 * a lost custom level stays for the replay.
 */
#include "game/levels/played_level.h"

#include <optional>

#include "engine/core/log.h"
#include "game/levels/game_data_manager.h"
#include "game/pictures/picture_shelf.h"
#include "game/state/playerprefs_manager.h"

namespace game {

// progress and won mean something only while custom holds a level.
struct PlayedLevel::State {
  std::optional<CustomLevel> custom;
  int progress = 0;
  bool won = false;
};

PlayedLevel::State& PlayedLevel::S() {
  static State state;
  return state;
}

void PlayedLevel::PlayCustom(CustomLevel level) {
  engine::Log::Debug("picture: playing " + level.name + " (" + std::to_string(level.info.totalBlock) + " bricks, " +
                     std::to_string(level.info.maxArmLength) + " arm segments to buy)");
  // Read before the move below, which would otherwise come first, as braces initialise from left
  // to right.
  const int stars = level.stars;
  S() = State{std::move(level), stars, false};
}

void PlayedLevel::BackToCatalogue() { S() = State{}; }

bool PlayedLevel::IsCustom() { return S().custom.has_value(); }

const CustomLevel* PlayedLevel::Custom() { return S().custom ? &*S().custom : nullptr; }

const PictureInfo* PlayedLevel::Info() {
  if (S().custom) return &S().custom->info;
  return GameDataManager::Instance().GetPictureInfo(PlayerprefsManager::Level());
}

LevelSprite PlayedLevel::Sprite() {
  if (S().custom) return S().custom->info.sprite;
  return GameDataManager::Instance().LoadLevelSprite(PlayerprefsManager::Level());
}

int PlayedLevel::Progress() { return S().custom ? S().progress : PlayerprefsManager::Progress(); }

void PlayedLevel::SetProgress(int stars) {
  if (!S().custom) return PlayerprefsManager::SetProgress(stars);
  S().progress = stars;
  // An empty shelfId means there is no shelf entry to update; the stars then last only as long as
  // this state.
  if (!S().custom->shelfId.empty()) PictureShelf::SetStars(S().custom->shelfId, stars);
}

void PlayedLevel::Won() {
  if (S().custom) S().won = true;
}

void PlayedLevel::OnSceneReload() {
  if (S().custom && S().won) {
    // Logged before the state is emptied, since the name goes with it.
    engine::Log::Debug("picture: " + S().custom->name + " won; back to level " +
                      std::to_string(PlayerprefsManager::Level() + 1));
    BackToCatalogue();
  }
}

}  // namespace game
