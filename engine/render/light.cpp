/*
 * Keeps one shared list of the enabled lights, from which the strongest is picked on request.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}

void Forget(Light* light) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), light), list.end());
}

}  // namespace

// Covers a light destroyed while still listed, which would leave a dangling pointer for Sun to
// read.
Light::~Light() { Forget(this); }

void Light::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Light::OnDisable() { Forget(this); }

Light* Light::Sun() {
  Light* best = nullptr;
  // The comparison is strict, so among equal intensities the light enabled first wins.
  for (Light* l : Enabled())
    if (!best || l->Intensity() > best->Intensity()) best = l;
  return best;
}

}  // namespace engine
