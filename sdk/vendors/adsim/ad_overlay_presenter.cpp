/*
 * Plays the viewer when there is no window: each ad or consent form becomes a routine that waits
 * in real time and then reports back through its callbacks. One static slot holds the installed
 * presenter, and Current() fills it with a headless one whenever it is empty, so Reset() only has
 * to empty it.
 */
#include "sdk/vendors/adsim/ad_overlay_presenter.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/app_focus.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"

namespace sdk::vendors {
namespace {

std::unique_ptr<AdOverlayPresenter>& Slot() {
  static std::unique_ptr<AdOverlayPresenter> slot;
  return slot;
}

}  // namespace

AdOverlayPresenter& AdOverlayPresenter::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<HeadlessAdOverlayPresenter>();
  return *slot;
}

void AdOverlayPresenter::Set(std::unique_ptr<AdOverlayPresenter> presenter) { Slot() = std::move(presenter); }

void AdOverlayPresenter::Reset() { Slot().reset(); }

// The routines use this object's counters after their waits, so they are stopped before it goes;
// focus still held by an unfinished ad is given back too.
HeadlessAdOverlayPresenter::~HeadlessAdOverlayPresenter() {
  engine::Routines::StopOwner(this);
  engine::AppFocus::Release(this);
}

void HeadlessAdOverlayPresenter::Show(const AdPresentation& ad, AdPresentationCallbacks callbacks) {
  ++showing_;
  ++adsUp_;
  // The ad is another screen over the game: the game waits under it.
  engine::AppFocus::Take(this);
  engine::Log::Debug("ads-sim: Test Ad " + ad.format + " from " + ad.network + " on screen");
  engine::Routines::Start(this, Play(ad, std::move(callbacks)));
}

void HeadlessAdOverlayPresenter::ShowConsentForm(std::function<void(bool consented)> onAnswer) {
  ++showing_;
  engine::Routines::Start(this, AnswerConsent(std::move(onAnswer)));
}

// The parameters are taken by value so that they outlive Show during the waits. With the defaults,
// 5 and 5.5, it waits 5 s, completes, waits 0.5 s and closes; with a close after 2 s it waits 2 s
// and closes without onCompleted.
engine::Task<> HeadlessAdOverlayPresenter::Play(AdPresentation ad, AdPresentationCallbacks callbacks) {
  double close = std::max(0.0, ad.headlessCloseAfterSeconds);
  if (close >= ad.durationSeconds) {
    co_await engine::WaitForSecondsRealtime(ad.durationSeconds);
    if (callbacks.onCompleted) callbacks.onCompleted();
    co_await engine::WaitForSecondsRealtime(close - ad.durationSeconds);
  } else {
    co_await engine::WaitForSecondsRealtime(close);
  }
  // The counters drop before onClosed runs, so a callback that asks IsShowing() or shows the next
  // ad no longer finds this one counted.
  --showing_;
  // Overlapping ads share one hold on the focus; only the last to close releases it.
  if (--adsUp_ == 0) engine::AppFocus::Release(this);
  engine::Log::Debug("ads-sim: Test Ad " + ad.format + " from " + ad.network + " closed");
  if (callbacks.onClosed) callbacks.onClosed();
}

engine::Task<> HeadlessAdOverlayPresenter::AnswerConsent(std::function<void(bool)> onAnswer) {
  co_await engine::WaitForSecondsRealtime(kConsentAnswerSeconds);
  --showing_;
  // Read after the wait, so settings changed while the form is up decide the answer.
  bool consents = AdSimSettings::Current().consent.consents;
  engine::Log::Debug(std::string("ads-sim: consent form answered, consent ") + (consents ? "given" : "refused"));
  if (onAnswer) onAnswer(consents);
}

}  // namespace sdk::vendors
