#pragma once
// Per-instance data of an instanced draw: a matrix and a colour for each copy.
// For billboards (particles) the matrix is read differently: column 3 holds
// the world position, column 0 holds (width, height, rotation in radians, 0).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace engine {

struct InstanceData {
  glm::mat4 matrix{1.0f};
  Color color{1.0f};
};

class InstanceBuffer {
 public:
  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  std::vector<InstanceData>& Data() { return data_; }
  const std::vector<InstanceData>& Data() const { return data_; }
  int Count() const { return static_cast<int>(data_.size()); }
  // Call after changing Data() so the GPU copy is refreshed.
  void MarkModified() { ++version_; }

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<InstanceData> data_;
};

}  // namespace engine
