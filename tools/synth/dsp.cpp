/*
 * Supplies the arithmetic that the sound generators share: per-sample sources, envelopes and
 * filters, and functions that work on whole buffers. The noise source and the filters carry state
 * from call to call, so samples must go through in time order and each signal needs its own
 * object. Echo and Reverb pass their per-buffer work to RunEffect, which decides whether the sound
 * wraps round or gains a tail. Levelling, fading and trimming change the buffer in place.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Xorshift can never leave zero, which is why the constructor swaps seed 0 for 1. The largest
// state, 4294967295, divides to exactly 2 and so gives 1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

float Adsr::At(double t, double gate) const {
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return static_cast<float>(held(t));
  // The release starts from the level reached when the gate closed, so a short note does not jump:
  // with attack 0.2 and gate 0.1 it falls from 0.5. The squared ramp leaves a quarter of that
  // level halfway through.
  double level = held(gate);
  double r = (t - gate) / std::max(release, 1e-4);
  return r >= 1 ? 0.0f : static_cast<float>(level * (1 - r) * (1 - r));
}

OnePole::OnePole(double cutoffHz) : a_(static_cast<float>(1 - std::exp(-2 * kPi * cutoffHz / kRate))) {}

float OnePole::Low(float x) {
  z_ += a_ * (x - z_);
  return z_;
}

Svf::Svf(double cutoffHz, double q) : damp_(static_cast<float>(1 / q)) { SetCutoff(cutoffHz); }

void Svf::SetCutoff(double cutoffHz) {
  // The cap at kRate / 6 = 3675 Hz keeps f_ at or below 2 sin(pi / 6) = 1, because this filter
  // form turns unstable as f_ grows. The filter state is untouched, so the cutoff can be swept in
  // mid-signal.
  f_ = static_cast<float>(2 * std::sin(kPi * std::min(cutoffHz, kRate / 6.0) / kRate));
}

void Svf::Run(float x) {
  // The order matters: low takes the previous band, high takes the new low and the old band, and
  // band takes the new high.
  low += f_ * band;
  high = x - low - damp_ * band;
  band += f_ * high;
}

void Mix(Mono& out, int64_t start, const Mono& note, float gain, bool wrap) {
  const int64_t n = static_cast<int64_t>(out.size());
  if (n == 0) return;
  for (size_t i = 0; i < note.size(); ++i) {
    int64_t at = start + static_cast<int64_t>(i);
    // The % operator keeps the sign, so n is added back for a negative start: with n = 10,
    // position -3 becomes 7.
    if (wrap) at = ((at % n) + n) % n;
    else if (at < 0 || at >= n) continue;
    out[static_cast<size_t>(at)] += note[i] * gain;
  }
}

namespace {

// Runs `process` over the input as a ring (twice round, keeping the second
// lap, so the effect's state at the start is what the end left behind) or
// over the input followed by `tail` seconds of silence.
template <class Process>
Mono RunEffect(const Mono& in, bool loop, double tailSeconds, Process process) {
  if (loop) {
    Mono twice(in);
    twice.insert(twice.end(), in.begin(), in.end());
    Mono out = process(twice);
    return Mono(out.begin() + static_cast<long>(in.size()), out.end());
  }
  Mono padded(in);
  padded.resize(in.size() + static_cast<size_t>(Samples(tailSeconds)), 0.0f);
  return process(padded);
}

}  // namespace

Mono Echo(const Mono& in, double delaySeconds, float feedback, float wet, bool loop, double tailSeconds) {
  return RunEffect(in, loop, tailSeconds, [&](const Mono& x) {
    // At least one sample of delay, so the line is never empty and the modulo below is valid.
    const size_t d = static_cast<size_t>(std::max<int64_t>(1, Samples(delaySeconds)));
    std::vector<float> line(d, 0.0f);
    OnePole tone(3500);
    Mono out(x.size());
    size_t at = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      float delayed = line[at];
      // The slot is read before it is overwritten, which makes the delay d samples. Only what is
      // fed back passes the low-pass, so the first repeat is unfiltered and later ones grow
      // duller.
      line[at] = x[i] + tone.Low(delayed) * feedback;
      at = (at + 1) % d;
      out[i] = x[i] + delayed * wet;
    }
    return out;
  });
}

Mono Reverb(const Mono& in, float roomSize, float damping, float wet, bool loop, double tailSeconds) {
  return RunEffect(in, loop, tailSeconds, [&](const Mono& x) {
    // Delay lengths of the classic design, scaled from 44.1 kHz.
    const int combLengths[4] = {1116 / 2, 1188 / 2, 1277 / 2, 1356 / 2};
    const int allpassLengths[2] = {556 / 2, 441 / 2};
    struct Comb {
      std::vector<float> line;
      size_t at = 0;
      float store = 0;
    } combs[4];
    struct Allpass {
      std::vector<float> line;
      size_t at = 0;
    } allpasses[2];
    for (int i = 0; i < 4; ++i) combs[i].line.assign(static_cast<size_t>(combLengths[i]), 0.0f);
    for (int i = 0; i < 2; ++i) allpasses[i].line.assign(static_cast<size_t>(allpassLengths[i]), 0.0f);
    // A roomSize of 0.4 gives 0.812 and 1 gives 0.98; the combs die away only while this stays
    // below 1.
    const float feedback = 0.7f + 0.28f * roomSize;
    Mono out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
      float input = x[i] * 0.25f;
      float sum = 0;
      for (Comb& c : combs) {
        float y = c.line[c.at];
        c.store = y * (1 - damping) + c.store * damping;
        c.line[c.at] = input + c.store * feedback;
        c.at = (c.at + 1) % c.line.size();
        sum += y;
      }
      for (Allpass& a : allpasses) {
        float buffered = a.line[a.at];
        // Must come before sum is replaced below, since the line stores the stage's input.
        a.line[a.at] = sum + buffered * 0.5f;
        a.at = (a.at + 1) % a.line.size();
        sum = buffered - sum;
      }
      out[i] = x[i] + sum * wet;
    }
    return out;
  });
}

float Peak(const Mono& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const Mono& x) {
  if (x.empty()) return 0;
  double sum = 0;
  for (float v : x) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / x.size()));
}

double ToDbfs(float amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -120.0; }

void Normalize(Mono& x, double peakDbfs) {
  float peak = Peak(x);
  // Silence has no peak to scale by, so it is left as it is.
  if (peak <= 0) return;
  float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20) / peak);
  for (float& v : x) v *= gain;
}

void FadeEdges(Mono& x, double inSeconds, double outSeconds) {
  const size_t in = std::min(x.size(), static_cast<size_t>(Samples(inSeconds)));
  const size_t out = std::min(x.size(), static_cast<size_t>(Samples(outSeconds)));
  for (size_t i = 0; i < in; ++i) x[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= static_cast<float>(i) / out;
}

void TrimTail(Mono& x, float threshold, double keepSeconds) {
  size_t last = x.size();
  while (last > 0 && std::fabs(x[last - 1]) < threshold) --last;
  // Here last is one past the final loud sample. The min stops the kept part from lengthening the
  // buffer.
  x.resize(std::min(x.size(), last + static_cast<size_t>(Samples(keepSeconds))));
}

}  // namespace synth
