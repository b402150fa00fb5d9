/*
 * Renders single notes and drum hits as new buffers, with no state kept between calls, so equal
 * arguments give equal samples. Pitched voices add up sines, bend one sine with another, or
 * circulate filtered noise; most drums shape seeded noise. A voice reaches silence either through
 * an Adsr, whose release is added to the gate when sizing the buffer, or through FadeEdges where a
 * decay would be cut off. Voices with a moving pitch sum their phase sample by sample.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kNyquist = kRate / 2.0;

// A sine partial of `hz` with an exponential decay, added into `out`.
void AddPartial(Mono& out, double hz, float amplitude, double decaySeconds, double phase = 0) {
  // Partials close to the Nyquist limit are left out, since those above it would fold back as
  // wrong pitches. The cut is at about 10474 Hz: the top partial of Mallet survives at 1046.5 Hz
  // (10256 Hz) but not a semitone higher.
  if (hz >= kNyquist * 0.95) return;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] += static_cast<float>(amplitude * std::exp(-t / decaySeconds) * std::sin(2 * kPi * hz * t + phase));
  }
}

}  // namespace

Mono Pluck(double hz, double seconds, float brightness, uint32_t seed) {
  Mono out(static_cast<size_t>(Samples(seconds)));
  // The loop delay is the line, half a sample of the averaging filter and a
  // fractional all-pass that tunes the string between whole samples.
  const double period = kRate / hz;
  // Taking off 0.6 rather than 0.5 keeps fraction at 0.1 or more, which holds c well below 1,
  // where the all-pass would ring. At 220 Hz the period is 100.23, length 99, fraction 0.73 and c
  // about 0.16.
  const size_t length = std::max<size_t>(2, static_cast<size_t>(period - 0.6));
  const double fraction = period - 0.5 - static_cast<double>(length);
  const float c = static_cast<float>((1 - fraction) / (1 + fraction));
  std::vector<float> line(length);
  Noise noise(seed);
  OnePole soften(1500 + 5000 * brightness);
  for (float& v : line) v = soften.Low(noise.Next());
  // Applied once per trip round the line, so higher notes fade faster. At 220 Hz about 0.996^220 =
  // 0.41 is left after a second, before the loss from averaging.
  const float decay = 0.996f;
  float previous = 0, apIn = 0, apOut = 0;
  size_t at = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float v = line[at];
    float averaged = decay * 0.5f * (v + previous);
    previous = v;
    // Uses the previous input and output of the all-pass, so apIn may only be updated afterwards.
    apOut = c * averaged + apIn - c * apOut;
    apIn = averaged;
    line[at] = apOut;
    at = (at + 1) % length;
    out[i] = v;
  }
  FadeEdges(out, 0.002, 0.03);
  return out;
}

Mono Mallet(double hz, double seconds) {
  Mono out(static_cast<size_t>(Samples(seconds)));
  // The decay times are fixed, so seconds only decides where the ringing is cut; the fade below
  // hides the cut.
  AddPartial(out, hz, 1.0f, 0.45);
  AddPartial(out, hz * 3.93, 0.35f, 0.07);
  AddPartial(out, hz * 9.8, 0.12f, 0.02);
  FadeEdges(out, 0.002, 0.02);
  return out;
}

Mono Bell(double hz, double seconds, double ratio, double index) {
  Mono out(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double modIndex = index * std::exp(-t / 0.25);
    double mod = modIndex * std::sin(2 * kPi * hz * ratio * t);
    // The decay scales with the length: about 6% of the level is left at the end whatever seconds
    // is, and FadeEdges takes it to zero.
    out[i] = static_cast<float>(std::exp(-t / (seconds * 0.35)) * std::sin(2 * kPi * hz * t + mod));
  }
  FadeEdges(out, 0.001, 0.02);
  return out;
}

Mono Lead(double hz, double gate, const Adsr& env, double vibratoSemitones, double glideTo) {
  Mono out(static_cast<size_t>(Samples(gate + env.release)));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Moves by equal ratios, so the slide sounds even: 300 to 900 Hz passes about 520 Hz halfway.
    // The target is reached at the gate and held through the release.
    double base = glideTo > 0 ? hz * std::pow(glideTo / hz, std::min(1.0, t / gate)) : hz;
    // Vibrato is absent for the first 0.15 s and full from 0.4 s, so short notes stay steady.
    double depth = vibratoSemitones * std::min(1.0, std::max(0.0, (t - 0.15) / 0.25));
    double f = base * std::pow(2.0, depth * std::sin(2 * kPi * 5.5 * t) / 12);
    phase += 2 * kPi * f / kRate;
    double v = 0;
    for (int n = 1; n <= 7; ++n) {
      // Tested for each sample because f moves; higher harmonics lie higher still, so the loop can
      // stop here.
      if (f * n >= kNyquist * 0.9) break;
      double amp = n == 1 ? 1.0 : n == 2 ? 0.25 : (n % 2 ? 0.6 / (n * n) : 0.05);
      v += amp * std::sin(n * phase);
    }
    out[i] = static_cast<float>(v * env.At(t, gate));
  }
  return out;
}

Mono Bass(double hz, double gate) {
  Adsr env{0.004, 0.25, 0.55, 0.06};
  Mono out(static_cast<size_t>(Samples(gate + env.release)));
  const float amps[] = {1.0f, 0.45f, 0.2f, 0.08f};
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int n = 1; n <= 4; ++n) v += amps[n - 1] * std::sin(2 * kPi * hz * n * t);
    out[i] = static_cast<float>(v * env.At(t, gate));
  }
  return out;
}

Mono Pad(double hz, double gate) {
  Adsr env{0.35, 0.3, 0.8, 0.5};
  Mono out(static_cast<size_t>(Samples(gate + env.release)));
  const double detune[] = {-0.07, 0.0, 0.07};  // semitones
  OnePole warm(1800);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (double d : detune) {
      // At 440 Hz the outer voices lie about 1.8 Hz either side, which gives a slow beating.
      double f = hz * std::pow(2.0, d / 12);
      for (int n = 1; n <= 7; n += 2) {
        if (f * n >= kNyquist * 0.9) break;
        // Odd harmonics at 1 / n² with alternating signs form a triangle. The d * 10 term starts
        // the outer voices 0.7 radians apart from the centre one, so they do not begin in step.
        v += ((n / 2) % 2 ? -1.0 : 1.0) / (n * n) * std::sin(2 * kPi * f * n * t + d * 10);
      }
    }
    out[i] = warm.Low(static_cast<float>(v / 3 * env.At(t, gate)));
  }
  return out;
}

Mono Square(double hz, double seconds, double decaySeconds) {
  Mono out(static_cast<size_t>(Samples(seconds)));
  // This limit is lower than the one in AddPartial, so none is skipped there. At 1318.5 Hz it
  // admits harmonics 1, 3, 5 and 7.
  for (int n = 1; hz * n < kNyquist * 0.9; n += 2) AddPartial(out, hz * n, 0.8f / n, decaySeconds);
  FadeEdges(out, 0.002, 0.02);
  return out;
}

Mono Kick() {
  Mono out(static_cast<size_t>(Samples(0.35)));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch falls from 158 Hz towards 48 Hz, mostly within the first tenth of a second.
    double f = 48 + 110 * std::exp(-t / 0.035);
    phase += 2 * kPi * f / kRate;
    double click = t < 0.004 ? (1 - t / 0.004) * 0.3 : 0;
    out[i] = static_cast<float>(std::exp(-t / 0.12) * std::sin(phase) + click);
  }
  FadeEdges(out, 0.0005, 0.03);
  return out;
}

Mono Snare(uint32_t seed) {
  Mono out(static_cast<size_t>(Samples(0.25)));
  Noise noise(seed);
  Svf band(1800, 0.9);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    band.Run(noise.Next());
    // The 190 Hz body decays faster than the noise, so the hit ends as a rattle.
    double body = std::exp(-t / 0.05) * std::sin(2 * kPi * 190 * t) * 0.5;
    out[i] = static_cast<float>(band.band * 0.9 * std::exp(-t / 0.07) + body);
  }
  FadeEdges(out, 0.0005, 0.03);
  return out;
}

Mono Hat(uint32_t seed, double decaySeconds) {
  // Five decay times bring the level down to e^-5, under 1%, before the fade.
  Mono out(static_cast<size_t>(Samples(decaySeconds * 5)));
  Noise noise(seed);
  OnePole bright(6500);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(bright.High(noise.Next()) * std::exp(-t / decaySeconds));
  }
  FadeEdges(out, 0.0005, 0.01);
  return out;
}

Mono Shaker(uint32_t seed) {
  Mono out(static_cast<size_t>(Samples(0.09)));
  Noise noise(seed);
  Svf band(5000, 1.5);
  // With no sustain the level is already zero at 0.072 s, before the 0.08 s gate closes, so no
  // edge fade is needed.
  Adsr env{0.012, 0.06, 0.0, 0.01};
  for (size_t i = 0; i < out.size(); ++i) {
    band.Run(noise.Next());
    out[i] = band.band * env.At(static_cast<double>(i) / kRate, 0.08);
  }
  return out;
}

}  // namespace synth
