/*
 * Polls the key once a frame and flips the panel's game object; on opening, the object is
 * activated first and the controls are filled from the saw last.
 */
#include "screens/tools/tool_toggle_key.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "screens/tools/tool_canvas.h"

namespace screens {

void ToolToggleKey::Update() {
  if (engine::Input::GetKeyDown(kKey)) Toggle();
}

void ToolToggleKey::Toggle() {
  if (!tool) return;
  engine::GameObject& canvas = tool->gameObject();
  if (canvas.ActiveSelf()) {
    canvas.SetActive(false);
    return;
  }
  canvas.SetActive(true);
  tool->ShowTool();
  tool->Init();
}

}  // namespace screens
