#include "tools/meta-preview/preview_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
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

using engine::ColorFromHex;
using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshRenderer;

namespace {

// Both are filled by Build and used by Show, so Show may only be called once the scene has been
// built.
screens::MetaScreens g_screens;
screens::MainCanvasController* g_menu = nullptr;

// Every call creates a new material, so recolouring one part leaves the others as they are.
std::shared_ptr<engine::Material> Lit(const char* hex, float gloss = 0.3f) {
  auto m = std::make_shared<engine::Material>(engine::Shader::Lit);
  m->SetColor(ColorFromHex(hex));
  m->SetFloat("_Glossiness", gloss);
  return m;
}

// Without a parent the local position is also the world position. With one, as for the saw blade,
// it is an offset from the parent.
GameObject* Object(const char* name, glm::vec3 position, engine::Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  return o;
}

// Besides placing the meshes, this fills in crusherMount, bucketMount and bladeRenderer, so the
// controller has to exist first.
void BuildMachine(screens::UnlockController* skins) {
  MeshRenderer::AddTo(Object("Ground", {0, 0, 0}), MeshBuilder::Plane(30, 30, 1), Lit("#9fd49a", 0.05f));
  MeshRenderer::AddTo(Object("Conveyor", {0.2f, 0.32f, -1.1f}), MeshBuilder::BeveledBox({4.2f, 0.16f, 0.9f}, 0.04f),
                      Lit("#3b3f58", 0.2f));
  // The frame is 0.24 high around y = 0.12, so it stands on the ground and ends where the
  // underside of the belt begins (0.32 - 0.08).
  MeshRenderer::AddTo(Object("ConveyorFrame", {0.2f, 0.12f, -1.1f}),
                      MeshBuilder::BeveledBox({4.4f, 0.24f, 1.0f}, 0.05f), Lit("#5f86c9", 0.3f));
  // The belt is 4.2 long around x = 0.2, which puts its ends, and so the rollers, at -1.9 and 2.3.
  for (float x : {-1.9f, 2.3f})
    MeshRenderer::AddTo(Object("Roller", {x, 0.32f, -1.1f}), MeshBuilder::Cylinder(0.14f, 0.95f, 24, {0, 0, 1}),
                        Lit("#f5b940", 0.5f));
  const char* colors[] = {"#f2545b", "#5cc46a", "#ffe08a", "#7cc7ff"};
  for (int i = 0; i < 4; ++i) {
    // The belt's top is at 0.40 and half a brick is 0.12, so a height of 0.53 rests the bricks
    // just above it. They stand 0.7 apart, from x = -1.0 to 1.1, in two alternating rows.
    GameObject* brick = Object("Brick", {-1.0f + i * 0.7f, 0.53f, -1.05f + (i % 2) * 0.2f});
    brick->transform().SetLocalEulerAngles({0, i * 23.0f, i * 11.0f});
    MeshRenderer::AddTo(brick, MeshBuilder::BeveledBox(glm::vec3(0.24f), 0.03f), Lit(colors[i], 0.35f));
  }

  // An empty mount with no mesh of its own, just past the left end of the belt. Its scale also
  // shrinks whatever is attached to it.
  GameObject* crusher = Object("CrusherMount", {-2.75f, 1.45f, -1.1f});
  crusher->transform().SetLocalScale(glm::vec3(0.8f));
  skins->crusherMount = &crusher->transform();

  // The arm's corner points are worked out once, so moving the base or the head takes the segments
  // along.
  glm::vec3 base(2.3f, 0.45f, 0.3f), elbow = base + glm::vec3(0, 1.1f, 0), head(0.9f, 2.45f, -0.6f);
  MeshRenderer::AddTo(Object("ArmBase", base), MeshBuilder::Cylinder(0.3f, 0.2f, 32), Lit("#3b3f58", 0.4f));
  MeshRenderer::AddTo(Object("Joint", elbow), MeshBuilder::Sphere(0.14f), Lit("#f5b940", 0.5f));
  // The upper segment ends 0.45 beyond the head in z, on the side away from the camera, so the arm
  // meets the saw from behind.
  for (auto [from, to] : {std::pair{base, elbow}, std::pair{elbow, head + glm::vec3(0, 0, 0.45f)}}) {
    // The segment's mesh is built from world points, so its object has to stay at the origin. Any
    // offset would pull it off the joints.
    GameObject* segment = Object("ArmSegment", {0, 0, 0});
    auto material = Lit("#ffffff", 0.4f);
    MeshRenderer::AddTo(segment, MeshBuilder::RoundedSegment(from, to, 0.09f), material);
    segment->AddComponent<game::ArmScript>();
  }
  GameObject* sawHead = Object("SawHead", head);
  skins->bucketMount = &sawHead->transform();
  // As a child of the head, the blade follows it and shares its centre with the bucket mount.
  GameObject* blade = Object("SawBlade", {0, 0, 0}, &sawHead->transform());
  skins->bladeRenderer = MeshRenderer::AddTo(blade, MeshBuilder::SawDisc(0.48f, 18, 0.1f, 0.05f), Lit("#c9d1dc", 0.85f));
  auto* spin = blade->AddComponent<game::SkinSpinner>();
  // The sign sets the direction of the spin, and 420 degrees are a little over one turn per
  // second.
  spin->degreesPerSecond = -420;
}

}  // namespace

