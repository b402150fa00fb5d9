#pragma once
// The look of the play screens (HUD, upgrade panel, booster slots and
// offer): the palette and the basic builders. It sits below the screens so
// the game's own screens can use it; screens/ui/screen_style.h takes it
// over and adds the pieces only the screens need.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/text_layout.h"

namespace engine {
class Button;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace game::style {

inline constexpr glm::vec4 kWhite{1.00f, 1.00f, 1.00f, 1};
inline constexpr glm::vec4 kInk{0.16f, 0.14f, 0.30f, 1};
inline constexpr glm::vec4 kSoftInk{0.38f, 0.35f, 0.56f, 1};
inline constexpr glm::vec4 kGreen{0.36f, 0.80f, 0.30f, 1};
inline constexpr glm::vec4 kOrange{1.00f, 0.62f, 0.16f, 1};
inline constexpr glm::vec4 kYellow{1.00f, 0.84f, 0.24f, 1};
inline constexpr glm::vec4 kBlue{0.22f, 0.60f, 1.00f, 1};
inline constexpr glm::vec4 kRed{0.96f, 0.33f, 0.36f, 1};
inline constexpr glm::vec4 kPurple{0.47f, 0.36f, 0.95f, 1};
inline constexpr glm::vec4 kGrey{0.60f, 0.62f, 0.72f, 1};
inline constexpr glm::vec4 kPill{0.10f, 0.12f, 0.28f, 0.62f};
inline constexpr glm::vec4 kCard{1.00f, 1.00f, 1.00f, 1};
inline constexpr glm::vec4 kMaxGreen{0.55f, 1.00f, 0.45f, 1};

glm::vec4 Darker(glm::vec4 color, float factor);

// An icon of assets/ui/icons by name ("coin"), cached.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& icon);
// An icon placed at `anchor` (anchor and pivot) with a square size; it lets pointers through.
engine::UiImage* Icon(const std::string& name, engine::Transform* parent, const std::string& icon, glm::vec2 anchor,
                      glm::vec2 position, float size);
// A label the code writes (numbers, amounts), in the display font with an
// ink outline (none when `outline` is transparent), best fit down to half size.
engine::Text* Value(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    glm::vec4 color = kWhite, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    glm::vec4 outline = kInk);
// A label showing the localisation key `textKey`.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& textKey, float size,
                    glm::vec4 color = kWhite, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    glm::vec4 outline = kInk);
// A glossy button with a lip; `textKey` (may be empty) is its localised label.
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& textKey,
                       glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A round-cornered button holding one icon.
engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                           glm::vec4 color, glm::vec2 anchor, glm::vec2 position, float size);
// A translucent pill behind over-the-scene labels.
engine::UiImage* Pill(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size);
// A white card with a soft drop shadow.
engine::UiImage* Card(const std::string& name, engine::Transform* parent, glm::vec2 size, int radius = 56);
// The face image of a button made by Button() (its colour is the button's).
engine::UiImage* FaceOf(engine::Button* button);

}  // namespace game::style
