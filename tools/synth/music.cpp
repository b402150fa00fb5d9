#include "music.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "instruments.h"

namespace synth {
namespace {

constexpr double kBeatSeconds = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 24;

struct Note {
  double start;   // in eighth notes from the start of the bar
  double length;  // in eighth notes
  int midi;
};
using Bar = std::vector<Note>;

// Chords as MIDI notes, voiced close around middle C so changes move little.
struct Chord {
  int root;  // bass note
  std::array<int, 3> tones;
};
const Chord C{48, {60, 64, 67}};
const Chord G{43, {59, 62, 67}};
const Chord Am{45, {57, 60, 64}};
const Chord F{41, {57, 60, 65}};
const Chord Em{40, {59, 64, 67}};
const Chord Dm{38, {57, 62, 65}};

// Note names to MIDI numbers in the octaves the melody uses.
constexpr int B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88;

// The tune: the verse, the verse again with a climbing second half, and the
// bridge that leads back to the top.
const std::vector<Bar> kVerse = {
    {{0, 1, E5}, {1, 1, G5}, {2, 2, C6}, {4, 1, B5}, {5, 1, G5}, {6, 2, E5}},
    {{0, 1, D5}, {1, 1, G5}, {2, 2, B5}, {4, 1, A5}, {5, 1, G5}, {6, 2, D5}},
    {{0, 1, C5}, {1, 1, E5}, {2, 2, A5}, {4, 1, G5}, {5, 1, E5}, {6, 1, C5}, {7, 1, D5}},
    {{0, 3, A5}, {3, 1, G5}, {4, 2, F5}, {6, 1, E5}, {7, 1, D5}},
    {{0, 1, E5}, {1, 1, G5}, {2, 2, C6}, {4, 1, D6}, {5, 1, C6}, {6, 2, G5}},
    {{0, 2, B5}, {2, 1, A5}, {3, 1, G5}, {4, 2, D5}, {6, 2, G5}},
    {{0, 1, A5}, {1, 1, C6}, {2, 1, A5}, {3, 1, F5}, {4, 2, G5}, {6, 2, A5}},
    {{0, 2, G5}, {2, 1, F5}, {3, 1, E5}, {4, 3, D5}, {7, 1, B4}},
};
const std::vector<Bar> kVerseClimb = {
    {{0, 1, E5}, {1, 1, G5}, {2, 2, C6}, {4, 1, B5}, {5, 1, G5}, {6, 1, E5}, {7, 1, G5}},
    {{0, 1, D5}, {1, 1, G5}, {2, 1, B5}, {3, 1, D6}, {4, 2, B5}, {6, 2, G5}},
    {{0, 1, C5}, {1, 1, E5}, {2, 2, A5}, {4, 1, G5}, {5, 1, E5}, {6, 1, C5}, {7, 1, D5}},
    {{0, 3, A5}, {3, 1, G5}, {4, 2, F5}, {6, 1, A5}, {7, 1, B5}},
    {{0, 1, G5}, {1, 1, C6}, {2, 2, E6}, {4, 1, D6}, {5, 1, C6}, {6, 1, B5}, {7, 1, C6}},
    {{0, 2, D6}, {2, 2, B5}, {4, 1, G5}, {5, 1, A5}, {6, 2, B5}},
    {{0, 2, C6}, {2, 1, A5}, {3, 1, C6}, {4, 2, A5}, {6, 1, G5}, {7, 1, F5}},
    {{0, 1, E5}, {1, 1, F5}, {2, 5, G5}},
};
const std::vector<Bar> kBridge = {
    {{0, 4, A5}, {4, 2, C6}, {6, 2, A5}},
    {{0, 4, B5}, {4, 2, D6}, {6, 2, B5}},
    {{0, 3, G5}, {3, 1, E5}, {4, 2, G5}, {6, 2, B5}},
    {{0, 6, A5}, {6, 1, E5}, {7, 1, G5}},
    {{0, 2, F5}, {2, 2, A5}, {4, 3, D6}, {7, 1, C6}},
    {{0, 2, C6}, {2, 2, A5}, {4, 2, F5}, {6, 2, A5}},
    {{0, 2, B5}, {2, 2, D6}, {4, 1, G5}, {5, 1, A5}, {6, 1, B5}, {7, 1, D6}},
    {{0, 2, D6}, {2, 2, B5}, {4, 3, G5}},
};
const std::vector<Chord> kVerseChords = {C, G, Am, F, C, G, F, G};
const std::vector<Chord> kBridgeChords = {F, G, Em, Am, Dm, F, G, G};

int64_t At(int bar, double eighths) {
  return Samples((bar * kBeatsPerBar + eighths / 2) * kBeatSeconds);
}
double Eighths(double n) { return n * kBeatSeconds / 2; }

void AddMelody(Mono& out, int firstBar, const std::vector<Bar>& bars, float gain, bool sparkle) {
  Adsr env{0.015, 0.12, 0.65, 0.12};
  for (size_t b = 0; b < bars.size(); ++b) {
    for (const Note& n : bars[b]) {
      int bar = firstBar + static_cast<int>(b);
      double gate = Eighths(n.length) * 0.9;
      Mix(out, At(bar, n.start), Lead(MidiHz(n.midi), gate, env, n.length >= 3 ? 0.22 : 0.1), gain, true);
      if (sparkle) Mix(out, At(bar, n.start), Mallet(MidiHz(n.midi + 12), 0.6), gain * 0.35f, true);
    }
  }
}

void AddChords(Mono& out, int firstBar, const std::vector<Chord>& chords, bool bridge) {
  // Strums on a 3-3-2 pattern of eighths; the bridge strums on every beat, softer.
  const std::vector<double> verseHits = {0, 3, 6};
  const std::vector<double> bridgeHits = {0, 2, 4, 6};
  uint32_t seed = 1000u + static_cast<uint32_t>(firstBar) * 31u;
  for (size_t b = 0; b < chords.size(); ++b) {
    int bar = firstBar + static_cast<int>(b);
    const Chord& chord = chords[b];
    for (double hit : bridge ? bridgeHits : verseHits) {
      for (size_t k = 0; k < chord.tones.size(); ++k) {
        double strumDelay = 0.012 * k;  // a down-strum: low string first
        Mono note = Pluck(MidiHz(chord.tones[k]), 0.9, bridge ? 0.3f : 0.55f, seed++);
        Mix(out, At(bar, hit) + Samples(strumDelay), note, bridge ? 0.09f : 0.12f, true);
      }
    }
    for (int tone : chord.tones) Mix(out, At(bar, 0), Pad(MidiHz(tone), kBeatSeconds * 4 * 0.95), 0.05f, true);
  }
}

void AddBass(Mono& out, int firstBar, const std::vector<Chord>& chords) {
  // Root on one, a push on the "and" of two, the fifth on three, the octave leading on.
  struct Step {
    double start, length;
    int interval;
  };
  const std::vector<Step> pattern = {{0, 2, 0}, {3, 1, 0}, {4, 2, 7}, {6, 1, 12}, {7, 1, 7}};
  for (size_t b = 0; b < chords.size(); ++b) {
    int bar = firstBar + static_cast<int>(b);
    for (const Step& s : pattern)
      Mix(out, At(bar, s.start), Bass(MidiHz(chords[b].root + s.interval), Eighths(s.length) * 0.85), 0.32f, true);
  }
}

void AddDrums(Mono& out) {
  Mono kick = Kick();
  uint32_t seed = 77;
  for (int bar = 0; bar < kBars; ++bar) {
    bool bridge = bar >= 16;
    bool lastOfSection = bar % 8 == 7;
    for (double k : {0.0, 4.0}) Mix(out, At(bar, k), kick, 0.55f, true);
    if (!bridge && bar % 2 == 1) Mix(out, At(bar, 5), kick, 0.35f, true);
    for (double s : {2.0, 6.0}) Mix(out, At(bar, s), Snare(seed++), 0.22f, true);
    for (int e = 0; e < 8; ++e) {
      float accent = e % 2 ? 0.09f : 0.05f;
      Mix(out, At(bar, e), Hat(seed++, e == 7 && bar % 4 == 3 ? 0.09 : 0.025), accent, true);
    }
    if (!bridge)
      for (int s = 0; s < 16; ++s) Mix(out, At(bar, s * 0.5), Shaker(seed++), s % 4 == 2 ? 0.05f : 0.03f, true);
    if (lastOfSection) {
      // A little fill into the next section: sixteenth snares rising in level.
      for (int s = 0; s < 4; ++s) Mix(out, At(bar, 6 + s * 0.5), Snare(seed++), 0.08f + 0.04f * s, true);
    }
  }
}

}  // namespace

Mono BackgroundMusic() {
  Mono music(static_cast<size_t>(Samples(kBars * kBeatsPerBar * kBeatSeconds)), 0.0f);
  Mono lead(music.size(), 0.0f);
  AddMelody(lead, 0, kVerse, 0.3f, false);
  AddMelody(lead, 8, kVerseClimb, 0.28f, true);
  AddMelody(lead, 16, kBridge, 0.28f, false);
  lead = Echo(lead, kBeatSeconds * 0.75, 0.3f, 0.25f, true);

  Mono band(music.size(), 0.0f);
  AddChords(band, 0, kVerseChords, false);
  AddChords(band, 8, kVerseChords, false);
  AddChords(band, 16, kBridgeChords, true);
  AddBass(band, 0, kVerseChords);
  AddBass(band, 8, kVerseChords);
  AddBass(band, 16, kBridgeChords);

  Mono drums(music.size(), 0.0f);
  AddDrums(drums);

  for (size_t i = 0; i < music.size(); ++i) music[i] = lead[i] + band[i] + drums[i] * 0.9f;
  music = Reverb(music, 0.55f, 0.4f, 0.18f, true);
  // A gentle saturation of the loudest peaks (drum hits on chords) keeps them
  // from setting the level of everything else.
  Normalize(music, 0.0);
  for (float& v : music) v = std::tanh(v);
  Normalize(music, -3.0);
  return music;
}

}  // namespace synth
