/*
 * Builds the settings, rating and review popups, the short notice and the no-internet banner.
 * Settings and rating start from the shared popup shell: a controller is added, given the dim
 * layer, card and buttons, then the canvas is hidden and registered. The review dialog and notice
 * put their own cards together, and the review dialog registers through a static call instead of
 * the registry. Buttons handed over as controller fields get no listener here, while the others
 * are connected on the spot. The banner's canvas stays active so that its watcher can run.
 */
#include "engine/core/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_sprites.h"
#include "screens/build/builder_parts.h"
#include "screens/notice/no_internet_canvas.h"
#include "screens/notice/notify_canvas_controller.h"
#include "screens/rating/rate_canvas_controller.h"
#include "screens/rating/review_dialog.h"
#include "screens/rating/review_script.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/settings/language_label.h"
#include "screens/settings/locale_selector.h"
#include "screens/settings/setting_canvas_controller.h"
#include "screens/settings/toggle_audio.h"
#include "screens/settings/toggle_sound.h"
#include "screens/settings/toggle_vibration.h"
#include "screens/ui/screen_style.h"
#include "screens/widgets/button_audio_specific.h"

namespace screens::build {

using namespace engine;
using namespace screens::style;

namespace {

// Points at the parts of one built switch so that ToggleSound or ToggleVibration can take them
// over. The scene objects own the parts; this struct is just a way to return them.
struct Switch {
  Toggle* toggle;
  RectTransform* handle;
  GameObject* panOn;
  GameObject* panOff;
};

// A sliding switch whose knob rests at x = +20 (on) and -20 (off); the
// toggle itself is "on" when the setting is off.
Switch MakeSwitch(const std::string& name, Transform* parent) {
  RectTransform* rt = UiFactory::CreateRect(name, parent);
  rt->Place({1, 0.5f}, {-40, 0}, {116, 70});
  // The scale turns 116 x 70 into 174 x 105 on screen. Children are laid out in unscaled units, so
  // the knob's 20-unit offset moves it 30.
  rt->transform().SetLocalScale(glm::vec3(1.5f));
  // A fully transparent image over the whole switch takes the touches; the visible pieces have
  // raycasts off, so a tap anywhere on it counts as one target.
  UiImage* hit = rt->gameObject().AddComponent<UiImage>();
  hit->SetColor({0, 0, 0, 0});
  UiImage* off = UiFactory::CreateImage("PanOff", &rt->transform(), UiSprites::RoundedRect(35), {0.62f, 0.64f, 0.74f, 1});
  off->Rect()->Stretch();
  off->SetRaycastTarget(false);
  // Created after PanOff and of the same size, so it covers the grey track whenever both are
  // active.
  UiImage* on = UiFactory::CreateImage("PanOn", &rt->transform(), UiSprites::RoundedRect(35), kGreen);
  on->Rect()->Stretch();
  on->SetRaycastTarget(false);
  UiImage* knob = UiFactory::CreateImage("Handle", &rt->transform(), UiSprites::Circle(128), kWhite);
  // Built in the on position. Moving it to match the saved setting is left to the component that
  // receives the handle.
  knob->Rect()->Place({0.5f, 0.5f}, {20, 0}, {56, 56});
  knob->SetRaycastTarget(false);
  auto* shadow = knob->gameObject().AddComponent<Shadow>();
  shadow->SetEffectDistance({0, -3});
  shadow->SetEffectColor({0, 0, 0, 0.25f});
  auto* toggle = rt->gameObject().AddComponent<Toggle>();
  toggle->SetTargetGraphic(hit);
  // The target graphic is invisible, so a press effect on it would show nothing.
  toggle->SetTransition(Selectable::Transition::None);
  rt->gameObject().AddComponent<ToggleAudio>();
  // The values are matched to the struct by position, so keep PanOn before PanOff.
  return {toggle, knob->Rect(), &on->gameObject(), &off->gameObject()};
}

// Lays out one settings row with an icon and a label, leaving the right side for its control. The
// label starts at 144, past the icon's end at 28 + 92 = 120. Callers step y by 160 for rows 140
// tall, which leaves gaps of 20.
UiImage* Row(const std::string& name, Transform* card, float y, const std::string& icon, const std::string& labelKey) {
  UiImage* row = UiFactory::CreatePanel(name, card, kRow, 32);
  row->Rect()->Place({0.5f, 1}, {0, y}, {760, 140});
  row->SetRaycastTarget(false);
  Icon("Icon", &row->transform(), icon, {0, 0.5f}, {28, 0}, 92);
  Text* label = Label("Label", &row->transform(), labelKey, 52, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0});
  label->Rect()->Stretch(144, 10, 260, 10);
  return row;
}

// A text link: ink on a light pill.
engine::Button* Link(const std::string& name, Transform* parent, const std::string& textKey, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  // A corner radius of half the height gives fully round ends: 48 for a link 96 tall. The button
  // is assembled by hand around this panel, which is why its press effect and click sound are
  // added explicitly below.
  UiImage* face = UiFactory::CreatePanel(name, parent, kRow, int(size.y * 0.5f));
  face->Rect()->Place(anchor, position, size);
  auto* button = face->gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  button->SetTransition(Selectable::Transition::Scale);
  Text* text = Label("Label", &face->transform(), textKey, 38, kSoftInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  text->SetFont(Font::Body());
  text->Rect()->Stretch(16, 4, 16, 4);
  face->gameObject().AddComponent<ButtonAudioSpecific>();
  return button;
}

// Gives null when the child doesn't exist, so callers can look up the shell's optional close
// button.
engine::Button* FindButton(Transform* parent, const char* name) {
  Transform* t = parent->Find(name);
  return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// Fills the card from the top with the sound, vibration and language rows and the rating button,
// and from the bottom with the version and the two links. The canvas is hidden once everything is
// connected, and the registry gets both the object and its controller.
void BuildSettings(StaticCanvasController& registry) {
  PopupShell shell = Popup("Settings", kSettingsOrder, 880, 1180, "settings.title", true);
  auto* popup = shell.canvas->gameObject().AddComponent<SettingCanvasController>();
  popup->dimpPanel = shell.dim;
  popup->mainPanel = &shell.card->transform();
  popup->SetTargetAlPha(0.7f);
  Transform* card = &shell.card->transform();
  popup->closeSettingCanvas = FindButton(card, "CloseButton");

  UiImage* sound = Row("SoundRow", card, -160, "sound_on", "settings.sound");
  Switch soundSwitch = MakeSwitch("SoundToggle", &sound->transform());
  // Sits on the same object as the Toggle it serves and receives the knob and both tracks, since
  // MakeSwitch knows nothing about which setting it shows.
  auto* toggleSound = soundSwitch.toggle->gameObject().AddComponent<ToggleSound>();
  toggleSound->Handle = soundSwitch.handle;
  toggleSound->panOn = soundSwitch.panOn;
  toggleSound->panOff = soundSwitch.panOff;

  UiImage* vibration = Row("VibrationRow", card, -320, "vibration", "settings.vibration");
  Switch vibrationSwitch = MakeSwitch("VibrationToggle", &vibration->transform());
  auto* toggleVibration = vibrationSwitch.toggle->gameObject().AddComponent<ToggleVibration>();
  toggleVibration->Handle = vibrationSwitch.handle;
  toggleVibration->panOn = vibrationSwitch.panOn;
  toggleVibration->panOff = vibrationSwitch.panOff;

  UiImage* language = Row("LanguageRow", card, -480, "globe", "settings.language");
  engine::Button* languageButton =
      Button("LanguageButton", &language->transform(), "", kBlue, {1, 0.5f}, {-24, 4}, {280, 100});
  // The button's own caption is turned into the language name, so no separate text is needed in
  // the row.
  if (Transform* label = languageButton->transform().Find("Label"))
    label->gameObject().AddComponent<LanguageLabel>();
  // The selector lives on the button itself, so the raw pointer in the listener lasts as long as
  // the button does.
  auto* selector = languageButton->gameObject().AddComponent<LocaleSelector>();
  languageButton->onClick.AddListener([selector] { selector->NextLocale(); });

  engine::Button* rate = Button("RateButton", card, "settings.rate", kOrange, {0.5f, 1}, {0, -680}, {560, 150});
  Icon("Star", &rate->transform(), "star", {0, 0.5f}, {30, 6}, 90);
  // The text begins at 130, clear of the star that ends at 30 + 90 = 120.
  if (Transform* label = rate->transform().Find("Label")) RectTransform::Of(label->gameObject())->Stretch(130, 10, 40, 10);
  // The controller gets the button instead of a listener, so opening the rating popup is its job.
  popup->openRateCanvas = rate;

  // The two links are 370 wide and centred at -195 and 195, which leaves 20 units between them.
  engine::Button* terms = Link("TermsButton", card, "settings.terms", {0.5f, 0}, {-195, 130}, {370, 96});
  terms->onClick.AddListener([popup] { popup->Term(); });
  engine::Button* privacy = Link("PrivacyButton", card, "settings.privacy", {0.5f, 0}, {195, 130}, {370, 96});
  privacy->onClick.AddListener([popup] { popup->Policy(); });

  Text* version = Value("Version", card, "", 34, kSoftInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  version->SetFont(Font::Body());
  version->Rect()->Place({0.5f, 0}, {0, 42}, {600, 50});
  // The version goes in as an argument of a translated phrase, so the wording can follow the
  // language while the number stays the same.
  LocalizedText::Bind(version, "")->SetKey("settings.version", Application::Version());

  shell.canvas->gameObject().SetActive(false);
  registry.settingCanvas = &shell.canvas->gameObject();
  registry.settingCanvasController = popup;
}

// The card holds two states in the same place: the question with the Rate button, and the thanks
// with the OK button. It is built in the first state, with the thanks and OK switched off, and the
// controller gets both sets to swap.
void BuildRate(StaticCanvasController& registry) {
  PopupShell shell = Popup("Rate", kRateOrder, 880, 1000, "rate.title", true);
  auto* popup = shell.canvas->gameObject().AddComponent<RateCanvasController>();
  popup->dimpPanel = shell.dim;
  popup->mainPanel = &shell.card->transform();
  popup->SetTargetAlPha(0.7f);
  Transform* card = &shell.card->transform();
  popup->closeRateCanvas = FindButton(card, "CloseButton");

  Icon("Heart", card, "heart", {0.5f, 1}, {0, -150}, 150);
  Text* question = Label("TextShow", card, "rate.question", 58, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  question->Rect()->Place({0.5f, 1}, {0, -340}, {760, 110});
  Text* thanks = Label("TextThanks", card, "rate.thanks", 58, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  thanks->Rect()->Place({0.5f, 1}, {0, -340}, {760, 160});
  thanks->gameObject().SetActive(false);
  popup->textShow = &question->gameObject();
  popup->textThanks = &thanks->gameObject();

  RectTransform* stars = UiFactory::CreateRect("Stars", card);
  stars->Place({0.5f, 1}, {0, -540}, {760, 150});
  // Lit and unlit stars use the same sprite. The unlit look comes from the grey material and 55%
  // opacity.
  popup->star = IconSprite("star");
  popup->staroff = IconSprite("star");
  popup->starColor = kWhite;
  popup->staroffColor = {1, 1, 1, 0.55f};
  popup->staroffMaterial = UiMaterial::Grey();
  for (int i = 0; i < 5; ++i) {
    UiImage* image = UiFactory::CreateImage("Star" + std::to_string(i + 1), &stars->transform(), IconSprite("star"));
    // Centres five stars on the middle one: index 0 lands at -300, 2 at 0 and 4 at 300. At 134
    // wide they stand 16 apart.
    image->Rect()->Place({0.5f, 0.5f}, {(i - 2) * 150.0f, 0}, {134, 134});
    image->SetPreserveAspect(true);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->SetTransition(Selectable::Transition::Scale);
    // The index is copied into the listener and counts from zero, so the fifth star passes 4.
    button->onClick.AddListener([popup, i] { popup->SetStart(i); });
    popup->imgStar[i] = {button, image};
  }

  popup->btnRate = Button("RateButton", card, "rate.rate", kOrange, {0.5f, 0}, {0, 90}, {480, 150});
  popup->btnOk = Button("OkButton", card, "rate.ok", kGreen, {0.5f, 0}, {0, 90}, {480, 150});
  popup->btnOk->gameObject().SetActive(false);
  popup->btnRate->SetKeyRole(engine::Button::KeyRole::Confirm);
  // Both buttons take the confirm role because they share one spot and OK starts hidden; the role
  // is meant for whichever is showing.
  popup->btnOk->SetKeyRole(engine::Button::KeyRole::Confirm);

  shell.canvas->gameObject().SetActive(false);
  registry.rateCanvas = &shell.canvas->gameObject();
  registry.rateCanvasController = popup;
  // The review flow of the first won level lives beside the rating popup.
  GameObject::Create("Review")->AddComponent<ReviewScript>();
}

// Builds a stand-alone dialog on its own canvas, with no entry in the registry. The final static
// call is what registers it as the review prompt, after the canvas is complete and hidden.
void BuildReviewDialog() {
  Canvas* canvas = ScreenCanvas("ReviewDialog", kReviewOrder);
  Transform* root = &canvas->transform();
  UiFactory::CreateDim("Dim", root, 0.6f);
  UiImage* card = Card("Card", root, {860, 820});
  Ribbon("Ribbon", &card->transform(), "review.title", kBlue, 700);
  Text* body = Label("Body", &card->transform(), "review.body", 46, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  body->SetFont(Font::Body());
  body->Rect()->Place({0.5f, 1}, {0, -200}, {740, 150});
  // Added before the stars because each star's listener captures the dialog and each image is
  // stored in its array.
  auto* dialog = canvas->gameObject().AddComponent<ReviewDialog>();
  RectTransform* stars = UiFactory::CreateRect("Stars", &card->transform());
  stars->Place({0.5f, 1}, {0, -390}, {740, 140});
  for (int i = 0; i < 5; ++i) {
    UiImage* image = UiFactory::CreateImage("Star" + std::to_string(i + 1), &stars->transform(), IconSprite("star"));
    // Same centring as in the rating popup with a smaller step: -280, -140, 0, 140 and 280, with
    // 20 units between stars.
    image->Rect()->Place({0.5f, 0.5f}, {(i - 2) * 140.0f, 0}, {120, 120});
    image->SetPreserveAspect(true);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->SetTransition(Selectable::Transition::Scale);
    button->onClick.AddListener([dialog, i] { dialog->SetStars(i); });
    dialog->stars[i] = image;
  }
  // Indices start at zero, so -1 stands for no star chosen. The call comes after the loop, when
  // all five images are in the dialog's array.
  dialog->SetStars(-1);
  engine::Button* submit =
      Button("SubmitButton", &card->transform(), "review.submit", kGreen, {0.5f, 0}, {0, 170}, {460, 140});
  // Submit and Later both just close the dialog; the chosen star count isn't passed on from here.
  // They differ in key role, confirm against back.
  submit->onClick.AddListener([dialog] { dialog->Close(); });
  submit->SetKeyRole(engine::Button::KeyRole::Confirm);
  engine::Button* later = Button("LaterButton", &card->transform(), "review.later", kGrey, {0.5f, 0}, {0, 40}, {340, 100});
  later->onClick.AddListener([dialog] { dialog->Close(); });
  later->SetKeyRole(engine::Button::KeyRole::Back);
  canvas->gameObject().SetActive(false);
  ReviewDialog::RegisterAsReviewPrompt();
}

// Sets up two separate canvases. The notice at order 40 is hidden as a whole and reached through
// the registry; the no-internet banner at 41 runs by itself and isn't registered.
void BuildNotice(StaticCanvasController& registry) {
  Canvas* canvas = ScreenCanvas("Notice", kNoticeOrder);
  Transform* root = &canvas->transform();
  auto* notice = canvas->gameObject().AddComponent<NotifyCanvasController>();
  UiImage* dim = UiFactory::CreateDim("Dim", root, 0.3f);
  // The notice informs; it never stands between the player and the game.
  dim->SetRaycastTarget(false);
  UiImage* body = UiFactory::CreatePanel("Body", root, {0.10f, 0.12f, 0.28f, 0.92f}, 60);
  body->Rect()->Place({0.5f, 0.5f}, {0, 120}, {820, 150});
  body->SetRaycastTarget(false);
  Icon("Icon", &body->transform(), "video", {0, 0.5f}, {34, 0}, 90);
  Text* text = Value("Text", &body->transform(), "", 52);
  text->Rect()->Stretch(140, 10, 40, 10);
  notice->dimpPanel = dim;
  notice->mainPanel = &body->transform();
  // Matches the 0.3 the dim layer was created with; the popups use a darker 0.7.
  notice->SetTargetAlPha(0.3f);
  notice->text = text;
  canvas->gameObject().SetActive(false);
  registry.notifiCanvas = &canvas->gameObject();
  registry.notifyCanvasController = notice;

  Canvas* banner = ScreenCanvas("NoInternet", kNoticeOrder + 1);
  auto* watcher = banner->gameObject().AddComponent<NoInternetCanvas>();
  UiImage* panel = UiFactory::CreatePanel("Banner", &banner->transform(), {0.86f, 0.26f, 0.30f, 0.95f}, 48);
  // Starts 168 below the top, just under the menu's money pill and settings button, which end at
  // 148 and 158.
  panel->Rect()->Place({0.5f, 1}, {0, -168}, {760, 96});
  panel->SetRaycastTarget(false);
  Icon("Icon", &panel->transform(), "no_signal", {0, 0.5f}, {24, 0}, 70);
  Label("Text", &panel->transform(), "notice.no_internet", 44)->Rect()->Stretch(110, 6, 30, 6);
  // Just the panel is switched off. The watcher sits on the canvas, which has to stay active for
  // it to notice a lost connection and show the panel.
  panel->gameObject().SetActive(false);
  watcher->noInternetPanel = &panel->gameObject();
  watcher->timeInterval = 2.0f;
}

}  // namespace screens::build
