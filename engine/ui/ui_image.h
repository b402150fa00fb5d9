#pragma once
// Draws a sprite (or a plain colour) in its rectangle: stretched, 9-sliced,
// or filled part-way (progress bars, cool-down dials).

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class UiImage : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: Horizontal Left/Right, Vertical Bottom/Top, Radial360
  // Bottom/Right/Top/Left.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value) { fillCenter_ = value; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  // Scales 9-slice borders down (values above 1 make them thinner).
  float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value) { ppuMultiplier_ = value > 0 ? value : 1.0f; }
  // Sizes the rectangle to the sprite's native size.
  void SetNativeSize();

  // An image without a sprite draws the shared white sprite, so plain
  // colours batch with the procedural shapes.
  UiTexture* MainTexture() override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  UiRect DrawingRect();
  const Sprite* Drawn() const;
  void AddSimple(UiMesh& mesh, const UiRect& r, glm::u8vec4 color);
  void AddSliced(UiMesh& mesh, const UiRect& r, glm::u8vec4 color, bool clipToFill);
  void AddRadial(UiMesh& mesh, const UiRect& r, glm::u8vec4 color);

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1.0f;
};

}  // namespace engine
