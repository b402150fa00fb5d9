#pragma once
// The look shared by every screen: one palette, one display font with a dark
// ink outline, white rounded cards with a coloured ribbon, glossy buttons
// with a lip, and emoji icons. Builders here place named, localised pieces
// so the screen builders read as a list of what is on each screen.

#include <string>

#include <glm/glm.hpp>

#include "game/ui/hud_style.h"

namespace engine {
class Button;
class Transform;
class UiImage;
}  // namespace engine

namespace screens::style {

// The palette and the basic builders are the play screens' own, so the HUD
// below the screens and the screens above it match piece for piece.
using game::style::kBlue;
using game::style::kCard;
using game::style::kGreen;
using game::style::kGrey;
using game::style::kInk;
using game::style::kOrange;
using game::style::kPill;
using game::style::kPurple;
using game::style::kRed;
using game::style::kSoftInk;
using game::style::kWhite;
using game::style::kYellow;

using game::style::Button;
using game::style::Card;
using game::style::Darker;
using game::style::Icon;
using game::style::IconButton;
using game::style::IconSprite;
using game::style::Label;
using game::style::Pill;
using game::style::Value;

// Rows inside a white card.
inline constexpr glm::vec4 kRow{0.93f, 0.94f, 0.99f, 1};

// The red round close button with a white cross.
engine::Button* CloseButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                            float size);
// A coloured ribbon across the top of a card with the localised title.
engine::UiImage* Ribbon(const std::string& name, engine::Transform* parent, const std::string& titleKey,
                        glm::vec4 color, float width);
// The red notification dot (daily rewards).
engine::UiImage* Dot(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position);

}  // namespace screens::style
