#pragma once
// Colours are RGBA floats in [0, 1] (values above 1 are allowed for emission).

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;
// 8-bit RGBA, the pixel format of textures.
using Color32 = glm::u8vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); white for malformed text.
Color ColorFromHex(std::string_view hex);
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

}  // namespace engine
