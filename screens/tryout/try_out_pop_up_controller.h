#pragma once
// The skin try-out: a sales funnel for skins without money. When a level
// starts it may offer to wear a skin the player does not own for that level
// (for a video, the last offer free); after a try, the level's end offers to
// keep it for another video, started by itself after 5 s; a kept skin is
// shown once more at the next main-menu start with a way to the shop.
// Offers alternate between buckets and crushers; two declined offers end
// them until the application starts again.

#include "engine/core/routine.h"
#include "game/events/event_callback.h"
#include "game/skins/skin_type.h"
#include "game/skins/try_out_flow.h"
#include "screens/popups/effect_popup.h"

namespace engine {
class GameObject;
}

namespace screens {

class TryOutPopup;
class TryOutSkinData;
struct TryOut;

class TryOutPopUpController : public EffectPopup {
 public:
  // Process-wide state; it survives scene reloads. The flags the level
  // lifecycle reads live in game::TryOutFlow.
  static inline game::SkinType skinType = game::SkinType::Bucket;  // the skin on offer
  static inline int idSkin = 0;
  static inline bool isShowKeepIt = false;
  static inline bool& isBlockShowPopUp = game::TryOutFlow::isBlockShowPopUp;
  static inline game::SkinType skinTypeUnlock = game::SkinType::None;  // the skin last kept
  static inline int idSkinUnlock = 0;
  static inline bool isShowPopupGoShop = false;
  static inline int& TurnShowPopup = game::TryOutFlow::TurnShowPopup;
  static inline bool& isShowPopupKeepIt = game::TryOutFlow::isShowPopupKeepIt;
  static inline bool& resetSkinTry = game::TryOutFlow::resetSkinTry;

  // The controller of the loaded scene (via the screen registry), or null.
  static TryOutPopUpController* Current();
  // Lets the level lifecycle reach the controller of whichever scene is loaded.
  static void InstallFlow();
  // Forgets the process-wide state (tests: a new start of the application).
  static void ResetStatics();

  // Scene data.
  screens::TryOutPopup* TryOutPopup = nullptr;
  engine::GameObject* textYourskinistooboring = nullptr;
  engine::GameObject* textEnjoyingcolorfulbucket = nullptr;
  engine::GameObject* textEnjoyingcolorfulcrusher = nullptr;
  engine::GameObject* textLikethisskin = nullptr;
  engine::GameObject* textNewskin = nullptr;

  // Run-time state (per scene load).
  int AmountSkinTried = 0;
  int AmountSKinBucketUnlock = 0;
  int AmountSKinCrusherUnlock = 0;

  TryOutSkinData& TryOutData() const;

  // The three offers; ShowTryIt is false when there is nothing to offer.
  bool ShowTryIt();
  void ShowKeepIt();
  void ShowGoShop();
  // Buttons.
  void BtnTryIt();
  void BtnTryItNoReward();
  void NoTryit();
  void BtnKeepIt();
  void BtnNoLike();
  void BtnGoShop();
  // The cycle bookkeeping.
  void ResetListTryOut();
  void ResetLstBucket();
  void ResetLstCrusher();
  void CheckSkinUnlocked();
  void CheckSkinIsTry();
  void CheckUnlockAllSkinTry();
  void SetIndexTry();
  void SetSkinTry();
  void SetTurnTrySkin();
  void DisableButton();
  void DisableText();
  // Handler of UpdateTimeKeepIt: the seconds left on the keep-it offer.
  void ShowCountDown(const game::EventParam& param);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The entry on offer (skinType at CheckSkinTry), or null when out of range.
  TryOut* OfferEntry();
  void StopKeepItCountDown();
  void TellLevelComplete();

  engine::RoutineHandle keepItRoutine_;
};

}  // namespace screens
