// synth: writes the game's sounds as WAV files and checks them.
//
//   synth [--out DIR] [--check]
//
// DIR defaults to assets/sounds (run from the repository root); music goes to
// DIR/bgm, effects to DIR/sfx. With --check nothing is written. Every clip is
// measured either way; the exit code is 1 when one fails a check: a peak
// above -1 dBFS (clipping risk), a one-shot that starts or ends off silence
// (a click), or a loop whose end does not flow into its start.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "effects.h"
#include "music.h"
#include "wav.h"

namespace {

using synth::Clip;
using synth::Mono;

// How far the join of a loop stands out: the jump in slope between the last
// and first samples, against the largest such jump inside the loop (99.9th
// percentile, so a few transients do not hide a bad join).
double JoinRatio(const Mono& x) {
  const size_t n = x.size();
  auto curvature = [&](size_t i) {  // second difference around sample i, as a ring
    return std::fabs(x[(i + 1) % n] - 2 * x[i] + x[(i + n - 1) % n]);
  };
  std::vector<float> inner;
  for (size_t i = 2; i + 2 < n; ++i) inner.push_back(static_cast<float>(curvature(i)));
  std::nth_element(inner.begin(), inner.begin() + static_cast<long>(inner.size() * 999 / 1000), inner.end());
  double p999 = inner[inner.size() * 999 / 1000];
  double join = std::max({curvature(n - 1), curvature(0), curvature(1)});
  return p999 > 0 ? join / p999 : 0;
}

bool Check(const Clip& clip) {
  const Mono& x = clip.samples;
  double peak = synth::ToDbfs(synth::Peak(x));
  double rms = synth::ToDbfs(synth::Rms(x));
  double seconds = static_cast<double>(x.size()) / synth::kRate;
  bool ok = peak <= -1.0 && !x.empty();
  std::string edge;
  if (clip.loop) {
    double ratio = JoinRatio(x);
    ok = ok && ratio <= 2.0;
    char text[48];
    std::snprintf(text, sizeof text, "join %.2f of p99.9", ratio);
    edge = text;
  } else {
    float first = std::fabs(x.front()), last = std::fabs(x.back());
    ok = ok && first < 0.01f && last < 0.01f;
    char text[48];
    std::snprintf(text, sizeof text, "edges %.4f / %.4f", first, last);
    edge = text;
  }
  std::printf("%-4s %-20s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  %s\n", ok ? "ok" : "FAIL", clip.name.c_str(),
              seconds, peak, rms, edge.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = "assets/sounds";
  bool write = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--check") {
      write = false;
    } else {
      std::fprintf(stderr, "usage: synth [--out DIR] [--check]\n");
      return 2;
    }
  }

  std::vector<Clip> clips;
  clips.push_back({"Background Music", "bgm", true, synth::BackgroundMusic()});
  for (Clip& c : synth::SoundEffects()) clips.push_back(std::move(c));

  bool allOk = true;
  for (const Clip& clip : clips) {
    allOk = Check(clip) && allOk;
    if (!write) continue;
    std::filesystem::path folder = out / clip.folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!synth::WriteWav(folder / (clip.name + ".wav"), clip.samples)) {
      std::fprintf(stderr, "synth: cannot write %s\n", (folder / (clip.name + ".wav")).string().c_str());
      return 1;
    }
  }
  return allOk ? 0 : 1;
}
