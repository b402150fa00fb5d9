#pragma once
// The scene data of the booster slots and the booster offer on the gameplay
// screen. The four booster slots stand in a column at the right edge
// ("BoosterSlot/Slot1".."Slot4", renamed to their kind once they show one:
// "BoosterSlot/Size"); the arm-length slot at the left ("BoosterSlot/Length");
// the offer card ("BoosterOffer") slides in from the left.

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class BoosterPanelController;

namespace ObjectPoolPatternExample {
class PoolManager;
}

// Builds the slots and the offer under `hudRoot`; the effects of a broken
// booster brick play in `effectLayer`.
BoosterPanelController* BuildBoosterSlots(engine::Transform* hudRoot, engine::RectTransform* effectLayer);
// The object holding the offer card (the HUD's boosterPanel).
engine::GameObject* BoosterOfferHolder(const BoosterPanelController& boosters);
// Adds the pools of the booster-brick effects ("fx_appear_item",
// "fx_moving_item", "fx_collide_item") to the scene's pool manager, their
// objects living in the HUD's effect layer. Call before the pools are created.
void AddBoosterEffectPools(ObjectPoolPatternExample::PoolManager& pools, const BoosterPanelController& boosters);

}  // namespace game
