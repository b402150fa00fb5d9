/*
 * Lets a developer change the saw's friction values while the level runs. The tuning sits in three
 * places: the statics, the instance copies and the saw itself. OnEnable copies statics to
 * instance, CacheValue copies them back, and both use Apply to write the statics onto the saw.
 * Init goes the other way and fills the controls from the saw, while the change handlers read a
 * control and write straight to the saw, past the statics.
 */
#include "screens/tools/tool_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/levels/level_complete_flow.h"
#include "game/saw/saw_movement.h"
#include "game/state/playerprefs_manager.h"
#include "screens/widgets/slide_button.h"

namespace screens {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
std::string Field(engine::Text* field) { return field ? field->GetText() : std::string(); }
void SetField(engine::Text* field, float value) {
  if (field) field->SetText(engine::ShortestText(value));
}
}  // namespace

// Accepts the text only when from_chars uses all of it: "0.25" passes, while "2.5x", " 1" and "+1"
// fail. Infinity and NaN do parse, so they are refused separately.
bool ParseNumber(const std::string& text, float& out) {
  if (text.empty()) return false;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

game::SawMovement* ToolCanvas::Saw() {
  // Looked up again once the known saw is destroyed. The result is null when the search finds
  // none, so callers test it.
  if (!sawMovement || sawMovement->IsDestroyed()) sawMovement = engine::World::FindObjectOfType<game::SawMovement>();
  return sawMovement;
}

void ToolCanvas::OnEnable() {
  if (isUse) return;
  baseFriction = BaseFriction;
  frictionTimeValue = FrictionTimeValue;
  movementSpeedValue = MovementSpeedValue;
  powerValue = PowerValue;
  hardnessValue = HardnessValue;
  frictionIncreaseSpeedValue = FrictionIncreaseSpeedValue;
  frictionDecreaseSpeedValue = FrictionDecreaseSpeedValue;
  Apply();
  isUse = true;
}

void ToolCanvas::Apply() {
  game::SawMovement* saw = Saw();
  if (!saw) return;
  // The base is a percentage: the default 97 gives 0.97 and, with hardness and power both 1,
  // friction is 0.97 too. Power 2 would halve friction to 0.485.
  saw->originFriction = BaseFriction * 0.01f;
  saw->frictionTime = FrictionTimeValue;
  saw->friction = HardnessValue / PowerValue * saw->originFriction;
  saw->movementSpeed = MovementSpeedValue;
  saw->frictionIncreaseSpeed = FrictionIncreaseSpeedValue;
  saw->frictionDecreaseSpeed = FrictionDecreaseSpeedValue;
}

void ToolCanvas::CacheValue() {
  BaseFriction = baseFriction;
  FrictionTimeValue = frictionTimeValue;
  MovementSpeedValue = movementSpeedValue;
  PowerValue = powerValue;
  HardnessValue = hardnessValue;
  FrictionIncreaseSpeedValue = frictionIncreaseSpeedValue;
  FrictionDecreaseSpeedValue = frictionDecreaseSpeedValue;
  // Apply reads the statics, so it must follow the copies.
  Apply();
}

void ToolCanvas::Init() {
  game::SawMovement* saw = Saw();
  if (!saw) return;
  // Power is shown as the inverse of friction: 0.97 puts the slider at about 3 and the power field
  // at about 0.03. The slider is set without notifying, so that filling it does not run a change
  // handler and alter the saw.
  if (slider) slider->SetValueWithoutNotify(Clamp01(1 - saw->friction) * 100);
  SetField(frictionTimeField, saw->frictionTime);
  SetField(movementSpeedField, saw->movementSpeed);
  SetField(increaseFrictionField, saw->frictionIncreaseSpeed);
  SetField(decreaseFrictionField, saw->frictionDecreaseSpeed);
  SetField(powerField, Clamp01(1 - saw->friction));
  if (hardnessField) hardnessField->SetText("1");
  isInit = true;
}

void ToolCanvas::OnBasePowerChange() {
  game::SawMovement* saw = Saw();
  if (!saw || !slider) return;
  // Slider 25 gives 0.75. Only the base changes; the saw's current friction is not worked out
  // again here.
  saw->originFriction = 1 - slider->Value() * 0.01f;
  if (powerLabel) powerLabel->SetText(engine::ShortestText(slider->Value()));
}

void ToolCanvas::OnFrictionTimeChange() {
  float v;
  if (Saw() && ParseNumber(Field(frictionTimeField), v)) Saw()->frictionTime = v;
}

void ToolCanvas::OnMovementSpeedChange() {
  float v;
  if (Saw() && ParseNumber(Field(movementSpeedField), v)) Saw()->movementSpeed = v;
}

void ToolCanvas::OnIncreaseFricitonChange() {
  float v;
  if (Saw() && ParseNumber(Field(increaseFrictionField), v)) Saw()->frictionIncreaseSpeed = v;
}

void ToolCanvas::OnDecreaseFricitonChange() {
  float v;
  if (Saw() && ParseNumber(Field(decreaseFrictionField), v)) Saw()->frictionDecreaseSpeed = v;
}

// Turns the power text into friction: with 0.25 typed and a base of 0.97, ratio is 0.25, friction
// is 0.75 * 0.97 = 0.7275 and the slider shows 25. Edits are ignored until Init has filled the
// fields.
void ToolCanvas::OnPowerChange(const std::string&) {
  if (!isInit || !Saw()) return;
  float p = 1, h = 1;
  bool powerRead = ParseNumber(Field(powerField), p);
  bool hardnessRead = false;
  if (!powerRead) {
    p = 0;
    hardnessRead = ParseNumber(Field(hardnessField), h);
    if (!hardnessRead) h = 0;
  }
  if (!powerRead && !hardnessRead) return;
  // The zero test keeps 0 / 0, a NaN that Clamp01 would pass on, out of the saw's friction.
  float ratio = Clamp01(h == 0 ? 0 : p / h);
  engine::Log::Debug(engine::Format("{0} {1} {2}", p, h, ratio));
  Saw()->friction = (1 - ratio) * Saw()->originFriction;
  if (powerLabel) powerLabel->SetText(engine::ShortestText(ratio * 100));
  if (slider) slider->SetValueWithoutNotify(ratio * 100);
}

void ToolCanvas::ShowTool() {
  if (slideButton) {
    slideButton->gameObject().SetActive(true);
    slideButton->Show();
  }
  if (openButton) openButton->gameObject().SetActive(false);
}

void ToolCanvas::CloseTool() {
  if (openButton) openButton->gameObject().SetActive(true);
  if (slideButton) slideButton->Hide();
}

void ToolCanvas::MaxPower() {
  // originFriction is left alone, so the next power edit can work out friction from it again.
  if (Saw()) Saw()->friction = 0;
}

void ToolCanvas::WinLevel() {
  if (game::GameController* controller = game::GameController::Instance()) controller->TestWin();
  else game::LevelCompleteFlow::SetStars(3, 1);
}

void ToolCanvas::Money() {
  game::Wallet::Grant(100000.0f, game::DollarReason::Tools);
}

}  // namespace screens
