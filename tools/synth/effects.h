#pragma once
// The game's sound effects. Loops (the saw's running and cutting sounds) are
// built from whole periods over their length so they repeat without a seam.

#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

struct Clip {
  std::string name;    // the game's clip name, also the file name
  std::string folder;  // "bgm" or "sfx"
  bool loop = false;
  Mono samples;
};

// Every effect, in a fixed order.
std::vector<Clip> SoundEffects();

}  // namespace synth
