#pragma once
// Sample screens for the UI preview.

#include <string>

namespace preview {

// Builds the named scene ("menu", "popup", "fonts"); false when unknown.
bool Build(const std::string& scene);
// Per-frame changes (animated fills, injected taps).
void Tick(const std::string& scene, int frame);

}  // namespace preview
