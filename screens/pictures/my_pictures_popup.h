#pragma once
// "My pictures": the player's last custom pictures (the picture shelf), each
// with its wall, its name, the stars it reached and a Play button that makes
// it the level again. With none kept yet it says how to make one.

#include <vector>

#include "screens/popups/base_popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class MyPicturesPopup : public BasePopup {
 public:
  struct Row {
    engine::GameObject* root = nullptr;
    engine::UiImage* wall = nullptr;
    engine::Text* name = nullptr;
    engine::Text* stars = nullptr;
    engine::Button* play = nullptr;
  };

  // Scene data: one row per kept picture (PictureShelf::kKeep), top first.
  std::vector<Row> rows;
  engine::GameObject* emptyText = nullptr;
  engine::Button* closeButton = nullptr;

  // Fills the rows from the shelf and opens.
  void Open();

 protected:
  void Awake() override;
};

}  // namespace screens
