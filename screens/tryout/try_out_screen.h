#pragma once
// Builds the skin try-out popup with the buttons of its three offers:
// "TryOut/TryItButton", "TryOut/NoTryItButton", "TryOut/TryItFreeButton",
// "TryOut/KeepItButton", "TryOut/NoKeepItButton", "TryOut/GoShopButton".

namespace engine {
class Transform;
}

namespace screens {

class TryOutPopUpController;

class TryOutScreen {
 public:
  static TryOutPopUpController* Build(engine::Transform* canvas);
};

}  // namespace screens
