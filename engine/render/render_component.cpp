/*
 * Tracks the enabled render components and supplies the frustum tests and instance buffer ids used
 * in rendering. OnEnable and OnDisable add and remove a component, which stores its own index so
 * removal needs no search. The registry is never freed, so components destroyed during exit can
 * still unregister.
 */
#include "engine/render/render_component.h"

#include <atomic>

#include "engine/render/instance_buffer.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

std::vector<RenderComponent*>& Registry() {
  static auto* all = new std::vector<RenderComponent*>;
  return *all;
}

uint64_t NextInstanceBufferId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

// Gribb-Hartmann: the planes are sums and differences of the matrix rows.
void ExtractFrustum(const glm::mat4& viewProjection, glm::vec4 planes[6]) {
  // glm stores columns, so the transpose makes m[i] a row.
  const glm::mat4 m = glm::transpose(viewProjection);
  const glm::vec4 raw[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (int i = 0; i < 6; ++i) {
    float len = glm::length(glm::vec3(raw[i]));
    planes[i] = len > 0 ? raw[i] / len : raw[i];
  }
}

bool BoxInFrustum(const glm::vec4 planes[6], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    glm::vec3 n(planes[i]);
    // The box's reach along the plane normal. Only boxes wholly outside one plane are rejected, so
    // some near a corner pass though unseen.
    float r = glm::dot(glm::abs(n), b.extents);
    if (glm::dot(n, b.center) + planes[i].w + r < 0) return false;
  }
  return true;
}

InstanceBuffer::InstanceBuffer() : id_(NextInstanceBufferId()) {}
InstanceBuffer::~InstanceBuffer() { Renderer::ReleaseInstances(id_); }

RenderComponent::~RenderComponent() { Unregister(); }

const std::vector<RenderComponent*>& RenderComponent::All() { return Registry(); }

void RenderComponent::OnEnable() { Register(); }
void RenderComponent::OnDisable() {
  Unregister();
  visible_ = false;
}

void RenderComponent::Register() {
  if (registryIndex_ >= 0) return;
  registryIndex_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

// Swap-and-pop keeps removal constant-time for walls of thousands of bricks.
void RenderComponent::Unregister() {
  if (registryIndex_ < 0) return;
  auto& all = Registry();
  RenderComponent* last = all.back();
  all[static_cast<size_t>(registryIndex_)] = last;
  // If this is the last entry it moves onto itself, so registryIndex_ must be reset after this
  // line.
  last->registryIndex_ = registryIndex_;
  all.pop_back();
  registryIndex_ = -1;
}

}  // namespace engine
