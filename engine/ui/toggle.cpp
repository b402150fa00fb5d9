/*
 * Keeps a toggle's state, its visuals and its group in step. State changes run through Set, which
 * applies the group's rules, then updates the visuals, then notifies. Toggle and group hold raw
 * pointers to each other, so each side's OnDestroy unlinks the other.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ApplyVisuals();
}

void Toggle::SetOffGraphic(Graphic* graphic) {
  offGraphic_ = graphic;
  ApplyVisuals();
}

void Toggle::SetSwapSprites(std::shared_ptr<Sprite> onSprite, std::shared_ptr<Sprite> offSprite) {
  onSprite_ = std::move(onSprite);
  offSprite_ = std::move(offSprite);
  ApplyVisuals();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (group_) {
    group_->toggles_.push_back(this);
    // A toggle that joins while on wins over those already on.
    if (isOn_)
      for (Toggle* other : group_->toggles_)
        if (other != this && other->isOn_) other->Set(false, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // Refuses to switch off the last toggle on, so clicking the chosen radio button does nothing.
  if (!on && group_ && !group_->allowSwitchOff_ &&
      std::none_of(group_->toggles_.begin(), group_->toggles_.end(), [this](Toggle* t) { return t != this && t->isOn_; }))
    return;  // the group keeps one toggle on
  // Must be set before the others are switched off: their own check for another toggle on then
  // finds this one and lets them go.
  isOn_ = on;
  if (on && group_)
    for (Toggle* other : std::vector<Toggle*>(group_->toggles_))
      if (other != this && other->isOn_) other->Set(false, notify);
  ApplyVisuals();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ApplyVisuals() {
  if (graphic_) graphic_->SetEnabled(isOn_);
  if (offGraphic_) offGraphic_->SetEnabled(!isOn_);
  // With just one swap sprite given, the other state passes null to the image.
  if (auto* image = dynamic_cast<UiImage*>(TargetGraphic()); image && (onSprite_ || offSprite_))
    image->SetSprite(isOn_ ? onSprite_ : offSprite_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ApplyVisuals();
}

void Toggle::OnPointerClick(PointerEventData& event) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (group_) std::erase(group_->toggles_, this);
  group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn_) return t;
  return nullptr;
}

void ToggleGroup::OnDestroy() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace engine
