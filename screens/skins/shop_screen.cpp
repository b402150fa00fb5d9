/*
 * Builds the skin shop's object tree and wires it to one ShopCanvasController. Build makes the
 * hidden root and the controller first, because the later steps read the tile size and column
 * count from it and store their buttons, lists and looks in it. Grid makes a scrolling list for
 * one skin type and calls Tile once per skin in the catalogue. Tiles leave their pictures and
 * numbers blank here; their taps go to the UnlockController, tab and close taps to the shop
 * controller.
 */
#include "screens/skins/shop_screen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/game_object.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/skins/skin_data.h"
#include "screens/skins/shop_canvas_controller.h"
#include "screens/skins/skin_info_ui.h"
#include "screens/skins/unlock_controller.h"
#include "screens/ui/screen_style.h"

namespace screens {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::UiImage;
using game::SkinType;
using namespace style;

namespace {

// Height of the tile panel above the bottom of the screen; the tabs are placed from it too, so
// both move together.
constexpr float kPanelHeight = 1130;
// Three 300-wide tiles and two gaps take 960, which fits the 1000 left of the 1080-wide panel
// after insets of 40 on both sides.
constexpr float kGap = 30;

SkinInfoUI* Tile(Transform* content, ShopCanvasController* shop, SkinType type, int index) {
  RectTransform* root = UiFactory::CreateRect("Skin" + std::to_string(index), content);
  root->SetSizeDelta(shop->elementSize);
  // The panel, badge and pictures give up their raycasts, which leaves this invisible image on the
  // root, where the button also sits, to take the taps.
  auto* catcher = root->gameObject().AddComponent<UiImage>();
  catcher->SetColor({0, 0, 0, 0});
  auto* tile = root->gameObject().AddComponent<SkinInfoUI>();
  tile->shop = shop;
  Transform* t = &root->transform();

  tile->panel = UiFactory::CreatePanel("Panel", t, kRow, 40);
  tile->panel->Rect()->Stretch();
  tile->panel->SetRaycastTarget(false);
  UiImage* badge = UiFactory::CreateImage("RankBadge", t, engine::UiSprites::Circle(128), {1, 1, 1, 0.85f});
  badge->Rect()->Place({0, 1}, {10, -10}, {56, 56});
  badge->SetRaycastTarget(false);
  tile->rank = Value("Rank", &badge->transform(), std::to_string(index + 1), 32, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  tile->rank->Rect()->Stretch();

  // Walks over the addresses of two tile fields, so the new image is stored in the tile through
  // the pointer; comparing the address picks the object's name.
  for (UiImage** image : {&tile->skinUnlocked, &tile->skinLock}) {
    *image = UiFactory::CreateImage(image == &tile->skinLock ? "SkinLock" : "SkinUnlocked", t);
    (*image)->Rect()->Place({0.5f, 0.5f}, {0, 22}, {212, 212});
    (*image)->SetPreserveAspect(true);
    (*image)->SetRaycastTarget(false);
  }
  const game::ListSkinData* skin = game::SkinData::Instance().Find(type, index);
  engine::Text* name = Value("Name", t, skin ? skin->name : "", 40, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  // Names that are words ("Classic") are translated; the others are names in every language.
  if (skin) {
    // A skin named "Classic" gets the key "skin.classic". The unsigned char parameter matters
    // because std::tolower is undefined for negative char values.
    std::string key = "skin." + skin->name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (engine::Localization::Has(key)) engine::LocalizedText::Bind(name, key);
  }
  tile->unlocked = &name->gameObject();
  RectTransform::Of(*tile->unlocked)->Place({0.5f, 0}, {0, 18}, {270, 56});

  tile->imagevideo = UiFactory::CreatePanel("VideoBadge", t, kOrange, 30);
  tile->imagevideo->Rect()->Place({0.5f, 0}, {0, 16}, {190, 70});
  tile->imagevideo->SetRaycastTarget(false);
  Icon("VideoIcon", &tile->imagevideo->transform(), "video", {0, 0.5f}, {12, 2}, 56);
  Label("Free", &tile->imagevideo->transform(), "shop.free", 38, kWhite, TextAnchor::MiddleCenter, Darker(kOrange, 0.45f))
      ->Rect()->Stretch(64, 4, 10, 4);

  // textLevel and textDay share one spot above the number, so showing both would print one over
  // the other.
  tile->textLevel = &Label("TextLevel", t, "shop.level", 32, kSoftInk, TextAnchor::MiddleCenter, {0, 0, 0, 0})->gameObject();
  RectTransform::Of(*tile->textLevel)->Place({0.5f, 0}, {0, 66}, {220, 40});
  tile->textDay = &Label("TextDay", t, "daily.day", 32, kSoftInk, TextAnchor::MiddleCenter, {0, 0, 0, 0})->gameObject();
  RectTransform::Of(*tile->textDay)->Place({0.5f, 0}, {0, 66}, {220, 40});
  tile->number = Value("Number", t, "", 44, kWhite, TextAnchor::MiddleCenter);
  tile->number->Rect()->Place({0.5f, 0}, {0, 16}, {240, 54});
  Icon("Lock", t, "lock", {1, 1}, {-12, -12}, 60)->gameObject().SetActive(false);

  tile->button = root->gameObject().AddComponent<engine::Button>();
  tile->button->SetTargetGraphic(tile->panel);
  tile->button->SetTransition(engine::Selectable::Transition::Scale);
  // Type and index are captured by value because the tap comes after this function has ended.
  // Owned or not, the skin goes to the controller; without one the tap does nothing.
  tile->button->onClick.AddListener([type, index] {
    UnlockController* unlock = UnlockController::instance();
    if (!unlock) return;
    if (type == SkinType::Bucket) unlock->UsingSkinBucket(index);
    else unlock->UsingSkinCrusher(index);
  });
  return tile;
}

// A scroll list of tiles in rows of `columnSize`.
engine::ScrollRect* Grid(Transform* panel, ShopCanvasController* shop, SkinType type, const std::string& name) {
  RectTransform* rt = UiFactory::CreateRect(std::string(type == SkinType::Bucket ? "Bucket" : "Crusher") + "Panel", panel);
  // The fourth inset keeps the list under the tabs: its top is at 1130 - 190 = 940, while the tabs
  // start at 980.
  rt->Stretch(40, 40, 40, 190);
  auto* catcher = rt->gameObject().AddComponent<UiImage>();
  catcher->SetColor({0, 0, 0, 0});
  RectTransform* viewport = UiFactory::CreateStretched("Viewport", &rt->transform());
  viewport->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* content = UiFactory::CreateRect(name, &viewport->transform());
  // The content hangs from the top edge of the viewport at full width and zero height; the fitting
  // grid then sets the height. Ten skins would make four rows, 4 * 360 + 3 * 40 = 1560 before
  // padding.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize(shop->elementSize);
  grid->SetSpacing({kGap, 40});
  grid->SetColumnCount(shop->columnSize);
  grid->SetFitContent(true);
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  grid->SetPadding({0, 0, 10, 30});
  auto* scroll = rt->gameObject().AddComponent<engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  scroll->SetVertical(true);
  scroll->SetHorizontal(false);
  // A reference, so the tiles land in the controller's own list; the loop adds them in index
  // order, which puts skin i at position i.
  auto& list = type == SkinType::Bucket ? shop->listSkinBucket : shop->listSkinCrusher;
  for (int i = 0; i < game::SkinData::Instance().Count(type); ++i) list.push_back(Tile(&content->transform(), shop, type, i));
  return scroll;
}

engine::Button* Tab(Transform* parent, const std::string& name, const std::string& title, const std::string& icon,
                    float x) {
  // The button's own text stays empty because the title is a separate label that leaves room for
  // the icon. With centres at -225 and 225 and a width of 430, 20 units stay between the tabs.
  engine::Button* tab = Button(name, parent, "", kBlue, {0.5f, 0}, {x, kPanelHeight - 150}, {430, 124});
  Icon("Icon", &tab->transform(), icon, {0, 0.5f}, {26, 4}, 84);
  Label("Title", &tab->transform(), title, 54, kWhite, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.25f, 0.8f})
      ->Rect()->Stretch(110, 8, 20, 8);
  return tab;
}

}  // namespace

ShopCanvasController* ShopScreen::Build(Transform* canvas) {
  RectTransform* root = UiFactory::CreateStretched("ShopScreen", canvas);
  root->gameObject().SetActive(false);
  auto* shop = root->gameObject().AddComponent<ShopCanvasController>();
  shop->shopPanel = &root->gameObject();
  RectTransform* frame = UiFactory::CreateStretched("Shop", &root->transform());

  // The upper part stays open on the machine; a pill title and the way back sit over it.
  UiImage* title = Pill("TitlePill", &frame->transform(), {0.5f, 1}, {0, -200}, {420, 120});
  Label("Title", &title->transform(), "shop.title", 72, kWhite, TextAnchor::MiddleCenter)->Rect()->Stretch();
  engine::Button* close = IconButton("CloseButton", &frame->transform(), "back", kRed, {0, 1}, {40, -190}, 130);
  close->SetKeyRole(engine::Button::KeyRole::Back);
  close->onClick.AddListener([shop] { shop->CloseShop(); });

  UiImage* panel = UiFactory::CreatePanel("Panel", &frame->transform(), kCard, 64);
  // Set 64 below the screen edge and made 64 taller, so the top stays at 1130 while the bottom
  // strip is out of view.
  panel->Rect()->Place({0.5f, 0}, {0, -64}, {1080, kPanelHeight + 64});
  auto* shadow = panel->gameObject().AddComponent<engine::Shadow>();
  shadow->SetEffectDistance({0, 10});
  shadow->SetEffectColor({0.05f, 0.08f, 0.25f, 0.25f});

  shop->bucketButton = Tab(&frame->transform(), "BucketTab", "shop.bucket", "bucket", -225);
  shop->crusherButton = Tab(&frame->transform(), "CrusherTab", "shop.crusher", "gear_wheel", 225);
  shop->bucketButton->onClick.AddListener([shop] { shop->BucketClick(); });
  shop->crusherButton->onClick.AddListener([shop] { shop->CrusherClick(); });
  auto rounded = engine::UiSprites::RoundedRect(36);
  shop->buttonOn = {rounded, kOrange};
  shop->buttonOff = {rounded, {0.62f, 0.66f, 0.84f, 1}};

  auto tile = engine::UiSprites::RoundedRect(40);
  shop->PanelLock = {tile, {0.55f, 0.58f, 0.72f, 1}};
  shop->PanelVideo = {tile, {1.00f, 0.80f, 0.42f, 1}};
  shop->PanelUnlock = {tile, {0.90f, 0.92f, 0.99f, 1}};
  shop->PanelClick = {tile, {0.55f, 0.90f, 0.50f, 1}};

  // Grid hands the cell size and column count on as they are now, so changing those fields later
  // does not by itself alter the built lists.
  shop->bucketScroll = Grid(&panel->transform(), shop, SkinType::Bucket, "BucketSkins");
  shop->crusherScroll = Grid(&panel->transform(), shop, SkinType::Crusher, "CrusherSkins");
  shop->bucketPanel = &shop->bucketScroll->gameObject();
  shop->crusherPanel = &shop->crusherScroll->gameObject();
  shop->crusherPanel->SetActive(false);
  // The look goes to the child named "Face", so that name has to match what Button creates. The
  // bucket tab gets the "on" look because its list is the one left active, in step with
  // isShowBucket starting out true.
  shop->buttonOn.ApplyTo(shop->bucketButton->transform().Find("Face")->gameObject().GetComponent<UiImage>());
  shop->buttonOff.ApplyTo(shop->crusherButton->transform().Find("Face")->gameObject().GetComponent<UiImage>());
  return shop;
}

}  // namespace screens