void PreviewScene::Prepare(const std::string& name) {
  // Only this offer depends on values set in advance, and other names leave everything untouched.
  if (name == "goshop") {
    screens::TryOutPopUpController::isShowPopupGoShop = true;
    screens::TryOutPopUpController::skinTypeUnlock = game::SkinType::Bucket;
    screens::TryOutPopUpController::idSkinUnlock = 4;
  }
}

void PreviewScene::Build() {
  // The reset comes first because it would wipe the look set below. It also drops anything an
  // earlier scene left behind.
  engine::RenderSettings::Reset();
  auto& look = engine::RenderSettings::Current();
  look.skyTop = ColorFromHex("#7fb6ef");
  look.skyHorizon = ColorFromHex("#dcebf7");
  look.skyBottom = ColorFromHex("#efe3d3");
  look.fog = true;
  look.fogColor = ColorFromHex("#e6eef5");
  look.fogStart = 16;
  look.fogEnd = 42;

  GameObject* cameraObject = Object("Main Camera", {0.1f, 1.5f, -11.5f});
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(40);
  camera->SetKeepWidthBelowAspect(9.0f / 16.0f);
  cameraObject->AddComponent<game::CameraController>();
  GameObject* sun = Object("Sun", {0, 10, 0});
  sun->transform().SetEulerAngles({40, 25, 0});
  sun->AddComponent<engine::Light>()->SetIntensity(0.85f);

  GameObject* skinsObject = GameObject::Create("Skins");
  // Created before the machine, which writes its mounts into this controller.
  auto* skins = skinsObject->AddComponent<screens::UnlockController>();
  BuildMachine(skins);

  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("MainCanvas");
  auto* registry = GameObject::Create("Registry")->AddComponent<screens::StaticCanvasController>();
  // The registry gets its canvas and menu before MetaScreens::Build receives it.
  registry->canvas = canvas;
  g_menu = GameObject::Create("MainMenu", &canvas->transform())->AddComponent<screens::MainCanvasController>();
  registry->mainCanvasController = g_menu;
  g_screens = screens::MetaScreens::Build(registry, g_menu);
}

bool PreviewScene::Show(const std::string& name) {
  using game::SkinType;
  // Opening a screen is a single call on the menu or on one of the meta screens. The names
  // rewardbox and goshop are accepted without a call here, and for goshop Prepare has already set
  // the values. Any other name returns false and opens nothing.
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
