#pragma once
// The presenter of a windowed run: full-screen ads as the "Test Ad" overlay,
// which the player closes with its close button (a rewarded ad closed before
// its end grants nothing), the consent form as an Accept / Decline dialog,
// and the shown banners and MRECs of AdViewRegistry as labelled rectangles.
// One full-screen ad is on screen at a time; a second one waits its turn.

#include <deque>
#include <functional>
#include <optional>

#include "sdk/vendors/adsim/ad_overlay_presenter.h"

namespace sdk::vendors {

class WindowedAdOverlayPresenter : public AdOverlayPresenter {
 public:
  // Joins the frame (an Update hook) to count down ads and follow the banners.
  WindowedAdOverlayPresenter();
  ~WindowedAdOverlayPresenter() override;

  void Show(const AdPresentation& ad, AdPresentationCallbacks callbacks) override;
  void ShowConsentForm(std::function<void(bool consented)> onAnswer) override;
  bool IsShowing() const override;

  // Makes a windowed presenter the current one.
  static void Install();

 private:
  struct Playing {
    AdPresentation ad;
    AdPresentationCallbacks callbacks;
    double elapsedSeconds = 0;
    bool completed = false;
  };
  struct Pending {
    AdPresentation ad;
    AdPresentationCallbacks callbacks;
  };

  // One frame's work: the countdown, the ad's end, the banner rectangles.
  void Tick(double realDeltaSeconds);
  // The player's close: ignored until the ad may be closed.
  void RequestClose();
  void Start(Pending next);
  bool Closable() const;
  void OpenConsent();
  void AnswerConsent(bool consented);
  // Puts the form back if a teardown of every object took it while unanswered.
  void KeepConsentUp();
  void SyncBanners();

  std::optional<Playing> current_;
  std::deque<Pending> waiting_;
  // Unanswered consent forms, the first one on screen.
  std::deque<std::function<void(bool)>> consents_;
  int hook_ = 0;
};

}  // namespace sdk::vendors
