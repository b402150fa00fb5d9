/*
 * Builds a graphic's mesh from its subclass's vertices, then lets each enabled effect rework the
 * result so far.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { rect_ = RectTransform::Of(gameObject()); }

// Looks up again while rect_ is null, so calls before Awake work too.
RectTransform* Graphic::Rect() {
  if (!rect_) rect_ = RectTransform::Of(gameObject());
  return rect_;
}

void Graphic::BuildMesh(UiMesh& mesh) {
  mesh.Clear();
  PopulateMesh(mesh);
  for (auto& c : gameObject().Components())
    if (auto* effect = dynamic_cast<MeshEffect*>(c.get()); effect && effect->isActiveAndEnabled())
      effect->ModifyMesh(mesh, *this);
}

}  // namespace engine
