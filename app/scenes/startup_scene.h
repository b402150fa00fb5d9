#pragma once
// The scene the application opens in: the services start-up, the loading
// screen with its bar and percentage, the first-run privacy notice and the
// version line. It hands over to the level scene ("MainGame").

#include "engine/core/scene.h"

namespace app {

inline constexpr const char* kStartupSceneName = "Startup";
// The canvas of the first-run privacy notice.
inline constexpr const char* kPrivacyNoticeName = "PrivacyPopup";

// Fills `scene` with the start-up scene.
void BuildStartupScene(engine::Scene& scene);

// Places the in-app update offer (with its dialog) once per process, when
// the level scene first appears, so it decides with the fetched remote
// configuration.
void InstallUpdateOffer();

}  // namespace app
