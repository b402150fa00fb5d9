/*
 * Builds the upgrade card with its four buttons, and the floating upgrade text, in code.
 * BuildButton creates one button's pictures and labels and stores them in the fields that
 * UpgrapeButton later changes; BuildUpgrapePanel places four of them, keeps them in the panel and
 * connects their clicks. The builders set the first look, and the components take over from there.
 */
#include "game/hud/upgrape_panel_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_sprites.h"
#include "game/hud/text_upgrade.h"
#include "game/hud/upgrape_button.h"
#include "game/hud/upgrape_panel.h"
#include "game/ui/hud_style.h"

namespace game {
namespace {

using namespace engine;
using namespace game::style;

constexpr glm::vec2 kButtonSize{226, 300};
constexpr glm::vec4 kVideoFace{0.98f, 0.42f, 0.62f, 1};

struct Track {
  const char* name;
  const char* titleKey;
  const char* icon;
  glm::vec4 color;
};

// The shine parameter refers to the panel's own field, which is filled as a side effect. It is
// left as it was when the button has no face image.
UpgrapeButton* BuildButton(const Track& track, Transform* panel, float x, engine::Shine*& shine) {
  engine::Button* button = Button(track.name, panel, "", track.color, {0, 0.5f}, {x, 6}, kButtonSize);
  GameObject& o = button->gameObject();
  auto* upgrape = o.AddComponent<UpgrapeButton>();
  upgrape->button = button;
  upgrape->greyMat = UiMaterial::Grey();
  upgrape->buttonImage = FaceOf(button);
  upgrape->normalSprite = upgrape->buttonImage ? upgrape->buttonImage->GetSprite() : nullptr;
  // Both faces share one sprite, so going over to the video offer changes the colour alone.
  upgrape->adsImage = upgrape->normalSprite;
  upgrape->normalColor = track.color;
  // Short of money the face softens and the price gives way to the video offer.
  upgrape->adsColor = glm::mix(track.color, kWhite, 0.28f);
  Transform* t = &o.transform();

  Label("Title", t, track.titleKey, 40, kWhite, TextAnchor::MiddleCenter, Darker(track.color, 0.45f))
      ->Rect()
      ->Place({0.5f, 1}, {0, -14}, {210, 50});
  UiImage* iconBg = UiFactory::CreateImage("IconBg", t, UiSprites::Circle(128), {1, 1, 1, 0.30f});
  iconBg->Rect()->Place({0.5f, 0.5f}, {0, 28}, {112, 112});
  // The decorations ignore raycasts, so a tap on them reaches the button beneath.
  iconBg->SetRaycastTarget(false);
  upgrape->iconBg = iconBg;
  // The background sprite is shared too; the two icon looks differ in opacity, 0.30 against 0.45.
  upgrape->normalIconBg = upgrape->freeIconBg = iconBg->GetSprite();
  upgrape->normalIconColor = {1, 1, 1, 0.30f};
  upgrape->freeIconColor = {1, 1, 1, 0.45f};
  Icon("Icon", &iconBg->transform(), track.icon, {0.5f, 0.5f}, {0, 0}, 84);

  Label("LevelCaption", t, "upgrade.level", 30, kWhite, TextAnchor::MiddleRight, Darker(track.color, 0.45f))
      ->Rect()
      ->Place({0.5f, 0.5f}, {-44, -52}, {80, 38});
  upgrape->upgrapeLevelText = Value("Level", t, "1", 34, kWhite, TextAnchor::MiddleLeft, Darker(track.color, 0.45f));
  upgrape->upgrapeLevelText->Rect()->Place({0.5f, 0.5f}, {50, -52}, {92, 40});
  upgrape->levelColor = kWhite;
  upgrape->maxColor = kMaxGreen;

  UiImage* priceBg = UiFactory::CreatePanel("PriceBg", t, {0, 0, 0, 0.22f}, 26);
  priceBg->Rect()->Place({0.5f, 0}, {0, 12}, {196, 62});
  priceBg->SetRaycastTarget(false);
  upgrape->priceText = Value("Price", &priceBg->transform(), "520$", 42, kWhite, TextAnchor::MiddleCenter,
                             Darker(track.color, 0.4f));
  upgrape->priceText->Rect()->Stretch(8, 0, 8, 0);
  // The video face: "FREE" with the video sign, over the price.
  UiImage* freePill = UiFactory::CreatePanel("Free", t, kVideoFace, 26);
  // Takes the same place and size as the price background, which stays visible underneath:
  // SetFreePrice hides the price text's object, not its background.
  freePill->Rect()->Place({0.5f, 0}, {0, 12}, {196, 62});
  freePill->SetRaycastTarget(false);
  RectTransform* free = freePill->Rect();
  Icon("Video", &free->transform(), "video", {0, 0.5f}, {4, 0}, 58);
  Label("FreeText", &free->transform(), "upgrade.free", 40, kWhite, TextAnchor::MiddleCenter,
        Darker(kVideoFace, 0.45f))
      ->Rect()
      ->Stretch(58, 0, 6, 0);
  // Starts on the priced face. SetFreePrice later shows this object and hides the price text, or
  // the reverse.
  free->gameObject().SetActive(false);
  upgrape->freeText = &free->gameObject();

  upgrape->infoUpgradeText = Value("UpgradeNote", t, "+5%", 54, kYellow, TextAnchor::MiddleCenter);
  upgrape->infoUpgradeText->Rect()->Place({0.5f, 1}, {0, 30}, {220, 70});
  upgrape->infoUpgradeText->gameObject().SetActive(false);

  // Has to come after all the pictures are created, or the later ones would stay coloured at the
  // cap. Passing true also takes in inactive objects such as the hidden free label.
  for (UiImage* image : o.GetComponentsInChildren<UiImage>(true)) upgrape->allImage.push_back(image);
  if (upgrape->buttonImage) {
    // The shine sits on the face's object, and the panel plays it when a level is bought with
    // money.
    shine = upgrape->buttonImage->gameObject().AddComponent<Shine>();
    shine->SetShineColor({1, 1, 1, 0.75f});
    shine->SetDurationSeconds(0.6f);
  }
  return upgrape;
}

}  // namespace

UpgrapePanel* BuildUpgrapePanel(Transform* parent) {
  UiImage* card = Card("UpgradePanel", parent, {1020, 360}, 52);
  card->Rect()->Place({0.5f, 0}, {0, 36}, {1020, 360});
  auto* panel = card->gameObject().AddComponent<UpgrapePanel>();
  Transform* t = &card->transform();
  // The order is the left-to-right order on the card and must match the indexes used for the
  // panel's fields below.
  const Track tracks[] = {{"PowerButton", "upgrade.power", "muscle", kOrange},
                          {"SizeButton", "upgrade.size", "saw", kBlue},
                          {"SpeedButton", "upgrade.speed", "rocket", kPurple},
                          {"IncomeButton", "upgrade.income", "cash", kGreen}};
  // Spreads four buttons between margins of 24: (1020 - 48 - 226) / 3 is about 248.7, so they
  // start near 24, 272.7, 521.3 and 770. The last ends at 996, leaving 24 on the right, with gaps
  // of about 22.7 between buttons.
  const float step = (1020 - 2 * 24 - kButtonSize.x) / 3;
  panel->power = BuildButton(tracks[0], t, 24 + step * 0, panel->lightpower);
  panel->size = BuildButton(tracks[1], t, 24 + step * 1, panel->lightsize);
  panel->rollerSpeed = BuildButton(tracks[2], t, 24 + step * 2, panel->lightrollerSpeed);
  panel->multiplier = BuildButton(tracks[3], t, 24 + step * 3, panel->lightmultiplier);
  // The listeners hold a plain pointer to the panel. The buttons are built under the panel's own
  // card, so they belong to the same object tree.
  panel->power->button->onClick.AddListener([panel] { panel->UpgradeSawPower(); });
  panel->size->button->onClick.AddListener([panel] { panel->UpgradeSawSize(); });
  panel->rollerSpeed->button->onClick.AddListener([panel] { panel->UpgradeRollerSpeed(); });
  panel->multiplier->button->onClick.AddListener([panel] { panel->UpgrapeMultiplier(); });
  return panel;
}

TextUpgrade* BuildTextUpgrade(Transform* parent) {
  Text* text = Label("UpgradeText", parent, "upgrade.note", 64, kYellow, TextAnchor::MiddleCenter);
  text->Rect()->Place({0.5f, 0}, {0, 480}, {800, 90});
  // Hidden through its alpha and not by deactivating the object, because TextUpgrade sits on the
  // same object and listens for events only while enabled.
  text->SetAlpha(0);
  auto* note = text->gameObject().AddComponent<TextUpgrade>();
  note->upgradeText = text;
  // The note climbs 120 units, from 440 to 560. Play sets the height to yStart at each showing, so
  // the 480 given above holds just until the first one.
  note->yStart = 440;
  note->yEnd = 560;
  return note;
}

}  // namespace game
