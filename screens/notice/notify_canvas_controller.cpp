#include "screens/notice/notify_canvas_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace screens {

void NotifyCanvasController::Initialize(const std::string& messenge) {
  if (isShow) {
    isShow = false;
    return;
  }
  gameObject().SetActive(true);
  OpenPopup();
  // A notice is read at a glance: it pops from nearly its full size rather
  // than growing from nothing like a popup.
  if (mainPanel) mainPanel->SetLocalScale(glm::vec3(kFirstScale));
  if (text) text->SetText(engine::Localization::Get(messenge));
  // Automation and testers see the notice in the log too.
  engine::Log::Debug("notice: " + messenge);
  isShow = true;
  StopCoroutine(closeRoutine_);
  closeRoutine_ = StartCoroutine(CloseLater());
}

engine::Task<> NotifyCanvasController::CloseLater() {
  co_await engine::WaitForSeconds(kShowSeconds);
  ClosePopup();
  // Cleared as the closing animation starts, not when it ends.
  isShow = false;
}

}  // namespace screens
