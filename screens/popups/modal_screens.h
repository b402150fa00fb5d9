#pragma once
// One modal in front at a time: the popups (BasePopup, EffectPopup) that
// dim the game and wait for an answer. Notices are not modal. A screen that
// would come up over one waits until it has closed.

namespace engine {
class Component;
}  // namespace engine

namespace screens {

class ModalScreens {
 public:
  // A modal popup other than `except` is open (opening, showing or closing).
  static bool AnyOpen(const engine::Component* except = nullptr);
};

}  // namespace screens
