/*
 * Polls the picture maker's status each frame and mirrors it in the panel, touching the panel and
 * text only when they differ from what is wanted.
 */
#include "screens/pictures/picture_status_line.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/pictures/picture_level_maker.h"
#include "screens/ui/screen_style.h"

namespace screens {

void PictureStatusLine::Update() {
  using Kind = game::PictureLevelMaker::Status::Kind;
  const game::PictureLevelMaker::Status& status = game::PictureLevelMaker::CurrentStatus();
  const double age = engine::Time::RealtimeSinceStartup() - status.sinceSeconds;
  // Working shows for as long as it lasts, while the other two expire by age: a failure stamped at
  // second 100 stays until 106, a ready notice until 104. Real time is used, so the age doesn't
  // depend on game time.
  const bool show = status.kind == Kind::Working || (status.kind == Kind::Ready && age < kReadySeconds) ||
                    (status.kind == Kind::Failed && age < kRefusedSeconds);
  if (panel && panel->ActiveSelf() != show) panel->SetActive(show);
  if (!show) return;
  if (text && text->GetText() != status.text) text->SetText(status.text);
  if (background) {
    background->SetColor(status.kind == Kind::Failed ? glm::vec4{0.62f, 0.12f, 0.18f, 0.94f}
                                                     : glm::vec4{0.10f, 0.12f, 0.28f, 0.92f});
  }
}

}  // namespace screens
