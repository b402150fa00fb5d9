#pragma once
// What a skin looks like: the template of the machine in that skin. The
// same record drives the 3D model (SkinModelBuilder), the shop and reward
// pictures (SkinPicture) and the arm texture of a bucket skin.
//
// In the data asset:
//   { "shape": "Drum", "body": "#e94b4b", "trim": "#3b3f58", "accent": "#ffd24a",
//     "blade": "#d9dee8", "gloss": 0.5, "emission": "#000000", "teeth": 24 }

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/color.h"

namespace game {

// Bucket housings: Box (rounded block), Drum (round), Hex (six-sided),
// Spiked (a drum with spikes), Ring (a guard ring round the blade), Crown (a
// hex with jewels), Twin (two stacked drums).
enum class BucketShape { Box, Drum, Hex, Spiked, Ring, Crown, Twin };
// Crusher roller teeth: Block, Spike (long thin blades), Stud (round knobs), Saw (hooked discs).
enum class CrusherTeeth { Block, Spike, Stud, Saw };

struct SkinLook {
  std::string shape = "Box";  // a BucketShape or CrusherTeeth name, by machine
  engine::Color body{0.96f, 0.73f, 0.25f, 1};
  engine::Color trim{0.37f, 0.53f, 0.79f, 1};
  engine::Color accent{1, 1, 1, 1};
  engine::Color blade{0.85f, 0.87f, 0.91f, 1};  // bucket: blade tint; crusher: teeth
  float gloss = 0.35f;                           // 0 matte .. 1 shiny
  engine::Color emission{0, 0, 0, 1};            // glow added to the trim
  int teeth = 18;                                // blade teeth, or teeth per crusher roller

  BucketShape Bucket() const;
  CrusherTeeth Crusher() const;

  // Reads the members that are present; malformed colours or counts keep their defaults with a log line.
  static SkinLook FromJson(const nlohmann::json& json);
};

}  // namespace game
