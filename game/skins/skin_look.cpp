/*
 * Reads a skin's look from JSON and maps its shape name to an enum value. The name stays text
 * because the record does not know its machine: the caller picks Bucket or Crusher, and each
 * searches its own table.
 */
#include "game/skins/skin_look.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"

namespace game {
namespace {

// The position in each table is cast to the enum value, so the order here must match BucketShape
// and CrusherTeeth.
constexpr std::array<std::string_view, 7> kBucketShapes = {"Box", "Drum", "Hex", "Spiked", "Ring", "Crown", "Twin"};
constexpr std::array<std::string_view, 4> kCrusherTeeth = {"Block", "Spike", "Stud", "Saw"};

void ReadColor(const nlohmann::json& json, const char* key, engine::Color& out) {
  if (!json.contains(key)) return;
  const auto& v = json[key];
  std::string text = v.is_string() ? v.get<std::string>() : "";
  // Accepts # with 6 or 8 hex digits. The cast to unsigned char is needed because isxdigit is
  // undefined for negative char values.
  bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
             std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!hex) {
    engine::Log::Warning(std::string("skins: colour ") + key + " is not \"#RRGGBB\"; kept the default");
    return;
  }
  out = engine::ColorFromHex(text);
}

}  // namespace

// A name outside this table, such as the crusher's "Stud", gives Box.
BucketShape SkinLook::Bucket() const {
  for (size_t i = 0; i < kBucketShapes.size(); ++i)
    if (kBucketShapes[i] == shape) return static_cast<BucketShape>(i);
  return BucketShape::Box;
}

CrusherTeeth SkinLook::Crusher() const {
  for (size_t i = 0; i < kCrusherTeeth.size(); ++i)
    if (kCrusherTeeth[i] == shape) return static_cast<CrusherTeeth>(i);
  return CrusherTeeth::Block;
}

SkinLook SkinLook::FromJson(const nlohmann::json& json) {
  SkinLook look;
  if (!json.is_object()) return look;
  if (json.contains("shape") && json["shape"].is_string()) {
    look.shape = json["shape"].get<std::string>();
    bool known = std::find(kBucketShapes.begin(), kBucketShapes.end(), look.shape) != kBucketShapes.end() ||
                 std::find(kCrusherTeeth.begin(), kCrusherTeeth.end(), look.shape) != kCrusherTeeth.end();
    if (!known) engine::Log::Warning("skins: unknown shape \"" + look.shape + "\"; the machine's first shape is used");
  }
  ReadColor(json, "body", look.body);
  ReadColor(json, "trim", look.trim);
  ReadColor(json, "accent", look.accent);
  ReadColor(json, "blade", look.blade);
  ReadColor(json, "emission", look.emission);
  // Clamped as a double: 1e300 does not fit a float.
  if (json.contains("gloss") && json["gloss"].is_number())
    look.gloss = static_cast<float>(std::clamp(json["gloss"].get<double>(), 0.0, 1.0));
  // Only whole numbers count: 24 is taken, 24.0 is passed over without a warning, and 65 is
  // refused with one.
  if (json.contains("teeth") && json["teeth"].is_number_integer()) {
    int teeth = engine::JsonNumber<int>(json["teeth"]);
    if (teeth >= 4 && teeth <= 64) look.teeth = teeth;
    else engine::Log::Warning("skins: teeth must be 4..64; kept the default");
  }
  return look;
}

}  // namespace game
