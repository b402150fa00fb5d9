#pragma once
// Base of the reward popups (daily rewards, reward box, skin try-out): the
// same animations as BasePopup, without a close action.

#include "engine/core/component.h"

namespace engine {
class Transform;
class UiImage;
}  // namespace engine

namespace screens {

class EffectPopup : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* dimpPanel = nullptr;
  engine::Transform* mainPanel = nullptr;

  float targetAlPha() const { return targetAlPha_; }
  // Alpha the dim fades to; clamped to 0..1.
  void SetTargetAlPha(float alpha);

  // Activates the popup and animates it in.
  virtual void EffectOpen();
  // Animates the popup out and deactivates it.
  virtual void EffectClose();

  bool IsOpen() const;

 private:
  float targetAlPha_ = 1.0f;
};

}  // namespace screens
