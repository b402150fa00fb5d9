#pragma once
// The instruments of the synthesiser. Each renders one note into a fresh
// buffer that starts at the note's onset; callers mix it where it belongs.

#include <cstdint>

#include "dsp.h"

namespace synth {

// Plucked string (Karplus-Strong): the chord strums of the music.
Mono Pluck(double hz, double seconds, float brightness, uint32_t seed);
// Wooden mallet bar: a fundamental and two quickly fading overtones.
Mono Mallet(double hz, double seconds);
// Glassy bell (two-operator FM with a falling index).
Mono Bell(double hz, double seconds, double ratio = 3.5, double index = 2.5);
// Soft flute-like lead with delayed vibrato. `glideTo` > 0 slides the pitch there over the note.
Mono Lead(double hz, double gate, const Adsr& env, double vibratoSemitones, double glideTo = 0);
// Round bass with a few harmonics so small speakers carry it.
Mono Bass(double hz, double gate);
// Slow, soft pad voice (three detuned triangles, low-passed).
Mono Pad(double hz, double gate);
// Band-limited square-ish tone (odd harmonics up to the Nyquist limit).
Mono Square(double hz, double seconds, double decaySeconds);

Mono Kick();
Mono Snare(uint32_t seed);
Mono Hat(uint32_t seed, double decaySeconds);
Mono Shaker(uint32_t seed);

}  // namespace synth
