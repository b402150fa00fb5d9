/*
 * Builds the skin try-out popup under a canvas and wires it to its controller. Build makes the
 * frame, adds the controller and the view, then creates the pictures, texts and buttons of all
 * three offers at once and stores them in those two. Several share one spot, so the controller has
 * to show just the ones that fit the offer. Clicks reach the controller through listeners.
 */
#include "screens/tryout/try_out_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "screens/meta/popup_frame.h"
#include "screens/tryout/try_out_pop_up_controller.h"
#include "screens/tryout/try_out_popup.h"
#include "screens/ui/screen_style.h"

namespace screens {

using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::UiImage;
using namespace style;

namespace {

// The controller's fields hold objects, so the text's object is returned. The lines made here
// share one spot, 130 below the centre, and two visible at once would overlap.
engine::GameObject* Line(Transform* body, const char* name, const char* text) {
  engine::Text* t = Label(name, body, text, 60, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  t->Rect()->Place({0.5f, 0.5f}, {0, -130}, {820, 90});
  return &t->gameObject();
}

engine::Button* Main(Transform* body, const char* name, const char* text, glm::vec4 color, bool video) {
  // A video button gets no text of its own; a separate label carries it and leaves room for the
  // icon. The label's 140 inset is more than the icon's offset plus size, 40 + 92 = 132.
  engine::Button* b = Button(name, body, video ? "" : text, color, {0.5f, 0}, {0, 200}, {520, 156});
  // Each main button takes the confirm role, so the key has one clear target only while a single
  // one is shown.
  b->SetKeyRole(engine::Button::KeyRole::Confirm);
  if (video) {
    Icon("VideoIcon", &b->transform(), "video", {0, 0.5f}, {40, 4}, 92);
    Label("Label", &b->transform(), text, 62, kWhite, TextAnchor::MiddleCenter, Darker(color, 0.45f))
        ->Rect()->Stretch(140, 10, 30, 10);
  }
  return b;
}

// Both decline buttons share this place and the back role, so at most one should be visible.
engine::Button* Decline(Transform* body, const char* name) {
  engine::Button* b = Button(name, body, "tryout.no_thanks", kGrey, {0.5f, 0}, {0, 60}, {360, 104});
  b->SetKeyRole(engine::Button::KeyRole::Back);
  return b;
}

}  // namespace

TryOutPopUpController* TryOutScreen::Build(Transform* canvas) {
  PopupFrame frame = PopupFrame::Build(canvas, "TryOut", {920, 1240}, "tryout.title", kPurple, false);
  auto* controller = frame.Attach<TryOutPopUpController>();
  Transform* body = &frame.body->transform();
  auto* view = frame.body->gameObject().AddComponent<TryOutPopup>();
  controller->TryOutPopup = view;

  UiImage* glow = UiFactory::CreateImage("Glow", body, engine::UiSprites::SoftCircle(128), {0.62f, 0.5f, 1.0f, 0.75f});
  glow->Rect()->Place({0.5f, 0.5f}, {0, 250}, {720, 720});
  // The glow and the skin picture are decoration; as raycast targets they could catch taps.
  glow->SetRaycastTarget(false);
  view->Skin = UiFactory::CreateImage("Skin", body);
  view->Skin->Rect()->Place({0.5f, 0.5f}, {0, 250}, {440, 440});
  view->Skin->SetPreserveAspect(true);
  view->Skin->SetRaycastTarget(false);

  controller->textYourskinistooboring = Line(body, "TextTooBoring", "tryout.too_boring");
  controller->textEnjoyingcolorfulbucket = Line(body, "TextColorfulBucket", "tryout.colorful_bucket");
  controller->textEnjoyingcolorfulcrusher = Line(body, "TextColorfulCrusher", "tryout.colorful_crusher");
  controller->textLikethisskin = Line(body, "TextLikeThisSkin", "tryout.like_it");
  controller->textNewskin = Line(body, "TextNewSkin", "tryout.new_skin");

  view->btnTryIt = Main(body, "TryItButton", "tryout.try_it", kOrange, true);
  view->btnTryItNoReward = Main(body, "TryItFreeButton", "tryout.try_free", kGreen, false);
  view->btnKeepIt = Main(body, "KeepItButton", "tryout.keep_it", kOrange, true);
  view->btnGoShop = Main(body, "GoShopButton", "tryout.go_shop", kBlue, false);
  view->btnNoTryIt = Decline(body, "NoTryItButton");
  view->btnNoKeepIt = Decline(body, "NoKeepItButton");
  view->countDown = Value("CountDown", body, "5s", 64, kYellow, TextAnchor::MiddleCenter);
  view->countDown->Rect()->Place({0.5f, 0}, {330, 240}, {150, 90});

  // The listeners keep a raw controller pointer, so the controller must live as long as the
  // buttons can be clicked.
  view->btnTryIt->onClick.AddListener([controller] { controller->BtnTryIt(); });
  view->btnNoTryIt->onClick.AddListener([controller] { controller->NoTryit(); });
  view->btnTryItNoReward->onClick.AddListener([controller] { controller->BtnTryItNoReward(); });
  view->btnKeepIt->onClick.AddListener([controller] { controller->BtnKeepIt(); });
  view->btnNoKeepIt->onClick.AddListener([controller] { controller->BtnNoLike(); });
  view->btnGoShop->onClick.AddListener([controller] { controller->BtnGoShop(); });
  // Comes after the widgets are created and stored, so the popup starts with no offer's buttons or
  // texts chosen.
  controller->DisableButton();
  controller->DisableText();
  TryOutPopUpController::InstallFlow();
  return controller;
}

}  // namespace screens
