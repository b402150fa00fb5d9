#pragma once
// A full-screen overlay that hides the game while a full-screen ad is being
// fetched or between the ads of a sequence, shows an ad-break countdown
// before in-game ads, and holds an update prompt. This component drives the
// overlay's objects and texts; the screens draw them (an object's active flag
// is its visibility, a label's text is what it shows).
//
//   cover->TurnOnCover(true);   // on, counts the template time down, then off
//   cover->ForceTurnOff();      // off at once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "sdk/services/shared/action_event.h"

namespace sdk {

// A text of the cover: the object that shows it and what it says.
struct CoverLabel {
  engine::GameObject* gameObject = nullptr;
  std::string text;
};

class QuorbelAdCover : public engine::Component {
 public:
  // The in-app update error code of an update the user cancelled.
  static constexpr int kUpdateCancelledErrorCode = 10;
  // Seconds of the ad-break countdown.
  static constexpr double kAdBreakSeconds = 5;

  // Editor-set references.
  engine::GameObject* adCover = nullptr;     // the full-screen cover
  engine::GameObject* adBreak = nullptr;     // the ad-break panel
  engine::GameObject* updatePopup = nullptr; // the update prompt
  CoverLabel coverTxt;                       // text on the cover
  CoverLabel adBreakTxt;                     // text on the ad-break panel
  ActionEvent<> updateBtn;                   // the prompt button's click handlers

  // Shows the cover and starts its turn-off countdown: the template time with
  // `autoOff` (the countdown text shown), else the in-game ad-break time.
  // Without a network connection the cover stays off.
  void TurnOnCover(bool autoOff);
  void TurnOnCover() { TurnOnCover(true); }
  // Hides the cover at once (a pending countdown keeps running).
  void ForceTurnOff();
  // Shows the ad-break panel with a 5 s countdown.
  void TurnOnCountDown();
  // Shows the update prompt for a cancelled update (error code 10).
  void TurnOnForceUpdate(int errorCode);
  // Opens the store page of this application.
  void ForceUpdate();

  bool IsActive() const { return _isActive; }
  // The store page ForceUpdate opens.
  static std::string StorePageUrl();
  // The countdown's text for a value: the invariant culture's shortest form ("5", "4.5").
  static std::string CountText(double count);

 private:
  engine::Task<> OffCover(double seconds);
  engine::Task<> CountDown(double seconds, CoverLabel* label);

  engine::RoutineHandle _offCoverCO;
  bool _isActive = false;
  bool forceUpdateAdded_ = false;
};

}  // namespace sdk
