#pragma once
// The live object tree as tests, tools and the automation driver see it:
// objects found by name or path (inactive ones included, so a caller can
// tell "missing" from "hidden"), why an object is inactive, and a readable
// dump of every object with its active flag and, for UI elements, the screen
// rectangle, visibility and text.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
struct UiRect;
}  // namespace engine

namespace app {

class ObjectTree {
 public:
  // Every live object of the persistent and the active scene whose name is
  // `nameOrPath`, or whose path from its root ends with it ("Menu/Play"
  // matches "Canvas/Menu/Play"); a leading '/' anchors the path at a root.
  static std::vector<engine::GameObject*> FindAll(std::string_view nameOrPath);

  // The one object `nameOrPath` names, or null with `problem` saying why:
  // none has that name, or several do (with some of their paths).
  static engine::GameObject* FindUnique(std::string_view nameOrPath, std::string& problem);
  // Why `found` (what FindAll gave) does not name one object.
  static std::string MatchProblem(std::string_view nameOrPath, const std::vector<engine::GameObject*>& found);

  // Empty when the object is active in the hierarchy; else "it is switched
  // off" or "its parent \"Canvas/Popup\" is switched off".
  static std::string InactiveReason(const engine::GameObject& object);

  // One line per object, indented by depth, scene by scene.
  static void Dump(std::ostream& out);
  // The same, for the screens only: the trees under UI roots (objects with
  // a RectTransform), without the level's thousands of bricks.
  static void DumpScreens(std::ostream& out);
  // Dump into a file; false with `error` when it cannot be written.
  static bool DumpToFile(const std::filesystem::path& file, std::string& error);

  // A name or text in double quotes, with quotes, backslashes and line
  // breaks escaped, as messages and the dump show them.
  static std::string Quote(std::string_view text);
  // A screen rectangle as "x,y WxH" in whole pixels.
  static std::string FormatRect(const engine::UiRect& rect);
};

}  // namespace app
