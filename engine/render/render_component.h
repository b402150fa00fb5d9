#pragma once
// Base of every component that draws (mesh renderers, instanced batches,
// particle systems). Enabled components on active objects are known to the
// renderer, which asks each for its draws once per camera.
// NOTE: a subclass that overrides OnEnable or OnDisable must call this
// class's version, or the renderer never learns about it.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_item.h"

namespace engine {

class RenderComponent : public Component {
 public:
  ~RenderComponent() override;

  // Whether any camera drew it in the last rendered frame.
  bool IsVisible() const { return visible_; }
  // Hidden without being disabled (keeps its callbacks running).
  bool ForceRenderingOff() const { return forceOff_; }
  void SetForceRenderingOff(bool off) { forceOff_ = off; }
  // Whether its opaque draws cast shadows (when RenderSettings has shadows on).
  bool CastShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }

  // Engine-internal: appends this component's draws for `view`.
  virtual void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) = 0;
  // Every enabled render component on an active object.
  static const std::vector<RenderComponent*>& All();
  // Called by the renderer after each frame.
  void SetVisible(bool visible) { visible_ = visible; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Register();
  void Unregister();

  int registryIndex_ = -1;
  bool visible_ = false;
  bool forceOff_ = false;
  bool castShadows_ = true;
};

}  // namespace engine
