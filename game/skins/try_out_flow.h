#pragma once
// Where the level lifecycle reaches the skin try-out offers. The offers are
// screens (a layer above the game), so their popup installs its operations
// here and shares its process-wide flags through these statics; the
// lifecycle stays unaware of the popup.
//
//   GameController::Play():          if (TryOutFlow::CanOfferTry()) isShowPopupKeepIt = TryOutFlow::ShowTryIt();
//   GameController::Restart():       TryOutFlow::isShowPopupKeepIt = false;
//   keep-it count-down reaching 0:   TryOutFlow::BtnKeepIt();

#include <functional>

namespace game {

class TryOutFlow {
 public:
  struct Handlers {
    std::function<void()> resetListTryOut;
    std::function<bool()> showTryIt;  // false when there was nothing to offer
    std::function<void()> btnKeepIt;
  };

  // The try-out popup's statics (process-wide, they survive scene reloads).
  static inline bool isBlockShowPopUp = false;   // try and keep-it offers are blocked
  static inline bool isShowPopupKeepIt = false;  // a try offer was shown this level
  static inline bool resetSkinTry = false;       // the try lists were reset in this run
  static inline int TurnShowPopup = 0;           // declined try offers in this run

  static void Install(Handlers handlers);
  static void Uninstall();
  static bool IsInstalled();

  // From the fourth level on, unless blocked or declined twice in this run.
  static bool CanOfferTry();
  // Each runs the popup's operation; false (with a log line) when no popup is installed.
  static bool ResetListTryOut();
  // True when a try offer is now showing.
  static bool ShowTryIt();
  static bool BtnKeepIt();

  // Back to a fresh start of the application (tests).
  static void ResetForTests();
};

}  // namespace game
