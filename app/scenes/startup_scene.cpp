/*
 * Assembles the opening scene's objects in code and wires them to the components that run them.
 * The helpers build one piece of interface each and pass the widgets on through public pointer
 * fields, so the splash controller and the update prompt get their controls from here and need not
 * search for them. Building the scene creates the services first, then the ad components, then the
 * splash controller and its screens. The update offer takes another path: a scene-loaded listener,
 * registered separately, builds it when the level scene arrives.
 */
#include "app/scenes/startup_scene.h"

#include <memory>
#include <string>

#include "app/scenes/ad_components.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "screens/startup/privacy_popup.h"
#include "sdk/ads/open_ads_controller.h"
#include "screens/startup/splash_scene_controller.h"
#include "sdk/services/startup/dont_destroy_on_load.h"
#include "sdk/services/startup/sdk_initializer.h"
#include "sdk/services/update/app_update_prompt.h"
#include "sdk/services/update/in_app_update.h"
#include "sdk/services/update/version_check.h"

namespace app {
namespace {

using engine::Button;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::UiImage;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kInk{0.16f, 0.14f, 0.30f, 1};
const glm::vec4 kSoftInk{0.36f, 0.34f, 0.52f, 1};
const glm::vec4 kGreen{0.36f, 0.80f, 0.30f, 1};
const glm::vec4 kOrange{1.00f, 0.62f, 0.16f, 1};
const glm::vec4 kBlue{0.22f, 0.60f, 1.00f, 1};
const glm::vec4 kBrick{0.86f, 0.36f, 0.24f, 1};

// Labels opt out of raycasts, so a caption lying over a control does not take the press meant for
// it.
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, glm::vec4 color,
            TextAnchor align = TextAnchor::MiddleCenter) {
  Text* label = UiFactory::CreateText(name, parent, text, size, color, align);
  label->SetRaycastTarget(false);
  return label;
}

void Outlined(Text* text, glm::vec4 color, float distance) {
  auto* outline = text->gameObject().AddComponent<engine::Outline>();
  outline->SetEffectColor(color);
  outline->SetEffectDistance({distance, distance});
}

// A small wall of bricks with a saw blade cutting into it: the game in one picture.
void Logo(Transform* root) {
  RectTransform* logo = UiFactory::CreateRect("Logo", root);
  logo->Place({0.5f, 0.5f}, {0, 330}, {600, 330});
  const glm::vec4 shades[] = {{0.93f, 0.45f, 0.30f, 1}, kBrick, {0.74f, 0.28f, 0.20f, 1}};
  // Even rows hold five bricks and odd rows four, shifted by 60, half the 120 pitch, which gives
  // the running bond. The widest row takes 4 * 120 + 112 = 592 of the logo's 600.
  for (int row = 0; row < 4; ++row) {
    int count = row % 2 ? 4 : 5;
    float offset = row % 2 ? 60.0f : 0.0f;
    for (int i = 0; i < count; ++i) {
      // Drops the last two bricks of the upper rows: row 2 keeps 3 of its 5 and row 3 keeps 2 of
      // its 4.
      if (row >= 2 && i >= count - 2) continue;  // the top corner the saw has cut away
      // Adding the row to the index moves the shade sequence along by one per row, so neighbours
      // within a row differ and the shades run diagonally.
      UiImage* brick = UiFactory::CreatePanel("Brick", &logo->transform(), shades[(row + i) % 3], 12);
      brick->Rect()->Place({0, 0}, {offset + i * 120.0f, row * 68.0f}, {112, 60});
      brick->SetRaycastTarget(false);
    }
  }
  UiImage* saw = UiFactory::CreateImage("Saw", &logo->transform(), engine::Sprite::Load("ui/icons/saw.png"));
  saw->Rect()->Place({1, 1}, {-40, -10}, {210, 210});
  saw->SetPreserveAspect(true);
  saw->SetRaycastTarget(false);
}

void SplashScreen(screens::SplashSceneController* controller) {
  engine::Canvas* canvas = UiFactory::CreateCanvas("SplashCanvas", 0);
  Transform* root = &canvas->transform();
  UiImage* sky = UiFactory::CreateImage("Background", root, engine::UiSprites::VerticalGradient(),
                                        {0.55f, 0.80f, 1.0f, 1});
  // Negative insets extend the gradient beyond the canvas edges, so no bare strip shows at the
  // border.
  sky->Rect()->Stretch(-200, -400, -200, -400);
  sky->SetRaycastTarget(false);

  Logo(root);
  Text* title = Label("SplashTitle", root, "BRICKMILL", 150, kWhite);
  title->Rect()->Place({0.5f, 0.5f}, {0, 20}, {1000, 200});
  Outlined(title, {0.62f, 0.20f, 0.12f, 1}, 8);
  Text* tagline = Label("SplashTagline", root, "Saw the wall. Sell the bricks.", 54, kInk);
  tagline->Rect()->Place({0.5f, 0.5f}, {0, -110}, {1000, 80});

  UiImage* fill = UiFactory::CreateProgressBar("LoadingBar", root, {0.10f, 0.12f, 0.28f, 0.45f}, kGreen, {760, 58});
  // The factory returns the inner fill, not the whole bar. Positioning therefore goes to the
  // fill's parent, while the fill itself is kept for showing progress.
  RectTransform::Of(fill->transform().Parent()->gameObject())->Place({0.5f, 0}, {0, 300}, {760, 58});
  fill->SetFillAmount(0);
  Text* percent = Label("LoadingText", root, "0%", 56, kWhite);
  percent->Rect()->Place({0.5f, 0}, {0, 380}, {400, 80});
  Outlined(percent, kInk, 4);
  Text* loading = Label("LoadingLabel", root, "Loading", 44, kWhite);
  loading->Rect()->Place({0.5f, 0}, {0, 220}, {600, 60});
  Outlined(loading, kInk, 3);

  // The bar at 0 and the text at "0%" agree until the controller starts to drive them through
  // these pointers.
  controller->slideBar = fill;
  controller->loadingText = percent;
}

// Builds the notice on a canvas of its own with order 10, above the splash canvas at 0, and
// returns it hidden. The popup component sits on the canvas object, so activating that one object
// brings up the dim, the panel and the popup together.
screens::PrivacyPopup* PrivacyNotice() {
  engine::Canvas* canvas = UiFactory::CreateCanvas(kPrivacyNoticeName, 10);
  Transform* root = &canvas->transform();
  UiFactory::CreateDim("PrivacyDim", root, 0.65f);
  UiImage* panel = UiFactory::CreatePanel("PrivacyPanel", root, kWhite, 56);
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, {900, 1100});
  Transform* body = &panel->transform();

