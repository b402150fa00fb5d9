#pragma once
// An on/off switch. A click flips it; `graphic` (a check mark, a knob face)
// shows only while on, `offGraphic` only while off, and with swap sprites
// the target image shows one sprite for each state. Toggles in a ToggleGroup
// behave as radio buttons.

#include <memory>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Sprite;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Sets the state; listeners hear of a change.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* GetGraphic() const { return graphic_; }
  void SetGraphic(Graphic* graphic);
  Graphic* OffGraphic() const { return offGraphic_; }
  void SetOffGraphic(Graphic* graphic);
  // Sprites for the target image in each state.
  void SetSwapSprites(std::shared_ptr<Sprite> onSprite, std::shared_ptr<Sprite> offSprite);
  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ApplyVisuals();

  bool isOn_ = false;
  Graphic* graphic_ = nullptr;
  Graphic* offGraphic_ = nullptr;
  std::shared_ptr<Sprite> onSprite_, offSprite_;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  // Whether the last toggle on may be switched off.
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
  Toggle* ActiveToggle() const;

 protected:
  void OnDestroy() override;

 private:
  friend class Toggle;
  std::vector<Toggle*> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
