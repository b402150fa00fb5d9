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

bool CameraView::Sees(const Bounds& b) const {
  for (const glm::vec4& plane : frustum) {
    glm::vec3 n(plane);
    float r = glm::dot(glm::abs(n), b.extents);
    if (glm::dot(n, b.center) + plane.w + r < 0) return false;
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
  last->registryIndex_ = registryIndex_;
  all.pop_back();
  registryIndex_ = -1;
}

}  // namespace engine
