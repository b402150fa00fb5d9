/*
 * Turns a progress along the path's length into a point or direction on a Catmull-Rom spline. The
 * constructor integrates the speed over short stretches and stores running totals. Locate searches
 * those totals for the stretch holding the wanted distance and refines the curve parameter, which
 * Evaluate or Derivative then uses. The table is built once, from points that do not change
 * afterwards.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>

namespace engine {

// Closing needs at least three points, otherwise the path stays open. The size is read from
// points_, which is initialised first, because the parameter has been moved from by then. A
// resolution below 1 would divide by zero.
CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, bool closed, int resolution)
    : points_(std::move(points)), closed_(closed && points_.size() > 2), resolution_(std::max(1, resolution)) {
  int segments = SegmentCount();
  if (segments <= 0) return;
  // One extra entry holds the leading 0: four open points at resolution 10 give 3 segments and 31
  // entries.
  cumulative_.reserve(static_cast<size_t>(segments * resolution_ + 1));
  cumulative_.push_back(0);
  for (int s = 0; s < segments; ++s)
    for (int i = 0; i < resolution_; ++i)
      cumulative_.push_back(cumulative_.back() + ArcLength(s, static_cast<float>(i) / resolution_,
                                                           static_cast<float>(i + 1) / resolution_));
}

float CatmullRomPath::ArcLength(int segment, float from, float to) const {
  // Five-point Gauss-Legendre quadrature of the speed: exact enough for a
  // cubic over a short stretch.
  static constexpr float kNodes[5] = {-0.9061798459f, -0.5384693101f, 0.0f, 0.5384693101f, 0.9061798459f};
  static constexpr float kWeights[5] = {0.2369268851f, 0.4786286705f, 0.5688888889f, 0.4786286705f,
                                        0.2369268851f};
  // Maps the nodes from [-1, 1] onto [from, to]. The weights add up to 2, so a constant speed of 6
  // from 0 to 0.5 sums to 12 and, times half = 0.25, gives 3.
  float half = (to - from) / 2, mid = (to + from) / 2, sum = 0;
  for (int i = 0; i < 5; ++i) sum += kWeights[i] * glm::length(Derivative(segment, mid + half * kNodes[i]));
  return sum * half;
}

int CatmullRomPath::SegmentCount() const {
  int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Points past either end repeat the end point on an open path and wrap
// around on a closed one.
const glm::vec3& CatmullRomPath::Control(int index) const {
  int n = static_cast<int>(points_.size());
  // The second modulo handles negative indices: -1 with 4 points gives 3.
  if (closed_) return points_[static_cast<size_t>(((index % n) + n) % n)];
  return points_[static_cast<size_t>(std::clamp(index, 0, n - 1))];
}

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the bend.
glm::vec3 CatmullRomPath::Evaluate(int segment, float u) const {
  const glm::vec3 &p0 = Control(segment - 1), &p1 = Control(segment), &p2 = Control(segment + 1),
                  &p3 = Control(segment + 2);
  float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::Derivative(int segment, float u) const {
  const glm::vec3 &p0 = Control(segment - 1), &p1 = Control(segment), &p2 = Control(segment + 1),
                  &p3 = Control(segment + 2);
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
}

// Needs at least one segment, since size() - 2 would underflow on an empty table; both callers
// check first.
void CatmullRomPath::Locate(float progress, int& segment, float& u) const {
  int segments = SegmentCount();
  float distance = std::clamp(progress, 0.0f, 1.0f) * Length();
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  size_t sample = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
  // At progress 1 the search lands on the last entry, which starts no stretch, so it steps back
  // one.
  sample = std::min(sample, cumulative_.size() - 2);
  float span = cumulative_[sample + 1] - cumulative_[sample];
  float remaining = distance - cumulative_[sample];
  // At resolution 10, sample 23 means segment 2 with u between 0.3 and 0.4.
  segment = std::min(static_cast<int>(sample) / resolution_, segments - 1);
  float from = static_cast<float>(static_cast<int>(sample) - segment * resolution_) / resolution_;
  float to = from + 1.0f / resolution_;
  // The first guess is linear within the sample. A zero span, as between repeated points, stays at
  // its start.
  u = from + (span > 0 ? remaining / span : 0) / resolution_;
  // A few Newton steps on the arc length make the speed even within a sample.
  for (int step = 0; step < 3 && span > 0; ++step) {
    float speed = glm::length(Derivative(segment, u));
    if (speed < 1e-6f) break;
    // Divides the length error by the speed to correct u; the clamp keeps a step from leaving the
    // sample.
    u = std::clamp(u - (ArcLength(segment, from, u) - remaining) / speed, from, to);
  }
}

glm::vec3 CatmullRomPath::PointAt(float progress) const {
  if (points_.empty()) return glm::vec3(0);
  if (SegmentCount() <= 0) return points_.front();
  int segment = 0;
  float u = 0;
  Locate(progress, segment, u);
  return Evaluate(segment, u);
}

// Returns zero also where the derivative vanishes, since there is nothing to normalise.
glm::vec3 CatmullRomPath::DirectionAt(float progress) const {
  if (SegmentCount() <= 0 || Length() <= 0) return glm::vec3(0);
  int segment = 0;
  float u = 0;
  Locate(progress, segment, u);
  glm::vec3 d = Derivative(segment, u);
  float length = glm::length(d);
  return length > 1e-6f ? d / length : glm::vec3(0);
}

}  // namespace engine
