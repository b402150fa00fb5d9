/*
 * Finds objects by name or path and writes the object tree as text, reading the persistent scene
 * first and the active one after it. A lookup runs each object of both scenes through PathMatches,
 * and the number of matches decides between an object and a message. The dumps start at the
 * scenes' roots and go down through DumpObject, parents before their children. No state is kept
 * between calls, so each answer reflects the scenes at that moment.
 */
#include "app/object_tree.h"

#include <cstdio>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

using engine::GameObject;

std::vector<engine::Scene*> Scenes() { return {&engine::World::PersistentScene(), &engine::World::ActiveScene()}; }

bool PathMatches(const GameObject& object, std::string_view nameOrPath) {
  // An empty text has no slash and ends here, so front() below has a character to read.
  if (nameOrPath.find('/') == std::string_view::npos) return object.Name() == nameOrPath;
  std::string path = object.Path();
  if (nameOrPath.front() == '/') return path == nameOrPath.substr(1);
  if (path.size() < nameOrPath.size()) return false;
  if (path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) != 0) return false;
  // The match must start at a path boundary. For "Menu/Play" (9 characters) against
  // "Canvas/Menu/Play" (16), index 6 holds '/' and it matches; in "Canvas/SubMenu/Play" (19),
  // index 9 holds 'b' and it does not.
  return path.size() == nameOrPath.size() || path[path.size() - nameOrPath.size() - 1] == '/';
}

// A name as a script would write it: bare when it is one plain word.
std::string ScriptName(const std::string& name) {
  bool plain = !name.empty() && name.front() != '#' && name.find_first_of(" \t\"\\") == std::string::npos;
  return plain ? name : ObjectTree::Quote(name);
}

void DumpObject(std::ostream& out, GameObject& object, int depth) {
  out << std::string(2 * (depth + 1), ' ') << ScriptName(object.Name());
  // The object's own flag splits the inactive cases: "inactive" means the object itself is off,
  // "inactive-parent" that its own flag is on but the hierarchy above keeps it inactive.
  if (object.ActiveInHierarchy())
    out << " active";
  else if (!object.ActiveSelf())
    out << " inactive";
  else
    out << " inactive-parent";
  if (object.Tag() != "Untagged") out << " tag=" << object.Tag();
  if (object.GetComponent<engine::RectTransform>()) {
    out << " rect=" << ObjectTree::FormatRect(engine::UiSystem::ScreenRectOf(&object));
    if (engine::UiSystem::IsInteractable(&object))
      out << " visible interactable";
    else if (engine::UiSystem::IsVisible(&object))
      out << " visible";
  }
  if (auto* text = object.GetComponent<engine::Text>()) out << " text=" << ObjectTree::Quote(text->GetText());
  out << "\n";
  // A destroyed child is left out together with everything below it.
  for (engine::Transform* child : object.transform().Children())
    if (!child->gameObject().IsDestroyed()) DumpObject(out, child->gameObject(), depth + 1);
}

}  // namespace

std::vector<GameObject*> ObjectTree::FindAll(std::string_view nameOrPath) {
  std::vector<GameObject*> found;
  if (nameOrPath.empty()) return found;
  for (engine::Scene* scene : Scenes())
    for (GameObject* object : scene->AllObjects())
      if (PathMatches(*object, nameOrPath)) found.push_back(object);
  return found;
}

GameObject* ObjectTree::FindUnique(std::string_view nameOrPath, std::string& problem) {
  std::vector<GameObject*> found = FindAll(nameOrPath);
  problem = MatchProblem(nameOrPath, found);
  return found.size() == 1 ? found.front() : nullptr;
}

std::string ObjectTree::MatchProblem(std::string_view nameOrPath, const std::vector<GameObject*>& found) {
  if (found.size() == 1) return {};
  if (found.empty()) return "no object named " + Quote(nameOrPath);
  std::string problem = std::to_string(found.size()) + " objects are named " + Quote(nameOrPath) + " (";
  for (size_t i = 0; i < found.size() && i < 3; ++i) problem += (i ? ", " : "") + Quote(found[i]->Path());
  problem += found.size() > 3 ? ", …" : "";
  return problem + "); name one by a longer path";
}

std::string ObjectTree::Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Rounds to whole pixels: x 10.4, y 20.6, 100 by 50 gives "10,21 100x50".
std::string ObjectTree::FormatRect(const engine::UiRect& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.0f,%.0f %.0fx%.0f", r.x, r.y, r.width, r.height);
  return buffer;
}

std::string ObjectTree::InactiveReason(const GameObject& object) {
  if (object.ActiveInHierarchy()) return {};
  if (!object.ActiveSelf()) return "it is switched off";
  // Climbs from the direct parent, so with several ancestors off the nearest one is named.
  for (engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
    if (!t->gameObject().ActiveSelf()) return "its parent " + Quote(t->gameObject().Path()) + " is switched off";
  return "it is not active";
}

void ObjectTree::Dump(std::ostream& out) {
  char header[160];
  std::snprintf(header, sizeof header,
                "# object tree at frame %ld, game time %.2f s; rect = screen pixels x,y WxH from the bottom-left\n",
                engine::Time::FrameCount(), engine::Time::GameTime());
  out << header;
  for (engine::Scene* scene : Scenes()) {
    out << "scene " << Quote(scene->Name()) << "\n";
    for (GameObject* root : scene->RootObjects())
      if (!root->IsDestroyed()) DumpObject(out, *root, 0);
  }
}

// Only roots are tested for a RectTransform: below a root that has one, inactive and plain objects
// are printed too, while a UI element under a plain root is not.
void ObjectTree::DumpScreens(std::ostream& out) {
  for (engine::Scene* scene : Scenes()) {
    out << "scene " << Quote(scene->Name()) << "\n";
    for (GameObject* root : scene->RootObjects())
      if (!root->IsDestroyed() && root->GetComponent<engine::RectTransform>()) DumpObject(out, *root, 0);
  }
}

bool ObjectTree::DumpToFile(const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary);
  if (out) Dump(out);
  // Buffered output may fail only when it is written out, so the flush comes before the check,
  // which then covers both a failed open and a failed write.
  out.flush();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace app
