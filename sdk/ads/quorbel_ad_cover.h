#pragma once
// A full-screen overlay that hides the game while a full-screen ad is being
// fetched or between the ads of a sequence, shows an ad-break countdown
// before in-game ads, and holds an update prompt. This component drives the
// overlay's objects and texts; the scene that owns the cover builds them and
// sets the references.
//
//   cover->TurnOnCover(true);   // on, counts the template time down, then off
//   cover->ForceTurnOff();      // off at once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

class QuorbelAdCover : public engine::Component {
 public:
  // The in-app update error code of an update the user cancelled.
  static constexpr int kUpdateCancelledErrorCode = 10;
  // Seconds of the ad-break countdown.
  static constexpr double kAdBreakSeconds = 5;

  // Editor-set references.
  engine::GameObject* adCover = nullptr;      // the full-screen cover
  engine::GameObject* adBreak = nullptr;      // the ad-break panel
  engine::GameObject* updatePopup = nullptr;  // the update prompt
  engine::Text* coverTxt = nullptr;           // text on the cover
  engine::Text* adBreakTxt = nullptr;         // text on the ad-break panel
  engine::Button* updateBtn = nullptr;        // the prompt's button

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
  engine::Task<> CountDown(double seconds, engine::Text* label);

  engine::RoutineHandle _offCoverCO;
  bool _isActive = false;
  bool forceUpdateAdded_ = false;
};

}  // namespace sdk
