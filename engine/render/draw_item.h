#pragma once
// What render components hand the renderer for one camera: one entry per
// draw call. Engine-internal; game code uses the components.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"
#include "engine/render/color.h"

namespace engine {

class Mesh;
class Material;
class InstanceBuffer;

// The six inward-facing planes (normal xyz, distance w) of the volume a
// view-projection matrix sees.
void ExtractFrustum(const glm::mat4& viewProjection, glm::vec4 planes[6]);
// Whether a world box is at least partly inside the planes.
bool BoxInFrustum(const glm::vec4 planes[6], const Bounds& box);

// The camera a frame is being drawn for.
struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec4 frustum[6];  // inward-facing planes (normal xyz, distance w)
  uint32_t cullingMask = 0xffffffffu;

  // Whether a world box is at least partly inside the view.
  bool Sees(const Bounds& worldBounds) const { return BoxInFrustum(frustum, worldBounds); }
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  // When set, the mesh is drawn once per instance in one call, each copy
  // placed by model * instance matrix and tinted by the instance colour.
  const InstanceBuffer* instances = nullptr;
  // Instances are camera-facing sprites (particles): see InstanceBuffer.
  bool billboard = false;
  Bounds worldBounds;
  bool cull = true;
  // Filled by the renderer.
  bool castShadows = false;
  float distance = 0;
  int queue = 2000;
};

}  // namespace engine
