#pragma once
// The look a graphic is drawn with. The default material draws the sprite as
// it is; Grey desaturates and dims it (inert buttons, locked items).

#include <memory>

#include "engine/ui/ui_mesh.h"

namespace engine {

class UiMaterial {
 public:
  explicit UiMaterial(UiShade shade) : shade_(shade) {}
  UiShade Shade() const { return shade_; }

  // The shared greyscale material.
  static const std::shared_ptr<UiMaterial>& Grey();

 private:
  UiShade shade_;
};

inline const std::shared_ptr<UiMaterial>& UiMaterial::Grey() {
  static const auto grey = std::make_shared<UiMaterial>(UiShade::Grey);
  return grey;
}

}  // namespace engine
