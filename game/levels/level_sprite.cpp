/*
 * Lazy loading behind a shared State: the first GetPicture through a handle decodes the file, and
 * copies of that handle then see the same pixels. Handles built separately from one path compare
 * equal, but each loads its own.
 */
#include "game/levels/level_sprite.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace game {

LevelSprite::LevelSprite(std::string path) : state_(std::make_shared<State>()) {
  state_->path = std::move(path);
}

LevelSprite::LevelSprite(std::string path, Picture picture) : state_(std::make_shared<State>()) {
  state_->path = std::move(path);
  state_->picture = std::move(picture);
  state_->loaded = true;
}

const std::string& LevelSprite::Path() const {
  static const std::string none;
  return state_ ? state_->path : none;
}

const Picture& LevelSprite::GetPicture() const {
  static const Picture empty;
  if (!state_) return empty;
  if (!state_->loaded) {
    // Set before the read, so an unreadable file leaves the empty picture and is neither tried nor
    // logged again.
    state_->loaded = true;
    std::string error;
    if (auto picture = Picture::Load(engine::Resources::PathOf(state_->path), &error)) {
      state_->picture = std::move(*picture);
    } else {
      engine::Log::Error("levels: cannot read level picture " + state_->path + " (" + error + ")");
    }
  }
  return state_->picture;
}

}  // namespace game
