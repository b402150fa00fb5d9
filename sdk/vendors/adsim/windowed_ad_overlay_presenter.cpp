/*
 * Plays full-screen ads and consent forms for a windowed run, driven by one Update hook. Show
 * starts an ad or queues it; Tick advances its clock and redraws the progress, and RequestClose
 * ends it and starts the next in line. Consent forms have a queue of their own, whose front entry
 * is the one on screen. The overlay and the dialog are engine objects that can vanish at any time,
 * so the truth about what is showing lives in current_ and the queues, and Tick rebuilds the views
 * from them.
 */
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/platform/app_focus.h"
#include "sdk/vendors/adsim/ad_banner_layer.h"
#include "sdk/vendors/adsim/ad_overlay_screen.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/consent_dialog.h"

namespace sdk::vendors {

WindowedAdOverlayPresenter::WindowedAdOverlayPresenter() {
  hook_ = engine::MainLoop::AddHook(engine::LoopPhase::Update, [this] { Tick(engine::Time::UnscaledDeltaTime()); });
}

WindowedAdOverlayPresenter::~WindowedAdOverlayPresenter() {
  // The hook captures this, so it has to go before the members it uses are destroyed. Ads and
  // forms still pending are dropped without their callbacks.
  engine::MainLoop::RemoveHook(hook_);
  engine::AppFocus::Release(this);
  // The views outlive the presenter; they must not call back into it.
  if (AdOverlayScreen* screen = AdOverlayScreen::Existing()) screen->Hide();
  if (ConsentDialog* dialog = ConsentDialog::Existing()) dialog->Dismiss();
}

void WindowedAdOverlayPresenter::Install() { Set(std::make_unique<WindowedAdOverlayPresenter>()); }

void WindowedAdOverlayPresenter::Show(const AdPresentation& ad, AdPresentationCallbacks callbacks) {
  Pending next{ad, std::move(callbacks)};
  // Only the ad on screen makes a new one wait; an open consent form does not.
  if (current_) {
    engine::Log::Debug("ads-sim: Test Ad " + ad.format + " from " + ad.network + " waits for the ad on screen");
    waiting_.push_back(std::move(next));
    return;
  }
  Start(std::move(next));
}

bool WindowedAdOverlayPresenter::IsShowing() const {
  return current_.has_value() || !waiting_.empty() || !consents_.empty();
}

void WindowedAdOverlayPresenter::Start(Pending next) {
  current_ = Playing{std::move(next.ad), std::move(next.callbacks)};
  // The ad is another screen over the game: the game waits under it.
  engine::AppFocus::Take(this);
  const AdPresentation& ad = current_->ad;
  engine::Log::Debug("ads-sim: Test Ad " + ad.format + " from " + ad.network + " on screen");
  AdOverlayScreen& screen = AdOverlayScreen::Ensure();
  screen.Open(ad.network, ad.format);
  // The overlay is shared between ads, so the close handler is set again each time one starts.
  screen.SetOnClose([this] { RequestClose(); });
  screen.ShowProgress(0, ad.durationSeconds, Closable());
}

bool WindowedAdOverlayPresenter::Closable() const {
  return current_ && (current_->completed || current_->ad.closableBeforeEnd);
}

void WindowedAdOverlayPresenter::Tick(double realDeltaSeconds) {
  SyncBanners();
  KeepConsentUp();
  // Banners and consent forms are handled above this line because they need care even when no
  // full-screen ad is playing.
  if (!current_) return;
  current_->elapsedSeconds += realDeltaSeconds;
  if (!current_->completed && current_->elapsedSeconds >= current_->ad.durationSeconds) {
    // Set before the callback, so completion is reported once although the elapsed time stays past
    // the duration in later frames.
    current_->completed = true;
    engine::Log::Debug("ads-sim: Test Ad " + current_->ad.format + " from " + current_->ad.network + " completed");
    if (current_->callbacks.onCompleted) current_->callbacks.onCompleted();
    // The callback runs outside code; if the ad is gone when it returns, the accesses to current_
    // below would be invalid.
    if (!current_) return;
  }
  // A scene teardown of everything (tests) takes the overlay with it; the ad is still on.
  AdOverlayScreen* screen = AdOverlayScreen::Existing();
  if (!screen || !screen->gameObject().ActiveSelf()) {
    screen = &AdOverlayScreen::Ensure();
    screen->Open(current_->ad.network, current_->ad.format);
    screen->SetOnClose([this] { RequestClose(); });
  }
  // Elapsed time is kept in current_, so a rebuilt overlay resumes the countdown where it was
  // instead of starting over.
  screen->ShowProgress(current_->elapsedSeconds, current_->ad.durationSeconds, Closable());
}

void WindowedAdOverlayPresenter::RequestClose() {
  if (!Closable()) return;
  // The ad is taken out of current_ before any callback runs. A Show called from onClosed
  // therefore starts at once, ahead of the ads already waiting, instead of queueing behind an ad
  // that has ended.
  Playing closed = std::move(*current_);
  current_.reset();
  // The game has its focus back before it hears of the close.
  if (waiting_.empty()) engine::AppFocus::Release(this);
  const AdPresentation& ad = closed.ad;
  if (closed.completed)
    engine::Log::Debug("ads-sim: Test Ad " + ad.format + " from " + ad.network + " closed");
  else
    engine::Log::Debug("ads-sim: Test Ad " + ad.format + " from " + ad.network + " closed early, nothing granted");
  // Hiding comes before onClosed because that callback may open the next ad on the same overlay,
  // which a later Hide would take down.
  if (AdOverlayScreen* screen = AdOverlayScreen::Existing()) screen->Hide();
  if (closed.callbacks.onClosed) closed.callbacks.onClosed();
  // The close callback may have put up the next ad itself.
  if (!current_ && !waiting_.empty()) {
    Pending next = std::move(waiting_.front());
    waiting_.pop_front();
    Start(std::move(next));
  }
  if (!current_) engine::AppFocus::Release(this);
}

void WindowedAdOverlayPresenter::ShowConsentForm(std::function<void(bool consented)> onAnswer) {
  consents_.push_back(std::move(onAnswer));
  // A size of 1 means nothing was open before; with more, AnswerConsent opens this form when its
  // turn comes.
  if (consents_.size() == 1) OpenConsent();
}

void WindowedAdOverlayPresenter::OpenConsent() {
  ConsentDialog::Ensure().Open([this](bool consented) { AnswerConsent(consented); });
}

void WindowedAdOverlayPresenter::AnswerConsent(bool consented) {
  if (consents_.empty()) return;
  std::function<void(bool)> onAnswer = std::move(consents_.front());
  // The entry leaves the queue before its callback runs, so IsShowing no longer counts it. If the
  // callback requests another form on an empty queue, that form opens inside the callback and is
  // opened again below, which merely stores an equivalent handler.
  consents_.pop_front();
  if (onAnswer) onAnswer(consented);
  if (!consents_.empty()) OpenConsent();
}

void WindowedAdOverlayPresenter::KeepConsentUp() {
  if (consents_.empty()) return;
  ConsentDialog* dialog = ConsentDialog::Existing();
  if (!dialog || !dialog->IsOpen()) OpenConsent();
}

void WindowedAdOverlayPresenter::SyncBanners() {
  std::vector<AdViewState> shown = AdViewRegistry::Shown();
  // With nothing to show, the layer is not created, but an existing one still gets the empty list
  // so that its last banners disappear.
  if (shown.empty() && !AdBannerLayer::Existing()) return;
  AdBannerLayer::Ensure().Sync(shown);
}

}  // namespace sdk::vendors
