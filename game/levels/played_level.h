#pragma once
// The level being played: the catalogue's level at the stored level index,
// or a custom level made of the player's own picture. Whatever reads the
// played level's picture, boosters, brick count, arm length or stars asks
// here, so a custom level plays like any other while the stored level and
// its progress stay as they were.
//
// A custom level lasts until it is won (or the player goes back to the
// catalogue); a loss replays it. Its stars go to its picture's shelf entry,
// never to the store's level progress.

#include <memory>

#include "game/pictures/custom_level.h"

namespace game {

struct PictureInfo;

class PlayedLevel {
 public:
  // Plays `level` from the next load of the level scene on.
  static void PlayCustom(CustomLevel level);
  // Back to the stored catalogue level from the next load on.
  static void BackToCatalogue();
  // A custom level is being played (or its scene is about to load).
  static bool IsCustom();
  // The custom level, or null.
  static const CustomLevel* Custom();

  // The played level's entry: the custom one, else the catalogue's at the
  // stored level (null outside the catalogue).
  static const PictureInfo* Info();
  // The played level's picture (the catalogue's default outside the list).
  static LevelSprite Sprite();

  // Star milestones reached in this level: the store's for a catalogue level,
  // the picture shelf's for a custom one.
  static int Progress();
  static void SetProgress(int stars);

  // The level has been won: a custom one gives way to the catalogue at the
  // next load of the scene (so the level-complete flow still sees it).
  static void Won();
  // Called as the level scene reloads: drops a custom level that was won.
  static void OnSceneReload();

 private:
  struct State;
  static State& S();
};

}  // namespace game
