/*
 * Converts the skin enumerations to their names and back. The parsers keep no table of their own:
 * they try each value in turn and compare its ToString name, so the two directions can't disagree.
 */
#include "game/skins/skin_type.h"

#include <stdexcept>

namespace game {

std::string_view ToString(SkinType type) {
  switch (type) {
    case SkinType::Crusher: return "Crusher";
    case SkinType::Bucket: return "Bucket";
    case SkinType::None: return "None";
  }
  throw std::out_of_range("SkinType");
}

std::string_view ToString(MethodUnlock method) {
  switch (method) {
    case MethodUnlock::None: return "None";
    case MethodUnlock::Video: return "Video";
    case MethodUnlock::Level: return "Level";
    case MethodUnlock::Daily: return "Daily";
  }
  throw std::out_of_range("MethodUnlock");
}

std::optional<SkinType> SkinTypeFromString(std::string_view name) {
  // Needs values without gaps and None as the last one; a gap would make ToString throw. Matching
  // is exact, so "bucket" finds nothing.
  for (int v = 0; v <= static_cast<int>(SkinType::None); ++v)
    if (ToString(static_cast<SkinType>(v)) == name) return static_cast<SkinType>(v);
  return std::nullopt;
}

std::optional<MethodUnlock> MethodUnlockFromString(std::string_view name) {
  // Daily is the upper bound here, so a member added after it is not found until the bound moves.
  for (int v = 0; v <= static_cast<int>(MethodUnlock::Daily); ++v)
    if (ToString(static_cast<MethodUnlock>(v)) == name) return static_cast<MethodUnlock>(v);
  return std::nullopt;
}

}  // namespace game
