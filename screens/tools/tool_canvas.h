#pragma once
// The developer panel for tuning the saw's friction model while playing. Its
// values are statics, so a tuning survives scene reloads; it touches the saw
// only once a developer opens it (F2 in a windowed run).

#include "engine/core/component.h"
#include "sdk/services/utilities/singleton.h"
#include "screens/widgets/slide_button.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {
class SawMovement;
}

namespace screens {


class ToolCanvas : public sdk::Singleton<ToolCanvas> {
 public:
  // Tuning values shared by every scene load.
  static inline bool isUse = false;
  static inline float BaseFriction = 97;
  static inline float FrictionTimeValue = 0.25f;
  static inline float MovementSpeedValue = 2.5f;
  static inline float PowerValue = 1;
  static inline float HardnessValue = 1;
  static inline float FrictionIncreaseSpeedValue = 50;
  static inline float FrictionDecreaseSpeedValue = 5;

  // Instance copies.
  float baseFriction = 97, frictionTimeValue = 0.25f, movementSpeedValue = 2.5f, powerValue = 1, hardnessValue = 1,
        frictionIncreaseSpeedValue = 50, frictionDecreaseSpeedValue = 5;
  bool isInit = false;

  // Scene data.
  SlideButton* slideButton = nullptr;
  engine::Button* openButton = nullptr;
  game::SawMovement* sawMovement = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* powerLabel = nullptr;
  // Number fields (their text is what the handlers parse).
  engine::Text* frictionTimeField = nullptr;
  engine::Text* movementSpeedField = nullptr;
  engine::Text* increaseFrictionField = nullptr;
  engine::Text* decreaseFrictionField = nullptr;
  engine::Text* powerField = nullptr;
  engine::Text* hardnessField = nullptr;

  // Instance values into the statics, then onto the saw.
  void CacheValue();
  // Fills the controls from the saw.
  void Init();
  void OnBasePowerChange();
  void OnFrictionTimeChange();
  void OnMovementSpeedChange();
  void OnIncreaseFricitonChange();
  void OnDecreaseFricitonChange();
  void OnPowerChange(const std::string& s);
  void ShowTool();
  void CloseTool();
  // Developer shortcuts.
  void MaxPower();
  void WinLevel();
  void Money();

 protected:
  void OnEnable() override;

 private:
  game::SawMovement* Saw();
  void Apply();
};

// Parses a whole field as a number; false when it is not one.
bool ParseNumber(const std::string& text, float& out);

}  // namespace screens
