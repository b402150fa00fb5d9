#pragma once
// The background music: a cheerful 24-bar loop (48 s at 120 beats a minute)
// of strummed chords, pad, bass, a lead melody in three variations, and soft
// drums. Rendered as a ring, so the end flows into the start.

#include "dsp.h"

namespace synth {

Mono BackgroundMusic();

}  // namespace synth
