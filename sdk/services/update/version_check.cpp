#include "sdk/services/update/version_check.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/vendors/googleplay/version_code.h"

namespace sdk {

std::string VersionCheck::VersionText() {
  return engine::Format("Version: {0} ({1}) - Session {2}", engine::Application::Version(),
                        vendors::VersionCode::GetVersionCode(), SDKLogsPrefs::SessionID());
}

// Multiplying first matters in integer arithmetic: 1080 * 2 / 100 gives 21, whereas 2 / 100 on its
// own would be 0.
int VersionCheck::RectHeight() { return engine::Screen::Height() * 2 / 100; }

int VersionCheck::FontSize() { return engine::Screen::Height() / 50; }

void VersionCheck::Awake() {
  // Set before the possible destruction, so the logging choice is applied even when the object is
  // removed.
  engine::Log::SetConsoleEnabled(unityLog);
  if (destroyIfProd) engine::GameObject::Destroy(&gameObject());
}

void VersionCheck::Update() {
  if (!label) return;
  label->gameObject().SetActive(Visible());
  if (!Visible()) return;
  // Screen pixels: as wide as the screen, 2 % of its height, in the top-left corner.
  engine::RectTransform* rect = engine::RectTransform::Of(label->gameObject());
  rect->Place({0, 1}, {0, 0}, {static_cast<float>(engine::Screen::Width()), static_cast<float>(RectHeight())});
  label->SetFontSize(static_cast<float>(FontSize()));
  // Light on the start-up navy and on the sky alike; the scene gives it a dark outline.
  label->SetColor({0.93f, 0.95f, 1.0f, 0.9f});
  label->SetText(VersionText());
}

}  // namespace sdk
