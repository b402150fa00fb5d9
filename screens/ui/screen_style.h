#pragma once
// The look shared by every screen: one palette, one display font with a dark
// ink outline, white rounded cards with a coloured ribbon, glossy buttons
// with a lip, and emoji icons. Builders here place named, localised pieces
// so the screen builders read as a list of what is on each screen.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/text_layout.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace screens::style {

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
// Translucent navy behind labels over the 3D scene.
inline constexpr glm::vec4 kPill{0.10f, 0.12f, 0.28f, 0.62f};
// Rows inside a white card.
inline constexpr glm::vec4 kRow{0.93f, 0.94f, 0.99f, 1};
inline constexpr glm::vec4 kCard{1.00f, 1.00f, 1.00f, 1};

// The same colour, darker by the factor (lips, outlines).
glm::vec4 Darker(glm::vec4 color, float factor);

// An icon of assets/ui/icons by name ("coin"), cached.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& icon);
// An icon placed at `anchor` (anchor and pivot) with a square size; it lets pointers through.
engine::UiImage* Icon(const std::string& name, engine::Transform* parent, const std::string& icon, glm::vec2 anchor,
                      glm::vec2 position, float size);
// A label showing the localisation key `textKey`, in the display font with an
// ink outline (none when `outline` is transparent), best fit down to half size.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& textKey, float size,
                    glm::vec4 color = kWhite, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    glm::vec4 outline = kInk);
// A label whose text the code writes (numbers, amounts); not localised.
engine::Text* Value(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    glm::vec4 color = kWhite, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    glm::vec4 outline = kInk);
// A glossy button with a lip; `textKey` (may be empty) is its localised label.
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& textKey,
                       glm::vec4 color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A round button holding one icon (settings, close, back).
engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                           glm::vec4 color, glm::vec2 anchor, glm::vec2 position, float size);
// The red round close button with a white cross.
engine::Button* CloseButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                            float size);
// A translucent pill behind over-the-scene labels.
engine::UiImage* Pill(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size);
// A white card with a soft drop shadow.
engine::UiImage* Card(const std::string& name, engine::Transform* parent, glm::vec2 size, int radius = 56);
// A coloured ribbon across the top of a card with the localised title.
engine::UiImage* Ribbon(const std::string& name, engine::Transform* parent, const std::string& titleKey,
                        glm::vec4 color, float width);
// The red notification dot (daily rewards).
engine::UiImage* Dot(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position);

}  // namespace screens::style
