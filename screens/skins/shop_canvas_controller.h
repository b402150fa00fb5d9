#pragma once
// The skin shop: two tabs of tiles (buckets, crushers), the camera framing
// the machine being dressed, and closing back to the main menu. A tile puts
// its skin on at once (UnlockController). Closing is refused for 2 s after
// opening, so the tap that opened the shop cannot close it.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/skins/skin_type.h"
#include "screens/skins/skin_info_ui.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {
class CrusherScript;
}

namespace screens {

class ShopCanvasController : public engine::Component {
 public:
  static constexpr float kCloseGuardSeconds = 2.0f;
  static constexpr float kCloseSeconds = 0.5f;
  // How far in front of a skin the camera's shop framing stands (CameraController's).
  static constexpr float kFramingDistance = 15.0f;

  // Scene data.
  engine::GameObject* bucketPanel = nullptr;
  engine::GameObject* crusherPanel = nullptr;
  engine::ScrollRect* bucketScroll = nullptr;
  engine::ScrollRect* crusherScroll = nullptr;
  engine::Button* bucketButton = nullptr;
  engine::Button* crusherButton = nullptr;
  PanelLook buttonOff, buttonOn;
  std::vector<SkinInfoUI*> listSkinBucket;
  std::vector<SkinInfoUI*> listSkinCrusher;
  PanelLook PanelLock, PanelVideo, PanelUnlock, PanelClick;
  int columnSize = 3;
  glm::vec2 elementSize{300, 360};
  game::CrusherScript* crusherScript = nullptr;
  // The object deactivated 0.5 s after closing (the shop's screen).
  engine::GameObject* shopPanel = nullptr;

  // Run-time state.
  bool isShowBucket = true;
  bool isClickBucket = true;
  bool isClickCrusher = true;
  // Opened less than 2 s ago.
  bool isShowShop = false;

  // Opens on tab `type`, scrolled to skin `id` (0: no scrolling, tab unchanged).
  void OpenShop(game::SkinType type, int id);
  void BucketClick();
  void CrusherClick();
  void CloseShop();
  // Frames the machine of the current tab.
  void ZoomCam();
  // The camera's drop below the skin that shows it `offset` above the middle of the view, whatever the camera's tilt.
  static float FramingOffset(float offset);
  // Refreshes both tile lists from the store.
  void RefreshTiles();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task<> ClearShowGuard();
  engine::Task<> DeactivateLater();
  void ScrollTo(engine::ScrollRect* scroll, int id);

  engine::RoutineHandle guardRoutine_;
  engine::RoutineHandle closeRoutine_;
};

}  // namespace screens
