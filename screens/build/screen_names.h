/*
 * Holds slash-separated object paths as inline constexpr strings, so every file that includes the
 * header shares one definition. A path starts at a root object and names one child per step down
 * to the object wanted. The strings repeat the names given to objects where the screens are built,
 * so renaming or re-parenting an object there means changing its path here; the compiler can't
 * notice a mismatch. Two entries are prefixes, which need a number added before they name an
 * object.
 */
#pragma once
// The names automation taps by (GameObject::Find accepts these paths).

namespace screens::names {

inline constexpr const char* kPlayButton = "MainMenu/LowerPanel/BottomRow/PlayButton";
inline constexpr const char* kSettingsButton = "MainMenu/UpperPanel/SettingsButton";
inline constexpr const char* kMoneyButton = "MainMenu/UpperPanel/MoneyButton";
inline constexpr const char* kDailyRewardButton = "MainMenu/LowerPanel/MenuColumn/SideColumn/DailyRewardButton";
inline constexpr const char* kRelaxButton = "MainMenu/LowerPanel/MenuColumn/SideColumn/RelaxButton";
inline constexpr const char* kRewardBoxButton = "MainMenu/LowerPanel/RewardBox";
inline constexpr const char* kShopButton = "MainMenu/LowerPanel/ShopPanel/ShopButton";
inline constexpr const char* kRelaxTurnOnButton = "MainMenu/RelaxPrompt/Card/TurnOnButton";
inline constexpr const char* kRelaxLaterButton = "MainMenu/RelaxPrompt/Card/LaterButton";
// The parent of the daily reward, relax and pictures buttons: renaming or moving this column
// changes those three paths too.
inline constexpr const char* kMenuSideColumn = "MainMenu/LowerPanel/MenuColumn/SideColumn";
inline constexpr const char* kMenuLevelTitle = "MainMenu/LowerPanel/MenuColumn/LevelTitle";
inline constexpr const char* kPicturesButton = "MainMenu/LowerPanel/MenuColumn/SideColumn/PicturesButton";
inline constexpr const char* kPicturesClose = "MyPictures/Card/CloseButton";
// "MyPictures/Card/Picture1/PlayButton" … one row per kept picture, newest first.
inline constexpr const char* kPicturesRowPrefix = "MyPictures/Card/Picture";

inline constexpr const char* kTutorialPanel = "Tutorial";

// Card and CloseButton are the child names build::Popup gives a closable popup.
inline constexpr const char* kSettingsClose = "Settings/Card/CloseButton";
inline constexpr const char* kSoundToggle = "Settings/Card/SoundRow/SoundToggle";
inline constexpr const char* kVibrationToggle = "Settings/Card/VibrationRow/VibrationToggle";
inline constexpr const char* kLanguageButton = "Settings/Card/LanguageRow/LanguageButton";
inline constexpr const char* kSettingsRate = "Settings/Card/RateButton";
inline constexpr const char* kTermsButton = "Settings/Card/TermsButton";
inline constexpr const char* kPrivacyButton = "Settings/Card/PrivacyButton";

inline constexpr const char* kRateClose = "Rate/Card/CloseButton";
inline constexpr const char* kRateButton = "Rate/Card/RateButton";
inline constexpr const char* kRateOk = "Rate/Card/OkButton";
// "Rate/Card/Stars/Star1" … "Star5".
inline constexpr const char* kRateStarPrefix = "Rate/Card/Stars/Star";

inline constexpr const char* kReviewSubmit = "ReviewDialog/Card/SubmitButton";
inline constexpr const char* kReviewLater = "ReviewDialog/Card/LaterButton";

// The play loop's screens.
inline constexpr const char* kNextButton = "Gameplay/Hud/NextButton";
inline constexpr const char* kBackButton = "Gameplay/Hud/BackButton";
inline constexpr const char* kLevelCompletePopup = "LevelCompleteCanvas";
// LevelComplete is the card's name in BuildLevelCompletePopup. SetStars hides the button and a
// routine shows it 3 seconds later, so a tap has to wait for it.
inline constexpr const char* kNoThanksButton = "LevelCompleteCanvas/LevelComplete/NoThanksButton";
inline constexpr const char* kStarContinueButton = "StarPopupCanvas/StarPopup/ContinueButton";

inline constexpr const char* kToolClose = "Tool/Panel/CloseButton";

}  // namespace screens::names
