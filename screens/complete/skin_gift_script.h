#pragma once
// The progress gift on the level-complete popup: the next skin earned by
// playing levels, filling up as the levels go by, and a collect button once
// it is earned.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class Button;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace screens {

class SkinGiftScript : public engine::Component {
 public:
  // Skin kinds, as the skin data numbers them.
  static constexpr int kCrusher = 0;
  static constexpr int kBucket = 1;

  // The skin on offer.
  struct Data {
    int id = 0;
    int type = kBucket;
    // Levels to play to earn it.
    int amount = 1;
    std::shared_ptr<engine::Sprite> imageUnlocked;
  };

  // Scene data.
  engine::UiImage* dimpSkinImage = nullptr;
  // Filled radially with the progress.
  engine::UiImage* skinImage = nullptr;
  engine::Text* percentText = nullptr;
  engine::Button* collectBtn = nullptr;

  // Run-time state.
  int id = 0;
  int type = kBucket;

  // Shows the skin and the share of its levels played (the fill rises over 1 s).
  void Initialize(const Data& data);
  // Takes the skin: marks it owned and reloads the scene.
  void Collect();
  void EnableCollectButton(bool isActive);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CollectReward();
  int collectListener_ = 0;
};

}  // namespace screens
