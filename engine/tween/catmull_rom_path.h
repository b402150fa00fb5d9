#pragma once
// A Catmull-Rom spline through a list of points, walked at constant speed:
// progress 0.5 is half of the path's length, not half of its points.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class CatmullRomPath {
 public:
  // `resolution`: samples per segment for measuring length (more is smoother
  // speed, slower to build). A closed path runs back to its first point.
  CatmullRomPath(std::vector<glm::vec3> points, bool closed = false, int resolution = 10);

  // The point at `progress` (clamped to [0, 1]) of the length.
  glm::vec3 PointAt(float progress) const;
  // The unit direction of travel at `progress`; zero on a path of no length.
  glm::vec3 DirectionAt(float progress) const;
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  const std::vector<glm::vec3>& Points() const { return points_; }

 private:
  int SegmentCount() const;
  const glm::vec3& Control(int index) const;
  glm::vec3 Evaluate(int segment, float u) const;
  glm::vec3 Derivative(int segment, float u) const;
  float ArcLength(int segment, float from, float to) const;
  // The segment and its parameter at `progress` of the length.
  void Locate(float progress, int& segment, float& u) const;

  std::vector<glm::vec3> points_;
  bool closed_;
  int resolution_;
  std::vector<float> cumulative_;  // length up to each sample
};

}  // namespace engine
