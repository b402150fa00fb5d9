/*
 * Builds the play-loop screens around a registry that may be only partly filled: the canvases it
 * already holds are reused, and gaps are filled with what is made here. The order matters. The
 * registry has to exist before the HUD and the upgrade panel can choose their parents, and
 * LinkHudToScreens runs last, once the registry's fields are set.
 */
#include "screens/play/play_loop_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/localization/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/hud/gameplay_canvas_builder.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/hud/screen_links.h"
#include "game/hud/upgrape_panel_builder.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/complete/level_end_screens.h"
#include "screens/complete/star_popup_canvas.h"
#include "screens/registry/static_canvas_controller.h"

namespace screens {
namespace {

using namespace engine;

// Depth-first search that tests the starting object before its children and returns the first
// match, or null when the name is nowhere in the tree.
Transform* FindBelow(Transform& from, std::string_view name) {
  if (from.gameObject().Name() == name) return &from;
  for (Transform* child : from.Children())
    if (Transform* found = FindBelow(*child, name)) return found;
  return nullptr;
}

// The upgrade panel's place on the main menu, or a canvas of its own.
Transform* UpgradePanelParent(StaticCanvasController& registry) {
  // A registry canvas that lacks the slot also falls through to the separate canvas below.
  if (registry.canvas)
    if (Transform* slot = FindBelow(registry.canvas->transform(), "UpgrapePanelSlot")) return slot;
  Canvas* canvas = UiFactory::CreateCanvas("UpgradeCanvas", 1, 0);
  // Without a main menu the panel is the lower panel play hides.
  if (registry.lowerMainPanel) canvas->transform().SetParent(&registry.lowerMainPanel->transform(), false);
  else registry.lowerMainPanel = &canvas->gameObject();
  return &canvas->transform();
}

}  // namespace

PlayLoopScreens BuildPlayLoopScreens() {
  Localization::Initialize();
  PlayLoopScreens built;
  built.registry = World::FindObjectOfType<StaticCanvasController>(true);
  if (!built.registry) built.registry = GameObject::Create("ScreenRegistry")->AddComponent<StaticCanvasController>();
  StaticCanvasController& registry = *built.registry;

  game::GameplayCanvasOptions options;
  options.parent = registry.gameplayCanvas ? &registry.gameplayCanvas->transform() : nullptr;
  built.hud = game::BuildGameplayCanvas(options);
  registry.gameplayCanvasController = built.hud;
  // Without a registered gameplay screen the HUD was built with a null parent, so its own root
  // becomes that screen.
  if (!registry.gameplayCanvas) registry.gameplayCanvas = &built.hud->transform().Root()->gameObject();
  game::BuildTextUpgrade(&built.hud->transform());

  // Choosing the parent can change the registry too: with neither slot nor lower panel, the new
  // canvas becomes lowerMainPanel.
  built.upgrapePanel = game::BuildUpgrapePanel(UpgradePanelParent(registry));
  built.complete = BuildLevelCompletePopup();
  built.starPopup = BuildStarPopup();
  registry.completeCanvasController = built.complete;
  registry.starpopupCanvasController = built.starPopup;

  LinkHudToScreens();
  return built;
}

}  // namespace screens
