#pragma once
// A one-second notice over everything ("Ads not available"). A request that
// comes while a notice shows is dropped; the notice on screen closes on its own.

#include <string>

#include "engine/core/routine.h"
#include "screens/popups/base_popup.h"

namespace engine {
class Text;
}

namespace screens {

class NotifyCanvasController : public BasePopup {
 public:
  static constexpr float kShowSeconds = 1.0f;
  // The body's scale on the notice's first frame.
  static constexpr float kFirstScale = 0.85f;

  // Scene data.
  engine::Text* text = nullptr;
  // Run-time state.
  bool isShow = false;

  // A notice passes over whatever is open without waiting for an answer.
  bool IsModal() const override { return false; }

  // Shows `messenge` (a localisation key, or the text itself) for one second.
  void Initialize(const std::string& messenge);

 private:
  engine::Task<> CloseLater();

  engine::RoutineHandle closeRoutine_;
};

}  // namespace screens
