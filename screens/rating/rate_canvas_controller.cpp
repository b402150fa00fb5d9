/*
 * Drives the rating popup from star choice to thanks. SetStart stores the chosen index and redraws
 * the row, Rate reads that index to decide whether the store opens before the thanks view appears,
 * and Ok puts the question view back before closing. Both ways out call the ads controller first.
 */
#include "screens/rating/rate_canvas_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/url_launcher.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

namespace {
void Show(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void Show(engine::Button* button, bool active) {
  if (button) button->gameObject().SetActive(active);
}
}  // namespace

// The bindings are kept so that OnDisable can remove these same listeners; otherwise each
// re-enable would add another set and one tap would run a handler several times.
void RateCanvasController::OnEnable() {
  EnableStarButtons(true);
  if (closeRateCanvas) closeBinding_ = closeRateCanvas->onClick.AddListener([this] { CloseRatePopup(); });
  if (btnOk) okBinding_ = btnOk->onClick.AddListener([this] { Ok(); });
  if (btnRate) rateBinding_ = btnRate->onClick.AddListener([this] { Rate(); });
}

void RateCanvasController::OnDisable() {
  if (closeRateCanvas) closeRateCanvas->onClick.RemoveListener(closeBinding_);
  if (btnOk) btnOk->onClick.RemoveListener(okBinding_);
  if (btnRate) btnRate->onClick.RemoveListener(rateBinding_);
}

// 5 lies past the last star index, so the whole row is lit and Rate treats an untouched choice as
// full marks.
void RateCanvasController::Start() { SetStart(5); }

void RateCanvasController::SetStart(int index) {
  _currentRateIndex = index;
  for (int i = 0; i < int(imgStar.size()); ++i) {
    engine::UiImage* image = imgStar[i].image;
    if (!image) continue;
    bool lit = i <= index;
    image->SetSprite(lit ? star : staroff);
    image->SetColor(lit ? starColor : staroffColor);
    image->SetMaterial(lit ? nullptr : staroffMaterial);
  }
}

void RateCanvasController::Rate() {
  StopCoroutine(thanksRoutine_);
  // Indices count from zero: 3 is the fourth star and stays in the game, while 4 and the initial 5
  // go on to the store.
  if (_currentRateIndex < 4) {
    thanksRoutine_ = StartCoroutine(Thanks(0));
    return;
  }
  engine::Log::Debug(engine::Application::Identifier());
  engine::UrlLauncher::Open("market://details?id=" + engine::Application::Identifier());
  thanksRoutine_ = StartCoroutine(Thanks(1));
}

engine::Task<> RateCanvasController::Thanks(float seconds) {
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
  // The stars hidden here come back through OnEnable when the popup is next activated, not through
  // Ok.
  EnableStarButtons(false);
  Show(textShow, false);
  Show(textThanks, true);
  Show(btnRate, false);
  Show(closeRateCanvas, false);
  Show(btnOk, true);
}

void RateCanvasController::Ok() {
  sdk::AdsController::Instance().ShowInters2(nullptr, "OK");
  Show(textThanks, false);
  Show(btnOk, false);
  Show(textShow, true);
  Show(btnRate, true);
  Show(closeRateCanvas, true);
  ClosePopup();
}

void RateCanvasController::CloseRatePopup() {
  sdk::AdsController::Instance().ShowInters2(nullptr, "Rate");
  ClosePopup();
}

void RateCanvasController::EnableStarButtons(bool enable) {
  for (StarButton& s : imgStar) {
    if (!s.button) continue;
    s.button->SetInteractable(enable);
    s.button->gameObject().SetActive(enable);
  }
}

}  // namespace screens
