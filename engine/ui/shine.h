#pragma once
// A moving highlight band over an image: a soft, slanted stripe of light
// that sweeps across the graphic's opaque parts (its sprite's alpha), drawn
// additively. Play() runs one sweep; with `loop` it sweeps again after
// `interval` seconds. `location` (0 → 1) may also be driven by a tween.

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"

namespace engine {

class Shine : public MeshEffect {
 public:
  glm::vec4 ShineColor() const { return color_; }
  void SetShineColor(const glm::vec4& color) { color_ = color; }
  // Band width as a fraction of the graphic.
  float Width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  // Slant of the band in degrees from vertical.
  float Rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  float DurationSeconds() const { return duration_; }
  void SetDurationSeconds(float seconds) { duration_ = seconds; }
  float IntervalSeconds() const { return interval_; }
  void SetIntervalSeconds(float seconds) { interval_ = seconds; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool value) { playOnEnable_ = value; }
  // Where the band is: 0 before the graphic's start edge, 1 past its end.
  float Location() const { return location_; }
  void SetLocation(float location) { location_ = location; }

  // Starts one sweep from the start.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

  void ModifyMesh(UiMesh& mesh, Graphic& graphic) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  glm::vec4 color_{1.0f, 1.0f, 1.0f, 0.6f};
  float width_ = 0.25f;
  float rotation_ = 20.0f;
  float duration_ = 0.8f;
  float interval_ = 2.0f;
  bool loop_ = false;
  bool playOnEnable_ = false;
  float location_ = 0;
  bool playing_ = false;
  float elapsed_ = 0;
  float waiting_ = 0;
};

}  // namespace engine
