/*
 * Creates the two registry objects, then runs the builder of each screen in turn, handing most of
 * them a registry to fill in. The registries therefore come first, and the builders' order matters
 * where a later one reads what an earlier one stored. Two helpers give the builders a canvas and
 * the common popup frame of dim, card, ribbon and close button.
 */
#include "screens/build/screens_builder.h"

#include "engine/core/game_object.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "screens/build/builder_parts.h"
#include "screens/meta/meta_screens.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/ui/screen_style.h"

namespace screens {

using namespace engine;

namespace build {

Canvas* ScreenCanvas(const std::string& name, int order) {
  // Portrait phones differ in height, not width: matching the width keeps
  // every row 1080 units wide and gives tall phones more room between them.
  return UiFactory::CreateCanvas(name, order, 0.0f);
}

PopupShell Popup(const std::string& name, int order, float width, float height, const std::string& titleKey,
                 bool closable) {
  PopupShell shell;
  shell.canvas = ScreenCanvas(name, order);
  Transform* root = &shell.canvas->transform();
  shell.dim = UiFactory::CreateDim("Dim", root, 0.7f);
  shell.card = style::Card("Card", root, {width, height});
  // The ribbon is 240 units narrower than the card, so a card 900 wide gets a ribbon of 660.
  style::Ribbon("Ribbon", &shell.card->transform(), titleKey, style::kPurple, width - 240);
  // The button isn't kept in the shell; afterwards it can be reached by its name under the card.
  if (closable) style::CloseButton("CloseButton", &shell.card->transform(), {1, 1}, {30, 30}, 112);
  return shell;
}

}  // namespace build

void BuildScreens(engine::Scene&, game::SteeringInput* steering) {
  // Screens are built from text keys, so localization is set up before any of them.
  Localization::Initialize();
  GameObject* registryObject = GameObject::Create("ScreenRegistry");
  auto* registry = registryObject->AddComponent<StaticCanvasController>();
  GameObject* flexibleObject = GameObject::Create("FlexibleCanvas");
  auto* flexible = flexibleObject->AddComponent<FlexibleCanvas>();

  // A null steering is passed on as it is.
  build::BuildJoystick(*registry, steering);
  build::BuildMainMenu(*registry);
  build::BuildGameplayRoot(*registry);
  build::BuildTutorial(*registry);
  build::BuildSettings(*registry);
  build::BuildRate(*registry);
  build::BuildReviewDialog();
  build::BuildSpotlight(*flexible);
  build::BuildEffects(*registry);
  build::BuildNotice(*registry);
  // The second argument is read at this moment, so whatever fills mainCanvasController has to run
  // earlier.
  MetaScreens::Build(registry, registry->mainCanvasController);
  build::BuildMyPictures();
  build::BuildTool();
}

}  // namespace screens
