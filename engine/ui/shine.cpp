/*
 * Advances a sweep position over time and, while it lies strictly between 0 and 1, appends a
 * recoloured copy of the graphic's mesh carrying the band's parameters for the shader. Update()
 * counts down the pause between looped sweeps before starting the next.
 */
#include "engine/ui/shine.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Shine::Play() {
  playing_ = true;
  elapsed_ = 0;
  waiting_ = 0;
  location_ = 0;
}

void Shine::Stop() {
  playing_ = false;
  location_ = 0;
}

void Shine::OnEnable() {
  if (playOnEnable_) Play();
}

void Shine::Update() {
  float dt = Time::UnscaledDeltaTime();
  if (waiting_ > 0) {
    waiting_ -= dt;
    if (waiting_ <= 0) Play();
    return;
  }
  if (!playing_) return;
  elapsed_ += dt;
  location_ = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
  if (location_ >= 1.0f) {
    playing_ = false;
    // The tiny minimum keeps an interval of zero looping, since Update() restarts only from a
    // positive wait.
    if (loop_) waiting_ = std::max(interval_, 1e-4f);
  }
}

void Shine::ModifyMesh(UiMesh& mesh, Graphic& graphic) {
  if (location_ <= 0 || location_ >= 1 || mesh.vertices.empty()) return;
  UiRect r = graphic.Rect()->Rect();
  if (r.width <= 0 || r.height <= 0) return;
  float radians = rotation_ * 3.14159265f / 180.0f;
  // Across the band: mostly along x, tilted by the slant.
  glm::vec2 across(std::cos(radians), std::sin(radians));
  // The farthest corner's reach along the band direction; dividing by it maps the rectangle onto 0
  // to 1.
  float span = 0.5f * (std::abs(across.x) + std::abs(across.y));
  // At width 0.25 the centre runs from -0.25 to 1.25, so the band starts and ends outside the
  // graphic.
  float centre = -width_ + location_ * (1 + 2 * width_);
  UiMesh band = mesh;
  glm::u8vec4 color = ToBytes(color_);
  for (UiVertex& v : band.vertices) {
    glm::vec2 f = (v.position - r.min()) / r.size() - 0.5f;
    float u = glm::dot(f, across) / span * 0.5f + 0.5f;
    v.color = color;
    v.extra = {float(UiShade::Shine), u, centre, width_ * 0.5f};
  }
  mesh.Append(band);
}

}  // namespace engine
