#pragma once
// Builds the skin shop: the machine stays visible in the upper part of the
// screen (the camera frames it), the tiles fill a panel below. Controls:
// "Shop/CloseButton", "Shop/BucketTab", "Shop/CrusherTab"; tiles
// "BucketSkins/Skin<i>" and "CrusherSkins/Skin<i>" (i = the skin's index).

namespace engine {
class Transform;
}

namespace screens {

class ShopCanvasController;

class ShopScreen {
 public:
  static ShopCanvasController* Build(engine::Transform* canvas);
};

}  // namespace screens
