/*
 * Draws the states of one upgrade button as its owner dictates: priced, free with a video, or at
 * the maximum. It makes no purchase decisions itself. The note after a purchase runs on its own,
 * with a tween for the rise and a coroutine that hides it and puts it back at its resting place.
 */
#include "game/hud/upgrape_button.h"

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {
namespace {

constexpr float kNoteRiseUnits = 100.0f;
constexpr float kNoteRiseSeconds = 0.75f;
constexpr float kNoteSeconds = 1.0f;

}  // namespace

void UpgrapeButton::Awake() {
  if (infoUpgradeText) start = infoUpgradeText->transform().LocalPosition();
}

void UpgrapeButton::SetPrice(int price) {
  if (priceText) priceText->SetText(engine::Format("{0}$", price));
  // Undoes the maximum colour that SetStatus may have left on the level text.
  if (upgrapeLevelText) upgrapeLevelText->SetColor(levelColor);
}

void UpgrapeButton::SetLevelText(int level) {
  if (upgrapeLevelText) upgrapeLevelText->SetText(std::to_string(level + 1));
}

void UpgrapeButton::SetFreePrice(bool isFree) {
  if (freeText) freeText->SetActive(isFree);
  if (priceText) priceText->gameObject().SetActive(!isFree);
  if (buttonImage) {
    buttonImage->SetSprite(isFree ? adsImage : normalSprite);
    buttonImage->SetColor(isFree ? adsColor : normalColor);
  }
  if (iconBg) {
    iconBg->SetSprite(isFree ? freeIconBg : normalIconBg);
    iconBg->SetColor(isFree ? freeIconColor : normalIconColor);
  }
}

void UpgrapeButton::SetStatus(bool status) {
  for (engine::UiImage* image : allImage)
    if (image) image->SetMaterial(status ? nullptr : greyMat);
  if (priceText) priceText->SetText("MAX");
  if (upgrapeLevelText) {
    upgrapeLevelText->SetText("MAX");
    upgrapeLevelText->SetColor(maxColor);
  }
  if (button) button->SetInteractable(false);
  // MAX is written into the price text, which SetFreePrice(true) may have hidden behind the free
  // label, so the label goes and the price object comes back.
  if (freeText) freeText->SetActive(false);
  if (priceText) priceText->gameObject().SetActive(true);
  if (!status) {
    bouncing_ = false;
    if (button) button->SetTransition(engine::Selectable::Transition::None);
  }
}

void UpgrapeButton::SetUpgradeText(bool isShow, int value) {
  if (!infoUpgradeText) return;
  engine::Transform& note = infoUpgradeText->transform();
  infoUpgradeText->SetText(engine::Format(isShow ? "+{0}%" : "+{0}", value));
  infoUpgradeText->gameObject().SetActive(true);
  // The old rise must end before the note is put back, or it would keep moving the note from its
  // former course.
  engine::TweenManager::Kill(&note);
  note.SetLocalPosition(start);
  engine::Tweens::MoveLocal(note, start + glm::vec3(0, kNoteRiseUnits, 0), kNoteRiseSeconds)
      .SetEase(engine::Ease::OutQuad);
  // Restarts the countdown: a purchase 0.6 s after another still shows its note for a full second.
  StopCoroutine(hideRoutine_);
  hideRoutine_ = StartCoroutine(HideNote());
}

engine::Task<> UpgrapeButton::HideNote() {
  // The rise takes 0.75 s, so the note rests at the top for the last 0.25 s.
  co_await engine::WaitForSeconds(kNoteSeconds);
  if (!infoUpgradeText) co_return;
  engine::TweenManager::Kill(&infoUpgradeText->transform());
  infoUpgradeText->transform().SetLocalPosition(start);
  infoUpgradeText->gameObject().SetActive(false);
}

}  // namespace game
