/*
 * Polls the mouse button instead of handling a UI event, and posts `EndTutorial` before hiding its
 * own object.
 */
#include "screens/tutorial/tutorial_panel.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/events/event_dispatcher.h"

namespace screens {

void TutorialPanel::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  game::EventDispatcher::Instance()->PostEvent(game::EventID::EndTutorial);
  gameObject().SetActive(false);
}

}  // namespace screens
