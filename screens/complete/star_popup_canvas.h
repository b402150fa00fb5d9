#pragma once
// The star popup: reaching the first or second star milestone of a level
// hands out that level's bonus for the milestone (money, boosters or a
// skin), doubled for a rewarded video, and may be followed by an
// interstitial when the player takes it plainly.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/routine.h"
#include "game/boosters/booster_type.h"
#include "game/economy/wallet.h"
#include "game/levels/star_popup_info.h"
#include "screens/popups/base_popup.h"

namespace engine {
class Button;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class StarPopupCanvas : public BasePopup {
 public:
  // The remote first level of the first star's interstitial, before remote configuration.
  static constexpr double kDefaultInterFirstLevel = 1;

  // Scene data.
  engine::UiImage* imageBooster = nullptr;
  engine::UiImage* imageAmount = nullptr;
  engine::Text* textAmount = nullptr;
  engine::Text* text30 = nullptr;
  engine::Text* text60 = nullptr;
  std::shared_ptr<engine::Sprite> spriteMoney;
  // Pictures of skins on offer (the shop's tiles hold the real ones).
  std::shared_ptr<engine::Sprite> spriteBucket;
  std::shared_ptr<engine::Sprite> spriteCrusher;
  engine::Button* claimX2Button = nullptr;
  engine::Button* continueBtn = nullptr;

  // Run-time state.
  int idBucket = 0;
  int idCrusher = 0;
  std::vector<game::StarPopupInfo> starPopupInfo;
  float bonusMoney = 0;
  int order = 0;
  int _percent = 0;
  bool showinterStar1 = false;
  bool showinterStar2 = false;

  // Milestone entries of the current level.
  int totalStarPopup();
  // Milestone `star` (1-based) was reached at `percent` (0..1).
  void SetStarPopup(float percent, int star);
  StarPopupCanvas* Initialize(game::BoosterType type, int amount, game::StarBonus star, int idSkinBucket,
                              int idSkinCrusher);
  // The continue button and the double button.
  void ClaimX1();
  void ClaimX2();
  void Claim(int multiplier, bool hasinter);
  // Waits `time`, then closes (with the interstitial of the milestone when `hasInter`).
  engine::Task<> Restart(float time, bool hasInter);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // What the open popup offers, kept apart from it for a late answer.
  struct Bonus {
    game::StarPopupInfo entry;
    int idBucket = 0;
    int idCrusher = 0;
    float money = 0;
  };
  Bonus OfferedBonus() const;
  // Stores `bonus` times `multiplier`; the change of the balance when it was
  // money, for the caller to announce.
  static std::optional<game::DollarChange> StoreBonus(const Bonus& bonus, int multiplier);
  void ShowMilestone(int index);
  void ReadMilestones();
  void SetButtonsInteractable(bool value);
  bool milestonesRead_ = false;
  int x1Listener_ = 0;
  int x2Listener_ = 0;
  engine::RoutineHandle closeRoutine_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