  UiImage* icon = UiFactory::CreateImage("PrivacyIcon", body, engine::Sprite::Load("ui/icons/lock.png"));
  icon->Rect()->Place({0.5f, 1}, {0, -50}, {150, 150});
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  Label("PrivacyTitle", body, "Your privacy", 76, kInk)->Rect()->Place({0.5f, 1}, {0, -230}, {800, 100});
  Text* text = Label("PrivacyMessage", body,
                     "We use your device's identifiers to show ads, measure how the game is played and keep it "
                     "free. Read how we handle your data in our privacy policy.",
                     44, kSoftInk, TextAnchor::UpperCenter);
  text->Rect()->Place({0.5f, 1}, {0, -350}, {780, 300});

  Button* privacy = UiFactory::CreateButton("PrivacyButton", body, "Privacy Policy", kBlue, {520, 110});
  RectTransform::Of(privacy->gameObject())->Place({0.5f, 0}, {0, 230}, {520, 110});
  Button* accept = UiFactory::CreateButton("ContinueButton", body, "Accept", kGreen, {520, 140});
  RectTransform::Of(accept->gameObject())->Place({0.5f, 0}, {0, 60}, {520, 140});
  accept->SetKeyRole(Button::KeyRole::Confirm);

  auto* popup = canvas->gameObject().AddComponent<screens::PrivacyPopup>();
  popup->privacyBtn = privacy;
  popup->continueBtn = accept;
  // Deactivated last, once the popup has both its buttons. The caller must keep the returned
  // pointer, since that is how the controller gets hold of the hidden notice.
  canvas->gameObject().SetActive(false);
  return popup;
}

// The version line in the top-left corner, in screen pixels (no canvas scaling).
void VersionLine() {
  engine::GameObject* object = engine::GameObject::Create("VersionCanvas");
  RectTransform::Of(*object);
  // Order 50 keeps the version readable above both the splash (0) and the privacy notice (10), yet
  // below the update dialog (900).
  object->AddComponent<engine::Canvas>()->SetSortingOrder(50);
  Text* label = Label("VersionText", &object->transform(), "", 20, {0.93f, 0.95f, 1, 0.9f}, TextAnchor::UpperLeft);
  Outlined(label, {0.02f, 0.03f, 0.1f, 0.8f}, 1.5f);
  auto* check = object->AddComponent<sdk::VersionCheck>();
  // The label is created empty; its text is left to the version check that receives it here.
  check->label = label;
}

