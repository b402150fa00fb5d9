/*
 * Shows the shelved pictures in a fixed set of rows. Open reads the shelf afresh, fills one row
 * per picture, hides the spare ones and only then opens the popup; a row's Play button hands the
 * picture's id to PictureLevelMaker and closes.
 */
#include "screens/pictures/my_pictures_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_texture.h"
#include "game/pictures/picture_level_maker.h"
#include "game/pictures/picture_shelf.h"

namespace screens {
namespace {

// Pixel art drawn into a UI texture at a whole-number scale, so the bricks
// stay sharp however the row scales it.
std::shared_ptr<engine::Sprite> WallSprite(const game::Picture& picture, int side) {
  // Whole-number division keeps each brick square: a 30 by 40 picture at side 120 gets scale 3 and
  // a 90 by 120 texture. One larger than the side would give 0, so the scale is held at 1 and the
  // texture exceeds the side. The inner 1 prevents division by zero for an empty picture.
  const int scale = std::max(1, side / std::max({picture.Width(), picture.Height(), 1}));
  auto texture = engine::UiTexture::Create("My picture", picture.Width() * scale, picture.Height() * scale);
  std::vector<std::uint8_t>& pixels = texture->Pixels();
  for (int y = 0; y < texture->Height(); ++y) {
    for (int x = 0; x < texture->Width(); ++x) {
      // The UI texture's first row is the top; the picture's is the bottom.
      const game::Color32 c = picture.GetPixel(x / scale, picture.Height() - 1 - y / scale);
      // Four bytes per pixel, row after row; the cast widens the product before it is used as an
      // index.
      std::uint8_t* p = &pixels[(static_cast<size_t>(y) * texture->Width() + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  texture->MarkChanged();
  return engine::Sprite::FromTexture(texture);
}

}  // namespace

void MyPicturesPopup::Awake() {
  if (closeButton) closeButton->onClick.AddListener([this] { ClosePopup(); });
}

void MyPicturesPopup::Open() {
  const std::vector<game::ShelvedPicture> kept = game::PictureShelf::List();
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool used = i < kept.size();
    if (row.root) row.root->SetActive(used);
    if (!used) continue;
    const game::ShelvedPicture entry = kept[i];
    if (row.name) row.name->SetText(entry.name);
    if (row.stars) row.stars->SetText(std::to_string(entry.stars));
    if (row.wall) {
      std::optional<game::Picture> picture = game::PictureShelf::Load(entry.id);
      // A picture that fails to load keeps its row, name and Play button; only the wall image is
      // cleared and hidden.
      row.wall->SetSprite(picture ? WallSprite(*picture, 120) : nullptr);
      row.wall->gameObject().SetActive(picture.has_value());
    }
    if (row.play) {
      // Rows are reused at each opening. Without this, one tap would also run the handlers of
      // earlier openings, with their old ids.
      row.play->onClick.RemoveAllListeners();
      row.play->onClick.AddListener([this, id = entry.id] {
        game::PictureLevelMaker::OpenShelved(id);
        ClosePopup();
      });
    }
  }
  if (emptyText) emptyText->SetActive(kept.empty());
  engine::Log::Debug("screens: my pictures open with " + std::to_string(kept.size()) + " kept");
  OpenPopup();
}

}  // namespace screens
