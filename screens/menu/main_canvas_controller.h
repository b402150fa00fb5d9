#pragma once
// The main menu the player sees between levels: money, the reward-box
// widget, the daily-reward button with its dot, the shop entry, settings,
// the relax-mode switch and Play. At every scene start it decides which
// automatic offer to open (the reward box when it is full).

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/events/event_callback.h"
#include "screens/rewards/reward_box_data.h"
#include "screens/widgets/slide_button.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class RewardPopupCanvas;
class RewardVideoPopup;

class MainCanvasController : public engine::Component {
 public:
  // Set while a skin-gift collection restarts the scene; cleared when the
  // shop closes. While set, the scene start does not open the reward box.
  static inline bool isShowPopup = false;
  // Store key set once the player has answered the first-time relax prompt.
  static constexpr const char* PREF_RELAX_PROMPT_ANSWERED = "relax_prompt_answered";

  // Scene data.
  engine::Text* dollarText = nullptr;
  engine::GameObject* RewardBox = nullptr;
  RewardPopupCanvas* rewardPopupCanvas = nullptr;
  // The box-videos popup behind the widget's button.
  RewardVideoPopup* rewardVideoPopup = nullptr;
  engine::RectTransform* Box = nullptr;
  engine::RectTransform* PanelRectangle = nullptr;
  engine::RectTransform* PanelRewardBox = nullptr;
  engine::RectTransform* EndPointBox = nullptr;
  engine::RectTransform* StartPointBox = nullptr;
  SlideButton* UpperSlide = nullptr;
  SlideButton* LowerSlide = nullptr;
  SlideButton* Shop = nullptr;
  engine::UiImage* imageNotify = nullptr;
  engine::GameObject* panelRelax = nullptr;
  engine::GameObject* panelRelaxShowFirst = nullptr;
  // Run-time state: the box now being filled.
  RewardData rewardData;

  // Writes the stored money into dollarText.
  void UpdateDollarText();
  // Takes the current box, or hides the widget when every box is claimed.
  void CheckRewardBox();
  void AddEventRewardBox();
  void RemoveEventRewardBox();
  // Handler of ChangeAmountVideo: opens the box when it is full and the menu is in front.
  void OpenRewardBox(const game::EventParam& param);
  // The test of OpenRewardBox, without acting.
  bool checkRewardBoxShow() const;
  // Daily-reward entry: unlocks the day, shows the dot, opens the popup at level 3.
  void CheckDailyReward();
  void ShowImageNotify();
  void AutoShowDailyReward(int level);
  // Refreshes the skin try-out state.
  void CheckTryOutData();
  // The relax switch: flips the stored flag and its indicator.
  void ButtonRelaxMode();
  // "Turn on" in the first-time prompt.
  void ButtonRelaxModeInPopup();
  // "Not now" in the first-time prompt: relax stays off.
  void ButtonRelaxModeLater();
  // The relax switch as the player taps it: the prompt the first time, the switch after.
  void TapRelax();
  void OpenSettingCanvas();
  void OpenShop();
  void OpenShop(int type, int id);
  // The daily-reward button.
  void OpenDailyReward();
  // The reward-box widget's button: the box-videos popup.
  void OpenRewardVideoPopup();
  // The Play control: starts the level and brings in the gameplay screens.
  void PlayButton();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // One popup in front at a time: what opens by itself while another popup
  // is up waits until it has closed (and a full box has been claimed).
  engine::Task<> OpenRewardBoxWhenFree();
  engine::Task<> AutoShowDailyRewardWhenFree(int level);
  bool PopupInFront() const;
  engine::RoutineHandle boxWait_;
  engine::RoutineHandle dailyWait_;
  bool listening_ = false;
};

}  // namespace screens
