#pragma once
// A note that floats up over the collection line whenever the belt speed or
// the income multiplier is applied: it fades in while rising from yStart to
// yEnd, then fades out.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/events/event_callback.h"

namespace engine {
class Text;
}

namespace game {

class TextUpgrade : public engine::Component {
 public:
  // Scene data: the text and its anchored heights at the start and the end.
  engine::Text* upgradeText = nullptr;
  float yStart = 0;
  float yEnd = 0;

  // Handler of UpgrapeMultiplier and UpgrapeRollerSpeed, whatever the parameter.
  void Show(const EventParam& p);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> Play();
  engine::RoutineHandle playing_;
};

}  // namespace game
