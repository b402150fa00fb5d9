#include "game/line/money_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/bricks/pool_manager.h"

namespace game {
namespace {

// A dark rim keeps the green and orange readable over the sky and the wall.
const glm::vec4 kRimColor{0.04f, 0.16f, 0.06f, 0.9f};
constexpr float kRimCanvasUnits = 5.0f;
// Gap kept between a label and the screen's side, pixels.
constexpr float kEdgeMarginPixels = 6.0f;
// After the flight the label rises this share of the screen's height while it fades.
constexpr float kLingerRiseShare = 0.06f;
constexpr float kLingerSeconds = 1.0f;

}  // namespace

engine::Text* MoneyText::Label() {
  if (!label_ && labelParent) {
    label_ = engine::UiFactory::CreateText("MoneyLabel", labelParent, text_, kFontSize, color_);
    label_->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    label_->SetRaycastTarget(false);
    auto* rim = label_->gameObject().AddComponent<engine::Outline>();
    rim->SetEffectColor(kRimColor);
    rim->SetEffectDistance({kRimCanvasUnits, kRimCanvasUnits});
  }
  return label_;
}

void MoneyText::SetText(const std::string& text, const glm::vec4& color) {
  text_ = text;
  color_ = color;
  if (engine::Text* label = Label()) {
    label->SetText(text_);
    label->SetColor(color_);
  }
}

void MoneyText::Fly(float scale, float scaleSeconds, const glm::vec3& target, float moveSeconds) {
  engine::TweenManager::Kill(&transform());
  engine::Tweens::Scale(transform(), scale, scaleSeconds);
  engine::Tweens::Move(transform(), target, moveSeconds).SetEase(engine::Ease::OutQuad).OnComplete([this] {
    if (auto* pools = ObjectPoolPatternExample::PoolManager::Instance()) pools->ReturnObjectToPool(&gameObject());
  });
}

void MoneyText::OnEnable() {
  if (!label_) return;
  // A label still fading from the last flight starts over.
  engine::TweenManager::Kill(label_);
  engine::TweenManager::Kill(&label_->transform());
  label_->SetColor(color_);
  label_->gameObject().SetActive(true);
}

void MoneyText::OnDisable() {
  if (!label_ || label_->IsDestroyed()) return;
  if (!label_->gameObject().ActiveSelf() || !label_->enabled()) {
    label_->gameObject().SetActive(false);
    return;
  }
  // The label outlives the flight a moment, rising on while it fades, so the
  // stream of earnings reads as one.
  engine::Text* label = label_;
  glm::vec3 above = label->transform().Position() + glm::vec3(0.0f, kLingerRiseShare * engine::Screen::Height(), 0.0f);
  engine::Tweens::Move(label->transform(), above, kLingerSeconds).SetEase(engine::Ease::OutQuad);
  engine::Tweens::FadeColor([label] { return label->Color(); }, [label](glm::vec4 c) { label->SetColor(c); }, 0.0f,
                            kLingerSeconds)
      .SetTarget(label)
      .SetLink(label)
      .OnComplete([label] { label->gameObject().SetActive(false); });
}

void MoneyText::OnDestroy() {
  if (label_ && !label_->IsDestroyed()) engine::GameObject::Destroy(&label_->gameObject());
  label_ = nullptr;
}

void MoneyText::LateUpdate() {
  engine::Text* label = Label();
  engine::Camera* camera = engine::Camera::Main();
  if (!label || !camera) return;
  glm::vec3 screen = camera->WorldToScreenPoint(transform().Position());
  bool visible = screen.z > 0;
  label->SetEnabled(visible);
  if (!visible) return;
  // A text flying past the screen's side slides along it, so it is read whole.
  engine::Canvas* canvas = labelParent->gameObject().GetComponent<engine::Canvas>();
  float pixelsPerUnit = (canvas ? canvas->ScaleFactor() : 1.0f) * transform().LocalScale().x;
  float halfWidth = label->PreferredWidth() * 0.5f * pixelsPerUnit + kEdgeMarginPixels;
  float screenWidth = static_cast<float>(engine::Screen::Width());
  if (screenWidth > 2.0f * halfWidth) screen.x = std::clamp(screen.x, halfWidth, screenWidth - halfWidth);
  label->transform().SetPosition({screen.x, screen.y, 0.0f});
  label->transform().SetLocalScale(transform().LocalScale());
}

}  // namespace game
