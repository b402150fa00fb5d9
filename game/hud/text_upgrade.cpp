/*
 * Plays a floating note whenever either upgrade event arrives. The component listens while
 * enabled; each event restarts the Play coroutine, which resets the text and then runs its fade
 * and rise.
 */
#include "game/hud/text_upgrade.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/events/event_dispatcher.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.25f;
constexpr float kRiseSeconds = 1.0f;

}  // namespace

void TextUpgrade::OnEnable() {
  auto* events = EventDispatcher::Instance();
  events->RegisterListener(EventID::UpgrapeMultiplier, EventCallback::Of<&TextUpgrade::Show>(this));
  events->RegisterListener(EventID::UpgrapeRollerSpeed, EventCallback::Of<&TextUpgrade::Show>(this));
}

void TextUpgrade::OnDisable() {
  // Existing may give null, so disabling also works when there is no dispatcher to leave.
  if (auto* events = EventDispatcher::Existing()) {
    events->RemoveListener(EventID::UpgrapeMultiplier, EventCallback::Of<&TextUpgrade::Show>(this));
    events->RemoveListener(EventID::UpgrapeRollerSpeed, EventCallback::Of<&TextUpgrade::Show>(this));
  }
  StopAllCoroutines();
}

void TextUpgrade::Show(const EventParam&) {
  // A second upgrade during the note starts it over instead of running two at once.
  StopCoroutine(playing_);
  playing_ = StartCoroutine(Play());
}

engine::Task<> TextUpgrade::Play() {
  if (!upgradeText) co_return;
  engine::Text* text = upgradeText;
  engine::RectTransform* rect = text->Rect();
  // Fades are keyed by the text and the rise by its rect, so both are killed before the start
  // values are set; a leftover tween would overwrite them.
  engine::TweenManager::Kill(text);
  engine::TweenManager::Kill(rect);
  text->SetAlpha(0);
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, yStart});
  // Not awaited, so the 0.25 s fade-in runs during the 1 s rise. With the fade-out the note lasts
  // about 1.25 s.
  engine::Tweens::Fade(text, &engine::Text::Alpha, &engine::Text::SetAlpha, 1.0f, kFadeSeconds);
  co_await engine::Tweens::To(
      rect, [](engine::RectTransform* r) { return r->AnchoredPosition().y; },
      [](engine::RectTransform* r, float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, yEnd,
      kRiseSeconds);
  co_await engine::Tweens::Fade(text, &engine::Text::Alpha, &engine::Text::SetAlpha, 0.0f, kFadeSeconds);
}

}  // namespace game
