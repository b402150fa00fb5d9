#pragma once
// Prints "Version: 1.0.0 (1000000) - Session 3" in the top-left corner of
// the screen, for testers telling builds and sessions apart.

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace sdk {

class VersionCheck : public engine::Component {
 public:
  // Whether the platform log is on (and the text shown).
  bool unityLog = true;
  // A release build removes the object.
  bool destroyIfProd = false;
  // The label the text is drawn in (scene-wired; its rectangle is laid out here).
  engine::Text* label = nullptr;

  // The text shown: version, version code and session number.
  static std::string VersionText();
  // Whether the text is drawn.
  bool Visible() const { return !destroyIfProd && unityLog; }
  // Height of the text's rectangle and its font size, in pixels.
  static int RectHeight();
  static int FontSize();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace sdk
