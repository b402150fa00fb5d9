#pragma once
// The pieces BuildScreens puts together, one function per screen.

#include <string>

namespace engine {
class Canvas;
class GameObject;
class Transform;
class UiImage;
}  // namespace engine

namespace game {
class SteeringInput;
}

namespace screens {

class StaticCanvasController;
class FlexibleCanvas;

namespace build {

// Sorting orders of the screen canvases, bottom first.
enum Order : int {
  kJoystickOrder = -5,
  kMenuOrder = 0,
  kGameplayOrder = 5,
  kTutorialOrder = 8,
  kSettingsOrder = 20,
  kRateOrder = 22,
  kSpotlightOrder = 30,
  kEffectsOrder = 35,
  // The platform's review sheet opens over the level-complete popup (30).
  kReviewOrder = 38,
  kNoticeOrder = 40,
  kToolOrder = 50,
};

// A root canvas that keeps the 1080-unit width on every phone shape.
engine::Canvas* ScreenCanvas(const std::string& name, int order);

// A popup: a root canvas holding a dim layer and a white card with a
// ribbon title and a red close button (named "CloseButton" when `closable`).
struct PopupShell {
  engine::Canvas* canvas = nullptr;
  engine::UiImage* dim = nullptr;
  engine::UiImage* card = nullptr;
};
PopupShell Popup(const std::string& name, int order, float width, float height, const std::string& titleKey,
                 bool closable);

void BuildMainMenu(StaticCanvasController& registry);
void BuildJoystick(StaticCanvasController& registry, game::SteeringInput* steering);
void BuildGameplayRoot(StaticCanvasController& registry);
void BuildTutorial(StaticCanvasController& registry);
void BuildSettings(StaticCanvasController& registry);
void BuildRate(StaticCanvasController& registry);
void BuildReviewDialog();
void BuildNotice(StaticCanvasController& registry);
void BuildSpotlight(FlexibleCanvas& flexible);
void BuildEffects(StaticCanvasController& registry);
void BuildTool();
// "My pictures" (its popup and its menu entry) and the custom picture's progress line.
void BuildMyPictures();

}  // namespace build
}  // namespace screens
