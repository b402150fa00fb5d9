#pragma once
// The open and close animations both popup bases share: the dimming layer
// fades between transparent and its target alpha while the body scales
// between nothing and full size, both over half a second.

#include <functional>

namespace engine {
class GameObject;
class Transform;
class UiImage;
}  // namespace engine

namespace screens {

class PopupAnimation {
 public:
  static constexpr float kSeconds = 0.5f;

  // Activates `popup`, starts the dim at alpha 0 and the body at scale 0,
  // then fades the dim to `targetAlpha` and grows the body to 1.
  static void Open(engine::GameObject& popup, engine::UiImage* dim, float targetAlpha, engine::Transform* body);
  // Fades the dim to 0 and shrinks the body to 0; when the shrink ends the
  // popup is deactivated and `onClosed` runs. Without a body the popup stays
  // active and `onClosed` runs once the dim has faded.
  static void Close(engine::GameObject& popup, engine::UiImage* dim, engine::Transform* body,
                    std::function<void()> onClosed);
};

}  // namespace screens
