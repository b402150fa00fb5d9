/*
 * Builds the "My pictures" popup, its button in the main menu and the line that reports on a
 * custom picture. The popup gets a fixed set of rows up front and keeps pointers to their parts,
 * so it can fill them later. The menu entry is attached by looking up the side column by name, so
 * the main menu has to exist first. The popup's whole canvas starts off, while the status line
 * hides just its panel.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/levels/played_level.h"
#include "game/pictures/picture_shelf.h"
#include "screens/build/builder_parts.h"
#include "screens/build/screen_names.h"
#include "screens/pictures/my_pictures_popup.h"
#include "screens/pictures/picture_status_line.h"
#include "screens/ui/screen_style.h"

namespace screens::build {

using namespace engine;
using namespace screens::style;

namespace {

constexpr float kRowHeight = 170;
constexpr float kRowGap = 22;

// Creates one empty row and returns pointers to the parts that change. The index counts from zero,
// the object name from one. Play gets no listener here; the popup receives the button in the row.
MyPicturesPopup::Row BuildRow(Transform* card, int index) {
  MyPicturesPopup::Row row;
  UiImage* panel = UiFactory::CreatePanel("Picture" + std::to_string(index + 1), card, kRow, 32);
  // Rows repeat every 170 + 22 = 192 units below the title: row 0 starts at -170, row 1 at -362,
  // row 2 at -554.
  panel->Rect()->Place({0.5f, 1}, {0, -170 - index * (kRowHeight + kRowGap)}, {800, kRowHeight});
  panel->SetRaycastTarget(false);
  row.root = &panel->gameObject();
  // Starts without a sprite; a picture of any shape set later keeps its proportions inside the
  // 130-unit square.
  row.wall = UiFactory::CreateImage("Wall", &panel->transform(), nullptr, kWhite);
  row.wall->Rect()->Place({0, 0.5f}, {24, 0}, {130, 130});
  row.wall->SetPreserveAspect(true);
  row.wall->SetRaycastTarget(false);
  // The name ends at 176 + 330 = 506 and the play button starts at 800 - 24 - 250 = 526, so they
  // stay 20 units apart.
  row.name = Value("Name", &panel->transform(), "", 46, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0});
  // One line: a long name shrinks rather than wraps.
  row.name->Rect()->Place({0, 1}, {176, -16}, {330, 72});
  Icon("Star", &panel->transform(), "star", {0, 0}, {176, 14}, 56);
  row.stars = Value("Stars", &panel->transform(), "0", 42, kInk, TextAnchor::MiddleLeft, {0, 0, 0, 0});
  row.stars->Rect()->Place({0, 0}, {240, 14}, {100, 56});
  row.play = Button("PlayButton", &panel->transform(), "menu.play", kGreen, {1, 0.5f}, {-24, 4}, {250, 110});
  return row;
}

// The menu's entry, under the relax switch in its side column.
void BuildMenuEntry(MyPicturesPopup& popup) {
  // Without the side column there is nothing to attach to: the function logs and returns, which
  // also skips the title change at its end.
  GameObject* side = GameObject::Find(names::kMenuSideColumn);
  if (!side) {
    Log::Warning("screens: no side column in the main menu for My pictures");
    return;
  }
  // Continues the menu's 240-unit spacing after 0 and -240. Size and caption placement repeat
  // SideButton's numbers in the menu builder, so change them together.
  engine::Button* button = IconButton("PicturesButton", &side->transform(), "sparkles", kBlue, {0.5f, 1}, {0, -480}, 140);
  Text* caption = Label("Caption", &button->transform(), "menu.pictures", 40);
  caption->Rect()->Place({0.5f, 0}, {0, -58}, {220, 56});
  button->onClick.AddListener([&popup] { popup.Open(); });

  // The menu's title names the custom level instead of the stored one.
  if (const game::CustomLevel* custom = game::PlayedLevel::Custom())
    if (GameObject* title = GameObject::Find(names::kMenuLevelTitle))
      if (auto* text = title->GetComponent<Text>()) LocalizedText::Bind(text, "")->SetKey("menu.picture", custom->name);
}

}  // namespace

void BuildMyPictures() {
  PopupShell shell = Popup("MyPictures", kSettingsOrder, 900, 1460, "pictures.title", true);
  auto* popup = shell.canvas->gameObject().AddComponent<MyPicturesPopup>();
  popup->dimpPanel = shell.dim;
  popup->mainPanel = &shell.card->transform();
  popup->SetTargetAlPha(0.7f);
  Transform* card = &shell.card->transform();
  if (Transform* close = card->Find("CloseButton")) popup->closeButton = close->gameObject().GetComponent<engine::Button>();
  // One row for each picture the shelf can keep, so the popup doesn't need to create rows later.
  for (int i = 0; i < game::PictureShelf::kKeep; ++i) popup->rows.push_back(BuildRow(card, i));
  Text* empty = Label("Empty", card, "pictures.empty", 50, kInk, TextAnchor::MiddleCenter, {0, 0, 0, 0});
  empty->SetFont(Font::Body());
  empty->Rect()->Place({0.5f, 0.5f}, {0, 0}, {720, 400});
  popup->emptyText = &empty->gameObject();
  shell.canvas->gameObject().SetActive(false);
  BuildMenuEntry(*popup);

  // Order 42 puts the line above the notice at 40 and the no-internet banner at 41, but below the
  // tool at 50.
  Canvas* canvas = ScreenCanvas("PictureStatus", kNoticeOrder + 2);
  auto* line = canvas->gameObject().AddComponent<PictureStatusLine>();
  UiImage* body = UiFactory::CreatePanel("Line", &canvas->transform(), {0.10f, 0.12f, 0.28f, 0.92f}, 44);
  // The no-internet banner ends at 168 + 96 = 264 from the top, so both can show at once with 36
  // units between them.
  body->Rect()->Place({0.5f, 1}, {0, -300}, {1000, 130});
  body->SetRaycastTarget(false);
  Text* text = Value("Text", &body->transform(), "", 42);
  text->Rect()->Stretch(36, 8, 36, 8);
  line->panel = &body->gameObject();
  line->background = body;
  line->text = text;
  // Hiding the panel and not the canvas keeps the PictureStatusLine component active, so it can
  // bring the panel back.
  body->gameObject().SetActive(false);
}

}  // namespace screens::build
