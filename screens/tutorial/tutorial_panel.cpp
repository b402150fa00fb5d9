#include "screens/tutorial/tutorial_panel.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/events/event_dispatcher.h"

namespace screens {

void TutorialPanel::Update() {
  // A press, or the first steer from the keys or a controller's stick.
  if (!engine::Input::GetMouseButtonDown(0) && engine::Input::SteeringVector() == glm::vec2(0.0f)) return;
  game::EventDispatcher::Instance()->PostEvent(game::EventID::EndTutorial);
  gameObject().SetActive(false);
}

}  // namespace screens
