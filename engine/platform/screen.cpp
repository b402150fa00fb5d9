#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Aspect() { return static_cast<float>(g_width) / static_cast<float>(g_height); }

void Screen::SetSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

void Screen::Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace engine
