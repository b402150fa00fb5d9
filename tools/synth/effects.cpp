/*
 * Builds each sound effect by mixing instrument notes, or samples computed in place, into a buffer
 * of fixed length. One-shots end in Finish, which adds the room, trims, fades and sets the level.
 * The two saw loops skip it, because a fade or a tail would break the join between their end and
 * their start; they use whole cycles per second and filters run over two laps instead.
 * SoundEffects runs all the builders and labels the results. Noise seeds are fixed, so each run
 * gives the same samples.
 */
#include "effects.h"

#include <cmath>
#include <string>

#include "instruments.h"

namespace synth {
namespace {

// Leaves 2 dB below the -1 dBFS limit that the checks in main.cpp apply.
constexpr double kOneShotPeakDbfs = -3.0;

// The length chosen here is a hard limit for the notes: Mix without wrap drops whatever runs past
// it.
Mono Silence(double seconds) { return Mono(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Finishes a one-shot: room, trimmed tail, fades, level.
Mono Finish(Mono x, float reverb = 0.12f) {
  // The room lengthens the clip by 0.4 s so its decay has space; a reverb of 0 keeps the sound dry
  // and its length unchanged.
  if (reverb > 0) x = Reverb(x, 0.4f, 0.5f, reverb, false, 0.4);
  // Levelling first gives the trim threshold the same meaning for loud and quiet mixes.
  Normalize(x, kOneShotPeakDbfs);
  TrimTail(x, 0.0005f, 0.02);  // about -66 dBFS
  // Fading must follow trimming, or the cut would leave a new, unfaded end. The 30 ms fade is
  // longer than the 20 ms kept, so it also reaches into the last audible part.
  FadeEdges(x, 0.001, 0.03);
  // The fades can lower the peak when it lies near an edge, so the level is set again.
  Normalize(x, kOneShotPeakDbfs);
  return x;
}

Mono Win() {
  Mono out = Silence(1.6);
  const int arpeggio[] = {72, 76, 79, 84};
  Adsr shortNote{0.005, 0.05, 0.6, 0.05};
  for (int i = 0; i < 4; ++i) {
    int64_t at = Samples(0.09 * i);
    // Each lead lasts 0.08 s plus 0.05 s of release, longer than the 0.09 s step, so neighbouring
    // notes overlap slightly.
    Mix(out, at, Lead(MidiHz(arpeggio[i]), 0.08, shortNote, 0), 0.35f, false);
    Mix(out, at, Mallet(MidiHz(arpeggio[i] + 12), 0.4), 0.25f, false);
  }
  Adsr held{0.01, 0.2, 0.7, 0.35};
  // The chord enters at 0.36 s, which is where a fifth arpeggio step would fall. Its notes last
  // 0.75 + 0.35 s and end at 1.46 s, inside the 1.6 s buffer.
  for (int tone : {84, 88, 91}) Mix(out, Samples(0.36), Lead(MidiHz(tone), 0.75, held, 0.25), 0.22f, false);
  Mix(out, Samples(0.36), Bell(MidiHz(96), 1.0), 0.15f, false);
  // Sparkles on the pentatonic scale, fading as they rise.
  const int sparkle[] = {96, 98, 100, 103, 105, 108, 103, 105};
  for (int i = 0; i < 8; ++i)
    Mix(out, Samples(0.42 + 0.08 * i), Bell(MidiHz(sparkle[i]), 0.4, 2.0, 1.2), 0.12f * (1 - i / 10.0f), false);
  return Finish(out, 0.18f);
}

// A short note through a low-pass that opens and closes: the "wah" of a muted horn.
Mono Wah(double hz, double gate, double glideTo) {
  Adsr env{0.02, 0.1, 0.8, 0.12};
  Mono note = Lead(hz, gate, env, glideTo > 0 ? 0.35 : 0.1, glideTo);
  // Richer than the lead alone: add the octave and twelfth so the filter has something to sweep.
  Mono rich = Lead(hz * 2, gate, env, 0.1, glideTo > 0 ? glideTo * 2 : 0);
  Svf filter(400, 2.0);
  for (size_t i = 0; i < note.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Half a sine over gate + 0.1 s: for a gate of 0.24 the cutoff climbs from 350 Hz to 1950 Hz
    // at 0.17 s and is back at 350 Hz by 0.34 s.
    double open = std::sin(kPi * std::min(1.0, t / (gate + 0.1)));
    filter.SetCutoff(350 + 1600 * open);
    filter.Run(note[i] + 0.5f * (i < rich.size() ? rich[i] : 0.0f));
    note[i] = filter.low;
  }
  return note;
}

Mono Lose() {
  Mono out = Silence(1.7);
  const int steps[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) Mix(out, Samples(0.3 * i), Wah(MidiHz(steps[i]), 0.24, 0), 0.5f, false);
  // The last note slides down one and a half semitones. With its release it ends at 0.9 + 0.77 =
  // 1.67 s, just inside the buffer.
  Mix(out, Samples(0.9), Wah(MidiHz(64), 0.65, MidiHz(62.5)), 0.5f, false);
  return Finish(out, 0.1f);
}

Mono StarAppear() {
  Mono out = Silence(0.9);
  Adsr swell{0.2, 0.1, 0.6, 0.2};
  Mix(out, 0, Lead(600, 0.35, swell, 0, 1800), 0.15f, false);
  const int rising[] = {84, 86, 88, 91, 93, 96, 98};
  for (int i = 0; i < 7; ++i)
    Mix(out, Samples(0.04 * i), Bell(MidiHz(rising[i]), 0.45, 2.0, 1.0), 0.16f, false);
  // Shimmer: bright noise that swells with the glissando.
  Noise noise(9);
  OnePole bright(5000);
  // These samples are written directly, without the bounds check in Mix, so the 0.5 s must stay
  // shorter than the buffer.
  for (size_t i = 0; i < static_cast<size_t>(Samples(0.5)); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] += bright.High(noise.Next()) * static_cast<float>(0.05 * std::sin(kPi * t / 0.5));
  }
  return Finish(out, 0.2f);
}

Mono StarAdd() {
  Mono out = Silence(0.8);
  Mix(out, 0, Bell(MidiHz(88), 0.8), 0.5f, false);
  Mix(out, 0, Bell(MidiHz(100), 0.5, 2.0, 1.0), 0.12f, false);
  Mix(out, 0, Mallet(MidiHz(76), 0.5), 0.3f, false);
  return Finish(out, 0.15f);
}

// Each star rings higher than the last; the third adds a sparkle on top.
Mono StarRise(int star) {
  // The index is star - 1, so star must be 1, 2 or 3.
  const int notes[] = {84, 88, 91};
  int note = notes[star - 1];
  Mono out = Silence(1.0);
  Mix(out, 0, Mallet(MidiHz(note - 5), 0.2), 0.3f, false);
  Mix(out, Samples(0.07), Bell(MidiHz(note), 0.9), 0.45f, false);
  Adsr env{0.01, 0.15, 0.5, 0.3};
  Mix(out, Samples(0.07), Lead(MidiHz(note), 0.25, env, 0.15), 0.18f, false);
  if (star == 3)
    for (int i = 0; i < 4; ++i) Mix(out, Samples(0.12 + 0.05 * i), Bell(MidiHz(note + 12 + 2 * i), 0.35, 2.0, 1.0), 0.1f, false);
  return Finish(out, 0.2f);
}

Mono ButtonTap() {
  Mono out = Silence(0.08);
  double phase = 0;
  Noise noise(3);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops from 1000 Hz towards 500 Hz, so phase is summed step by step; multiplying
    // the current frequency by t would bend the pitch wrongly.
    phase += 2 * kPi * (500 + 500 * std::exp(-t / 0.012)) / kRate;
    double click = t < 0.002 ? noise.Next() * 0.3 * (1 - t / 0.002) : 0;
    out[i] = static_cast<float>(std::exp(-t / 0.018) * std::sin(phase) + click);
  }
  return Finish(out, 0);
}

// Filters noise as a ring (two laps, the second kept) so it loops without a seam.
Mono RingNoise(size_t length, uint32_t seed, double centreHz, double q) {
  Noise noise(seed);
  Mono raw(length);
  for (float& v : raw) v = noise.Next();
  Svf band(centreHz, q);
  Mono out(length);
  // Both laps must read the same stored noise. The second overwrites the first and starts from the
  // state the end left behind, so the last sample leads into the first.
  for (int lap = 0; lap < 2; ++lap)
    for (size_t i = 0; i < length; ++i) {
      band.Run(raw[i]);
      out[i] = band.band;
    }
  return out;
}

// A tone whose pitch wobbles `wobbleHz` times a second; all rates are whole
// numbers of cycles per second, so a one-second loop repeats exactly.
double WobblePhase(double t, int hz, double wobbleDepthHz, int wobbleHz) {
  // The slope of this phase is a frequency of hz plus wobbleDepthHz times a cosine: 140, 3 and 2
  // swing between 137 and 143 Hz twice a second. The sine term is zero after whole cycles, so it
  // adds no drift over the loop.
  return 2 * kPi * (hz * t) + wobbleDepthHz / wobbleHz * std::sin(2 * kPi * wobbleHz * t);
}

Mono SawRunning() {
  const size_t n = static_cast<size_t>(kRate);  // one second
  Mono out(n);
  Mono hiss = RingNoise(n, 21, 2600, 1.2);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double phase = WobblePhase(t, 140, 3.0, 2);
    double motor = 0;
    for (int h = 1; h <= 10; ++h) motor += std::sin(h * phase) / (h * 1.3);
    // Dips the level between 1 and 0.7, 35 times a second; a fractional rate would break the loop.
    double teeth = 1 - 0.3 * (0.5 + 0.5 * std::sin(2 * kPi * 35 * t));
    out[i] = static_cast<float>(motor * teeth * 0.5 + hiss[i] * 0.35);
  }
  // Takes the edge off the upper harmonics; run as a ring like the noise.
  OnePole soften(2500);
  for (int lap = 0; lap < 2; ++lap)
    for (float& v : out) v = soften.Low(v);
  Normalize(out, -8.0);
  return out;
}

Mono SawCutting() {
  const size_t n = static_cast<size_t>(kRate);
  Mono out(n);
  Mono grind = RingNoise(n, 33, 1300, 2.5);
  Mono grit = RingNoise(n, 34, 4000, 1.0);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The three swings add up to at most 0.45, so the factor stays between 0.1 and 1 and the
    // grinding never stops or changes sign.
    double bites = 0.55 + 0.2 * std::sin(2 * kPi * 13 * t) + 0.15 * std::sin(2 * kPi * 21 * t + 1) +
                   0.1 * std::sin(2 * kPi * 34 * t + 2);
    double phase = WobblePhase(t, 880, 25.0, 3);
    double whine = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
    out[i] = static_cast<float>((grind[i] * 1.6 + grit[i] * 0.4) * bites + whine * 0.12);
  }
  Normalize(out, -6.0);
  return out;
}

