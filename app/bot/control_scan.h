#pragma once
// What a player could tap right now: every control (an element with a
// Selectable, or the joystick's touch area) of the screens' canvases, where it is on the screen and
// whether a tap at its centre would reach it. The bot looks at the screen
// through this, a few times a second, instead of searching the object tree
// by name for every control it is interested in.
//
// The controls are indexed once per scene load and again when one of them is
// destroyed or a second has passed (screens built on first use, such as the
// windowed test ad, join then); a look only walks that index.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace app::bot {

struct SeenControl {
  engine::GameObject* object = nullptr;
  std::string path;  // from its root: "LevelCompleteCanvas/LevelComplete/NoThanksButton"
  std::string name;  // the last path segment
  glm::vec2 centre{0.0f};
  // Interactable and not covered. Asked only of the controls a decision
  // looks at: finding what a tap at the centre hits walks the whole draw list.
  bool Tappable() const;

 private:
  mutable signed char tappable_ = -1;
};

class ControlScan {
 public:
  ControlScan();
  ~ControlScan();
  ControlScan(const ControlScan&) = delete;
  ControlScan& operator=(const ControlScan&) = delete;

  // Forgets the index (a scene was loaded).
  void Invalidate() { dirty_ = true; }
  // Looks at the screen: every visible control, tappable or not.
  void Look();
  const std::vector<SeenControl>& Visible() const { return visible_; }
  // The visible control whose path ends with `path` (segment-wise), or null.
  const SeenControl* Find(std::string_view path) const;
  // Whether `control` sat at the same place on the previous look too.
  bool HoldsStill(const SeenControl& control) const;
  // Frame of the last look.
  long LookedAt() const { return lookedAt_; }

  // Whether `path` ends with `tail`, segment by segment.
  static bool PathEndsWith(std::string_view path, std::string_view tail);

 private:
  void Rebuild();

  std::vector<engine::GameObject*> controls_;
  std::unordered_set<const void*> indexed_;
  std::vector<SeenControl> visible_;
  std::vector<SeenControl> previous_;
  bool dirty_ = true;
  double rebuiltAt_ = -1;
  long lookedAt_ = -10;
  long previousLook_ = -10;
  int destroyListener_ = 0;
};

}  // namespace app::bot
