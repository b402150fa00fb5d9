#include "game/line/money_text.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/bricks/pool_manager.h"

namespace game {

engine::Text* MoneyText::Label() {
  if (!label_ && labelParent) {
    label_ = engine::UiFactory::CreateText("MoneyLabel", labelParent, text_, kFontSize, color_);
    label_->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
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
  if (label_) label_->gameObject().SetActive(true);
}

void MoneyText::OnDisable() {
  if (label_) label_->gameObject().SetActive(false);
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
  label->transform().SetPosition({screen.x, screen.y, 0.0f});
  label->transform().SetLocalScale(transform().LocalScale());
}

}  // namespace game