Mono BrickCollect() {
  Mono out = Silence(0.2);
  // Each row holds frequency in Hz, level and decay time in seconds; the higher partials are
  // weaker and fade sooner.
  const double partials[][3] = {{520, 1.0, 0.06}, {1230, 0.5, 0.035}, {2100, 0.3, 0.02}, {3300, 0.15, 0.012}};
  Noise noise(5);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = t < 0.003 ? noise.Next() * 0.4 * (1 - t / 0.003) : 0;
    for (const auto& p : partials) v += p[1] * std::exp(-t / p[2]) * std::sin(2 * kPi * p[0] * t);
    out[i] = static_cast<float>(v);
  }
  return Finish(out, 0);  // dry: it repeats fast while bricks pour in
}

Mono Coin() {
  Mono out = Silence(0.55);
  Mix(out, 0, Square(MidiHz(83), 0.075, 0.2), 0.5f, false);
  // The second note, five semitones higher, starts exactly when the first one ends.
  Mix(out, Samples(0.075), Square(MidiHz(88), 0.45, 0.16), 0.5f, false);
  Mix(out, Samples(0.075), Bell(MidiHz(100), 0.4, 2.0, 1.0), 0.1f, false);
  return Finish(out, 0.08f);
}

Mono Upgrade() {
  Mono out = Silence(1.2);
  Adsr riser{0.2, 0.05, 0.8, 0.05};
  Mix(out, 0, Lead(300, 0.25, riser, 0, 900), 0.2f, false);
  const int arpeggio[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    // Steps run from 0.22 to 0.46 s; the first overlaps the end of the riser, and the chord below
    // follows at 0.52 s, one step after the last.
    int64_t at = Samples(0.22 + 0.06 * i);
    Mix(out, at, Mallet(MidiHz(arpeggio[i]), 0.5), 0.3f, false);
    Mix(out, at, Bell(MidiHz(arpeggio[i] + 12), 0.5, 2.0, 1.2), 0.12f, false);
  }
  Adsr held{0.02, 0.2, 0.6, 0.3};
  for (int tone : {84, 88, 91}) Mix(out, Samples(0.52), Lead(MidiHz(tone), 0.3, held, 0.2), 0.12f, false);
  return Finish(out, 0.2f);
}

