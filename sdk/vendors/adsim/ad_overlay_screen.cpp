/*
 * Builds the test ad's overlay once as a tree of UI objects and afterwards only changes its texts,
 * ring and visibility. Ensure() creates the single instance and leaves it inactive; Open() fills
 * in the names and activates it, repeated ShowProgress() calls move the countdown, and Hide() puts
 * it away for reuse. The file-level pointer is the only record of the instance, and OnDestroy()
 * clears it so that the next Ensure() builds a new one.
 */
#include "sdk/vendors/adsim/ad_overlay_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"

namespace sdk::vendors {
namespace {

AdOverlayScreen* g_screen = nullptr;

const glm::vec4 kCard{0.11f, 0.13f, 0.22f, 1};
const glm::vec4 kAccent{1.0f, 0.78f, 0.2f, 1};
const glm::vec4 kPill{0.27f, 0.45f, 0.95f, 1};
const glm::vec4 kSoftText{0.72f, 0.8f, 0.98f, 1};
const glm::vec4 kCloseRed{0.9f, 0.27f, 0.3f, 1};

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    glm::vec4 color) {
  engine::Text* label = engine::UiFactory::CreateText(name, parent, text, size, color);
  // The text may shrink to half its size to fit its box, so a long network name asked for at 64
  // can go down to 32.
  label->SetBestFit(true, size * 0.5f, size);
  // Labels take no pointers, so a press on one is left to what lies beneath it.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

AdOverlayScreen& AdOverlayScreen::Ensure() {
  if (g_screen) return *g_screen;
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas(kObjectName, kSortingOrder);
  engine::GameObject* root = &canvas->gameObject();
  engine::GameObject::DontDestroyOnLoad(root);
  g_screen = root->AddComponent<AdOverlayScreen>();
  // Build() must come before any Open() or ShowProgress(), since both use the widget pointers it
  // sets without checking them.
  g_screen->Build();
  root->SetActive(false);
  return *g_screen;
}

AdOverlayScreen* AdOverlayScreen::Existing() { return g_screen; }

void AdOverlayScreen::OnDestroy() {
  // Compared first so that the end of some other instance can't clear the pointer to the one in
  // use.
  if (g_screen == this) g_screen = nullptr;
}

void AdOverlayScreen::Build() {
  engine::Transform* root = &transform();
  // The backdrop takes every pointer, so nothing of the game beneath reacts while the ad is up.
  engine::UiFactory::CreateDim("Backdrop", root, 0.86f);

  engine::UiImage* card = engine::UiFactory::CreatePanel("Card", root, kCard, 56);
  card->Rect()->Place({0.5f, 0.5f}, {0, 0}, {880, 1180});
  auto* shadow = card->gameObject().AddComponent<engine::Shadow>();
  shadow->SetEffectDistance({0, -14});
  shadow->SetEffectColor({0, 0, 0, 0.45f});
  engine::Transform* c = &card->transform();

  engine::UiImage* rim = engine::UiFactory::CreateImage("Rim", c, engine::UiSprites::RoundedFrame(56, 8), kAccent);
  rim->SetType(engine::UiImage::Type::Sliced);
  rim->Rect()->Stretch();
  rim->SetRaycastTarget(false);

  Label("Title", c, "Test Ad", 130, glm::vec4(1.0f))->Rect()->Place({0.5f, 1}, {0, -80}, {760, 170});
  network_ = Label("Network", c, "", 64, kSoftText);
  network_->Rect()->Place({0.5f, 1}, {0, -250}, {780, 90});

  engine::UiImage* pill = engine::UiFactory::CreatePanel("FormatPill", c, kPill, 45);
  pill->Rect()->Place({0.5f, 1}, {0, -365}, {440, 90});
  pill->SetRaycastTarget(false);
  formatText_ = Label("Format", &pill->transform(), "", 48, glm::vec4(1.0f));
  formatText_->Rect()->Stretch(24, 6, 24, 6);

  engine::UiImage* track = engine::UiFactory::CreateImage("RingTrack", c, engine::UiSprites::Ring(256, 22),
                                                          {1, 1, 1, 0.12f});
  track->Rect()->Place({0.5f, 0.5f}, {0, -90}, {330, 330});
  track->SetRaycastTarget(false);
  // The bright ring is a child stretched over the faint track of the same sprite, so the track
  // shows through wherever the ring has emptied.
  ring_ = engine::UiFactory::CreateImage("Ring", &track->transform(), engine::UiSprites::Ring(256, 22), kAccent);
  ring_->Rect()->Stretch();
  // The fill amount set in ShowProgress() acts on this filled type: a full circle measured from
  // the top, drawn as the share of time left.
  ring_->SetType(engine::UiImage::Type::Filled);
  ring_->SetFillMethod(engine::UiImage::FillMethod::Radial360);
  ring_->SetFillOrigin(engine::UiImage::RadialTop);
  ring_->SetRaycastTarget(false);
  seconds_ = Label("Seconds", &track->transform(), "", 150, glm::vec4(1.0f));
  seconds_->Rect()->Stretch(40, 40, 40, 40);

  countdown_ = Label("Countdown", c, "", 56, glm::vec4(1.0f));
  countdown_->Rect()->Place({0.5f, 0}, {0, 170}, {780, 90});
  Label("Footer", c, "A simulated ad for test builds", 36, {0.55f, 0.6f, 0.75f, 1})
      ->Rect()->Place({0.5f, 0}, {0, 60}, {780, 60});

  // A child of the root, so automation finds it as "AdOverlay/CloseButton".
  close_ = engine::UiFactory::CreateButton("CloseButton", root, "X", kCloseRed, {110, 110});
  close_->SetKeyRole(engine::Button::KeyRole::Back);
  // Placed from the centre of the root, as the card is, so moving or resizing the 880 by 1180 card
  // means changing this offset as well.
  engine::RectTransform::Of(close_->gameObject())->Place({0.5f, 0.5f}, {345, 495}, {110, 110});
  // The listener is added once and looks up onClose_ at each press, so SetOnClose() can change the
  // handler for every ad without touching the button.
  close_->onClick.AddListener([this] {
    if (onClose_) onClose_();
  });
  close_->gameObject().SetActive(false);
}

void AdOverlayScreen::Open(const std::string& network, const std::string& format) {
  format_ = format;
  // Set here already, so RewardPending() is right between Open() and the first ShowProgress().
  // Comparing the label covers both spellings, "rewarded_video" and "rewarded".
  rewardPending_ = FormatLabel(format) == "Rewarded";
  network_->SetText(network);
  formatText_->SetText(FormatLabel(format));
  // The previous ad may have ended with the button offered; a new one starts without it until
  // ShowProgress() allows it.
  close_->gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void AdOverlayScreen::Hide() {
  // The handler belongs to the ad that is going away, so one has to be set again for the next ad.
  onClose_ = nullptr;
  gameObject().SetActive(false);
}

// At 3.2 s of a 5 s ad, 1.8 s remain and 0.64 is done: the ring is filled to 0.36 and the number
// reads 2. Time past the end is clamped to 0 remaining and an empty ring.
void AdOverlayScreen::ShowProgress(double elapsedSeconds, double durationSeconds, bool closable) {
  double remaining = std::max(0.0, durationSeconds - elapsedSeconds);
  // A duration of zero counts as done, which also avoids dividing by it.
  float done = durationSeconds > 0 ? static_cast<float>(std::min(1.0, elapsedSeconds / durationSeconds)) : 1.0f;
  ring_->SetFillAmount(1.0f - done);
  seconds_->SetText(remaining > 0 ? std::to_string(static_cast<int>(std::ceil(remaining))) : "0");
  countdown_->SetText(CountdownText(format_, remaining));
  rewardPending_ = remaining > 0 && FormatLabel(format_) == "Rewarded";
  // Called repeatedly during an ad, so the button is switched only when its state really changes.
  if (close_->gameObject().ActiveSelf() != closable) close_->gameObject().SetActive(closable);
}

std::string AdOverlayScreen::FormatLabel(const std::string& format) {
  if (format == "interstitial") return "Interstitial";
  if (format == "rewarded_video" || format == "rewarded") return "Rewarded";
  if (format == "app_open") return "App open";
  // An unknown format is shown under its own name rather than rejected.
  return format;
}

std::string AdOverlayScreen::CountdownText(const std::string& format, double remainingSeconds) {
  bool rewarded = format == "rewarded_video" || format == "rewarded";
  if (remainingSeconds <= 0) return rewarded ? "Reward earned" : "Ad finished";
  // Rounded up, so 0.2 s left still reads 1 and the end line appears only when nothing remains.
  int seconds = static_cast<int>(std::ceil(remainingSeconds));
  return engine::Format(rewarded ? "Reward in {0} s" : "Ad ends in {0} s", seconds);
}

}  // namespace sdk::vendors
