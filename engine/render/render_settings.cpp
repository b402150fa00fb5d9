/*
 * Keeps one settings object, made on first use and reset in place.
 */
#include "engine/render/render_settings.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

}  // namespace engine
