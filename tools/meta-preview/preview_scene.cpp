/*
 * Sets up a scene in which one meta screen at a time can be looked at, chosen by name. Prepare
 * writes static popup state that has to be in place before the scene starts, Build then creates
 * the camera, machine, menu and screens, and Show opens the one asked for. Build leaves the menu
 * and screens in file-level globals that Show dereferences without a check, so Build must have run
 * first.
 */
#include "tools/meta-preview/preview_scene.h"

#include "app/scenes/showcase_machine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/camera/camera_controller.h"
#include "game/saw/arm_script.h"
#include "game/skins/skin_spinner.h"
#include "screens/daily/daily_reward_canvas_controller.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/meta/meta_screens.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_video_popup.h"
#include "screens/skins/unlock_controller.h"
#include "screens/tryout/try_out_pop_up_controller.h"

namespace preview {

using engine::GameObject;

namespace {

screens::MetaScreens g_screens;
screens::MainCanvasController* g_menu = nullptr;

// The showcase machine, its mounts and blade handed to the skins.
void BuildMachine(screens::UnlockController* skins) {
  app::ShowcaseMachine machine = app::BuildShowcaseMachine();
  skins->crusherMount = machine.crusherMount;
  skins->bucketMount = machine.sawHead;
  skins->bladeRenderer = machine.bladeRenderer;
  for (GameObject* segment : machine.armSegments) segment->AddComponent<game::ArmScript>();
  // At -420 degrees a second the blade makes 7/6 of a turn each second; the sign sets the
  // direction.
  machine.blade->AddComponent<game::SkinSpinner>()->degreesPerSecond = -420;
}

}  // namespace

void PreviewScene::Prepare(const std::string& name) {
  if (name == "goshop") {
    // These are static members, so they can be set before any popup object exists.
    screens::TryOutPopUpController::isShowPopupGoShop = true;
    screens::TryOutPopUpController::skinTypeUnlock = game::SkinType::Bucket;
    screens::TryOutPopUpController::idSkinUnlock = 4;
  }
}

void PreviewScene::Build() {
  GameObject* cameraObject = app::BuildShowcaseView({0.1f, 1.5f, -11.5f}, 40);
  cameraObject->GetComponent<engine::Camera>()->SetKeepWidthBelowAspect(9.0f / 16.0f);
  cameraObject->AddComponent<game::CameraController>();

  GameObject* skinsObject = GameObject::Create("Skins");
  auto* skins = skinsObject->AddComponent<screens::UnlockController>();
  BuildMachine(skins);

  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("MainCanvas");
  auto* registry = GameObject::Create("Registry")->AddComponent<screens::StaticCanvasController>();
  // The canvas and menu go into the registry before MetaScreens::Build receives it.
  registry->canvas = canvas;
  g_menu = GameObject::Create("MainMenu", &canvas->transform())->AddComponent<screens::MainCanvasController>();
  registry->mainCanvasController = g_menu;
  g_screens = screens::MetaScreens::Build(registry, g_menu);
}

bool PreviewScene::Show(const std::string& name) {
  using game::SkinType;
  if (name == "daily") g_screens.daily->OpenDailyReward();
  else if (name == "rewardvideo") g_menu->OpenRewardVideoPopup();
  else if (name == "shop-bucket") g_menu->OpenShop(static_cast<int>(SkinType::Bucket), 4);
  else if (name == "shop-crusher") g_menu->OpenShop(static_cast<int>(SkinType::Crusher), 3);
  else if (name == "tryout") g_screens.tryOut->ShowTryIt();
  else if (name == "keepit") g_screens.tryOut->ShowKeepIt();
  else if (name != "rewardbox" && name != "goshop") return false;
  return true;
}

}  // namespace preview
