#pragma once
// Small signal toolkit of the synthesiser: mono float buffers at one sample
// rate, envelopes, filters, echo and reverb, and mixing that can wrap around
// the end of a buffer so loops join without a seam.

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;  // samples per second of every generated clip
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

inline int64_t Samples(double seconds) { return static_cast<int64_t>(seconds * kRate + 0.5); }
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double note);

// Repeatable white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

// Attack, decay, sustain level, release; times in seconds. `gate` is how
// long the note is held before its release starts.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  float At(double t, double gate) const;
};

// One-pole low-pass; High() gives the matching high-pass.
class OnePole {
 public:
  explicit OnePole(double cutoffHz);
  float Low(float x);
  float High(float x) { return x - Low(x); }

 private:
  float a_, z_ = 0;
};

// Two-pole state-variable filter (low, band and high outputs).
class Svf {
 public:
  Svf(double cutoffHz, double q);
  void SetCutoff(double cutoffHz);
  // Runs one sample; read the outputs after.
  void Run(float x);
  float low = 0, band = 0, high = 0;

 private:
  float f_, damp_;
};

// Adds `note` (times `gain`) into `out` from `start`; samples past the end
// wrap to the beginning when `wrap`, else they are dropped.
void Mix(Mono& out, int64_t start, const Mono& note, float gain, bool wrap);

// Echo with feedback. A looping buffer is processed as a ring, so echoes of
// its end sound at its start; otherwise the buffer grows by `tailSeconds`.
Mono Echo(const Mono& in, double delaySeconds, float feedback, float wet, bool loop, double tailSeconds = 0);
// A small room (parallel combs into all-passes), the same ring rule as Echo.
Mono Reverb(const Mono& in, float roomSize, float damping, float wet, bool loop, double tailSeconds = 0);

float Peak(const Mono& x);
float Rms(const Mono& x);
double ToDbfs(float amplitude);
// Scales so the highest peak sits at `peakDbfs` (e.g. -3).
void Normalize(Mono& x, double peakDbfs);
// Short fades so a one-shot starts and ends at silence.
void FadeEdges(Mono& x, double inSeconds, double outSeconds);
// Drops trailing near-silence (below `threshold`), keeping `keepSeconds` after it.
void TrimTail(Mono& x, float threshold, double keepSeconds);

}  // namespace synth