// The in-app update offer's dialog, hidden until Play's offer needs an answer.
void UpdateDialog(engine::GameObject* owner, sdk::AppUpdatePrompt* prompt) {
  // The canvas goes on the owner and everything visible goes under a child named "UpdateDialog".
  // That split lets the dialog be hidden while the owner, which also carries the prompt, stays
  // active.
  RectTransform::Of(*owner);
  owner->AddComponent<engine::Canvas>()->SetSortingOrder(900);
  owner->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
  RectTransform* dialog = UiFactory::CreateStretched("UpdateDialog", &owner->transform());
  UiFactory::CreateDim("UpdateDim", &dialog->transform(), 0.65f);
  UiImage* panel = UiFactory::CreatePanel("UpdatePanel", &dialog->transform(), kWhite, 56);
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, {880, 760});
  Transform* body = &panel->transform();
  UiImage* icon = UiFactory::CreateImage("UpdateIcon", body, engine::Sprite::Load("ui/icons/rocket.png"));
  icon->Rect()->Place({0.5f, 1}, {0, -40}, {150, 150});
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  Text* title = Label("UpdateTitle", body, "", 72, kInk);
  title->Rect()->Place({0.5f, 1}, {0, -210}, {800, 100});
  Text* message = Label("UpdateMessage", body, "", 46, kSoftInk, TextAnchor::UpperCenter);
  message->Rect()->Place({0.5f, 1}, {0, -320}, {760, 160});
  Button* later = UiFactory::CreateButton("LaterButton", body, "Later", {0.70f, 0.72f, 0.82f, 1}, {340, 130});
  // Offsets of -190 and 190 with a width of 340 put the buttons at -360 to -20 and 20 to 360,
  // leaving a gap of 40 between them.
  RectTransform::Of(later->gameObject())->Place({0.5f, 0}, {-190, 60}, {340, 130});
  later->SetKeyRole(Button::KeyRole::Back);
  Button* update = UiFactory::CreateButton("UpdateButton", body, "Update", kOrange, {340, 130});
  RectTransform::Of(update->gameObject())->Place({0.5f, 0}, {190, 60}, {340, 130});
  update->SetKeyRole(Button::KeyRole::Confirm);

  prompt->dialog = &dialog->gameObject();
  prompt->titleText = title;
  prompt->messageText = message;
  prompt->acceptButton = update;
  prompt->declineButton = later;
  // The caption is looked up by the child name "Label", which has to match what the button factory
  // creates. If there is no such child, declineText keeps its previous value.
  if (Transform* label = later->transform().Find("Label")) prompt->declineText = label->gameObject().GetComponent<Text>();
  // Hides only the child. Deactivating the owner instead would also switch off the prompt and the
  // update component added to it afterwards.
  dialog->gameObject().SetActive(false);
}

}  // namespace

// The scene parameter goes unused, as objects are made through GameObject::Create. Services and
// splash controller live on separate objects because only the services are marked to outlast the
// scene.
void BuildStartupScene(engine::Scene&) {
  // The services keep starting after the level scene has taken over.
  engine::GameObject* services = engine::GameObject::Create("SDKInitializer");
  services->AddComponent<sdk::DontDestroyOnLoad>();
  auto* initializer = services->AddComponent<sdk::SDKInitializer>();
  // The bidder must be up before the first MAX loads of the start-up.
  EnsureAdComponents();

  engine::GameObject* splash = engine::GameObject::Create("SplashSceneController");
  auto* controller = splash->AddComponent<screens::SplashSceneController>();
  // The controller's fields are filled after AddComponent returns, so its constructor cannot use
  // them. They must all be set before this function ends.
  controller->sdkInitializer = initializer;
  // A factory, not an object: the open-ads controller comes into being only when the splash
  // controller calls this.
  controller->openAdsController = [] {
    engine::GameObject::Create("OpenAdsController")->AddComponent<sdk::OpenAdsController>();
  };
  SplashScreen(controller);
  controller->privacyPopup = PrivacyNotice();
  VersionLine();
}

// Call this once, before the level scene first loads. Each call registers another listener with a
// flag of its own, so a second call would place a second offer.
void InstallUpdateOffer() {
  // Shared: the scene manager calls copies of its listeners.
  auto placed = std::make_shared<bool>(false);
  engine::SceneManager::AddSceneLoadedListener([placed](engine::Scene& scene) {
    // Other scenes return here without using up the flag. For example, loading "Startup" leaves it
    // false, the first "MainGame" sets it and places the offer, and a later "MainGame" load finds
    // it true and does nothing.
    if (*placed || scene.Name() != screens::SplashSceneController::kMainSceneName) return;
    *placed = true;
    engine::GameObject* object = engine::GameObject::Create("InAppUpdate");
    auto* prompt = object->AddComponent<sdk::AppUpdatePrompt>();
    UpdateDialog(object, prompt);
    // Added last, so that the prompt on the same object already has its dialog, texts and buttons
    // when the update component arrives.
    object->AddComponent<sdk::InAppUpdate>();
  });
}

}  // namespace app
