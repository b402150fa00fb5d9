#include "engine/platform/app_focus.h"

#include <set>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {

struct FocusState {
  std::set<const void*> holders;
  float timeScale = 1.0f;            // the game's time scale before the focus went
  std::vector<VoiceId> pausedVoices;  // the voices the focus paused, to resume
};

// Never destroyed: presenters that hold the focus may give it back from
// their own static destructors at exit.
FocusState& F() {
  static FocusState* state = new FocusState;
  return *state;
}

void PauseGame() {
  FocusState& f = F();
  f.timeScale = Time::TimeScale();
  Time::SetTimeScale(0);
  f.pausedVoices.clear();
  for (const VoiceInfo& voice : AudioDevice::Voices())
    if (!voice.paused) {
      AudioDevice::Pause(voice.id);
      f.pausedVoices.push_back(voice.id);
    }
  Input::SetGameInputSuspended(true);
  Log::Debug("app: the game is paused while another screen has its focus");
}

void ResumeGame() {
  FocusState& f = F();
  Time::SetTimeScale(f.timeScale);
  for (VoiceId id : f.pausedVoices) AudioDevice::Resume(id);
  f.pausedVoices.clear();
  Input::SetGameInputSuspended(false);
  Log::Debug("app: the game goes on");
}

}  // namespace

void AppFocus::Take(const void* holder) {
  bool first = F().holders.empty();
  if (!F().holders.insert(holder).second) return;
  if (first) PauseGame();
}

void AppFocus::Release(const void* holder) {
  if (!F().holders.erase(holder)) return;
  if (F().holders.empty()) ResumeGame();
}

bool AppFocus::Taken() { return !F().holders.empty(); }

void AppFocus::Reset() {
  if (F().holders.empty()) return;
  F().holders.clear();
  ResumeGame();
}

}  // namespace engine