Mono Booster() {
  Mono out = Silence(1.0);
  const int steps[] = {67, 71, 74, 79, 83, 86, 91};
  for (int i = 0; i < 7; ++i) Mix(out, Samples(0.045 * i), Square(MidiHz(steps[i]), 0.12, 0.05), 0.3f, false);
  Mix(out, Samples(0.33), Bell(MidiHz(91), 0.6), 0.35f, false);
  Mix(out, Samples(0.33), Bell(MidiHz(98), 0.5, 2.0, 1.0), 0.12f, false);
  // A rising whoosh under the steps.
  Noise noise(11);
  Svf band(500, 2.0);
  for (size_t i = 0; i < static_cast<size_t>(Samples(0.35)); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The sweep stays under 3500 Hz, below the 3675 Hz where Svf stops following the cutoff.
    band.SetCutoff(500 + 3000 * t / 0.35);
    band.Run(noise.Next());
    out[i] += band.band * static_cast<float>(0.25 * std::sin(kPi * t / 0.35));
  }
  return Finish(out, 0.15f);
}

}  // namespace

std::vector<Clip> SoundEffects() {
  std::vector<Clip> clips;
  // Only the loops pass true; the flag makes main.cpp test the join instead of the silent edges.
  auto add = [&](std::string name, Mono samples, bool loop = false) {
    clips.push_back({std::move(name), "sfx", loop, std::move(samples)});
  };
  add("sfx_win", Win());
  add("sfx_lose", Lose());
  add("Star-Appear", StarAppear());
  add("Star-Add", StarAdd());
  for (int star = 1; star <= 3; ++star) add("Star-Rise-" + std::to_string(star), StarRise(star));
  add("sfx_button_tap", ButtonTap());
  add("sfx_saw_loop", SawRunning(), true);
  add("sfx_saw_cut", SawCutting(), true);
  add("sfx_brick_collect", BrickCollect());
  add("sfx_coin", Coin());
  add("sfx_upgrade", Upgrade());
  add("sfx_booster", Booster());
  return clips;
}

}  // namespace synth
