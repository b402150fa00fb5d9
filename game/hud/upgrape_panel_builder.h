#pragma once
// The scene data of the upgrade panel on the main screen: a white card of
// four buttons — "UpgradePanel/PowerButton", "UpgradePanel/SizeButton",
// "UpgradePanel/SpeedButton" (roller speed) and "UpgradePanel/IncomeButton"
// (multiplier) — and the note that floats over the collection line when the
// belt or the income is upgraded.

namespace engine {
class Transform;
}

namespace game {

class TextUpgrade;
class UpgrapePanel;

// Builds the panel at the bottom of `parent` (the main screen's lower panel).
UpgrapePanel* BuildUpgrapePanel(engine::Transform* parent);
// Builds the floating note above the bottom of `parent`.
TextUpgrade* BuildTextUpgrade(engine::Transform* parent);

}  // namespace game
