#pragma once
// Puts simulated ads in front of the player. A full-screen ad is a "Test Ad"
// overlay with the network's name; the consent form is a small dialog; banners
// and MRECs are the shown views of AdViewRegistry, which a windowed presenter
// draws. Without a window (headless runs, tests) the headless presenter plays
// the viewer: it waits out each ad and closes it, and answers the consent form
// with the simulation's setting. While a full-screen ad is up it holds the
// game's focus (engine::AppFocus): the game is paused under it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"

namespace sdk::vendors {

struct AdPresentation {
  std::string network;            // shown on the overlay ("AppLovin MAX")
  std::string format;             // "interstitial", "rewarded_video", "app_open"
  double durationSeconds = 5;     // until the ad completes (a rewarded ad then grants its reward)
  bool closableBeforeEnd = false;  // a close button from the start, not only once the ad completed
  // When a viewer without a window closes the ad; before durationSeconds it is
  // an early close (nothing granted), otherwise the ad completes first.
  double headlessCloseAfterSeconds = 5.5;
};

struct AdPresentationCallbacks {
  std::function<void()> onCompleted;  // the ad ran to its end (the reward moment)
  std::function<void()> onClosed;     // the overlay is gone
};

class AdOverlayPresenter {
 public:
  virtual ~AdOverlayPresenter() = default;

  // Shows a full-screen ad; the callbacks run on the main thread.
  virtual void Show(const AdPresentation& ad, AdPresentationCallbacks callbacks) = 0;
  // Asks the player for consent to personalised ads; `onAnswer` runs on the main thread.
  virtual void ShowConsentForm(std::function<void(bool consented)> onAnswer) = 0;
  // Whether a full-screen ad or the consent form is up.
  virtual bool IsShowing() const = 0;

  // The installed presenter (the headless one until Set).
  static AdOverlayPresenter& Current();
  static void Set(std::unique_ptr<AdOverlayPresenter> presenter);
  static void Reset();
};

class HeadlessAdOverlayPresenter : public AdOverlayPresenter {
 public:
  ~HeadlessAdOverlayPresenter() override;
  void Show(const AdPresentation& ad, AdPresentationCallbacks callbacks) override;
  void ShowConsentForm(std::function<void(bool consented)> onAnswer) override;
  bool IsShowing() const override { return showing_ > 0; }

  static constexpr double kConsentAnswerSeconds = 1.0;

 private:
  engine::Task<> Play(AdPresentation ad, AdPresentationCallbacks callbacks);
  engine::Task<> AnswerConsent(std::function<void(bool)> onAnswer);
  int showing_ = 0;
  int adsUp_ = 0;  // full-screen ads among them
};

}  // namespace sdk::vendors
