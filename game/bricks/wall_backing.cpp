#include "game/bricks/wall_backing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/bricks/brick_field.h"

namespace game {
namespace {

// The world depth (z, away from the camera) of the back-most corner of any standing brick.
float BackMostDepth(const BrickField& field) {
  float back = -std::numeric_limits<float>::max();
  field.ForEachStanding([&](int, int, const BrickCell& cell) {
    const glm::mat3 r = glm::mat3_cast(cell.rotation);
    const float halfDepth = (std::abs(r[0].z) + std::abs(r[1].z) + std::abs(r[2].z)) * std::abs(cell.scale) * 0.5f;
    back = std::max(back, cell.position.z + halfDepth);
  });
  return back;
}

}  // namespace

std::shared_ptr<engine::Material> WallBacking::DefaultMaterial() {
  auto material = std::make_shared<engine::Material>(engine::Shader::Unlit, engine::RenderMode::Cutout);
  material->SetName("Wall backing");
  material->SetColor(engine::Color(kJointShade, kJointShade, kJointShade, 1.0f));
  material->SetCutoff(0.5f);
  // Right after the cut-out queue (2450) the blocks are drawn in.
  material->SetRenderQueue(2451);
  return material;
}

void WallBacking::Build(const std::shared_ptr<engine::Material>& material, const BrickField& field) {
  field_ = &field;
  edge_ = field.BrickSize();
  origin_ = field.CellCenter(0, 0);
  depth_ = field.StandingCount() > 0 ? BackMostDepth(field) + kGapBehind * edge_ : origin_.z;
  const int height = field.Height();
  rows_.assign(static_cast<size_t>(height), {});
  changedRows_.assign(static_cast<size_t>(height), 0);
  changed_ = false;
  for (int y = 0; y < height; ++y) BuildRow(y);

  if (!mesh_) {
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->SetName(kObjectName);
  }
  UpdateMesh();
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = engine::MeshRenderer::AddTo(&gameObject(), mesh_, material);
  else renderer->SetSharedMaterial(material);
  // It stands behind the bricks, whose own shadow covers it.
  renderer->SetCastShadows(false);
}

void WallBacking::Remove(int x, int y) {
  const int height = static_cast<int>(rows_.size());
  if (x < 0 || y < 0 || y >= height) return;
  // The cells above and below learn that their side towards (x, y) is open.
  for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height - 1); ++row)
    changedRows_[static_cast<size_t>(row)] = 1;
  changed_ = true;
}

void WallBacking::LateUpdate() {
  if (!changed_) return;
  for (int y = 0; y < static_cast<int>(rows_.size()); ++y)
    if (changedRows_[static_cast<size_t>(y)]) {
      BuildRow(y);
      changedRows_[static_cast<size_t>(y)] = 0;
    }
  changed_ = false;
  UpdateMesh();
}

bool WallBacking::Standing(int x, int y) const { return field_ && field_->IsStanding(x, y); }

void WallBacking::BuildRow(int y) {
  // A strip runs along the row while its cells stand and agree on whether
  // the cells above and below them stand: a side that faces no brick stops
  // inset, under its brick; a side that meets the next strip or row reaches
  // the cell's edge, under the seam.
  auto open = [&](int x) { return (Standing(x, y - 1) ? 0 : 1) | (Standing(x, y + 1) ? 0 : 2); };
  std::vector<Strip>& strips = rows_[static_cast<size_t>(y)];
  strips.clear();
  for (int x = 0; x < field_->Width();) {
    if (!Standing(x, y)) {
      ++x;
      continue;
    }
    const int first = x;
    const int sides = open(x);
    while (Standing(x, y) && open(x) == sides) ++x;
    Strip s;
    s.left = static_cast<float>(first) - 0.5f + (Standing(first - 1, y) ? 0.0f : kEdgeInset);
    s.right = static_cast<float>(x) - 0.5f - (Standing(x, y) ? 0.0f : kEdgeInset);
    s.bottom = static_cast<float>(y) - 0.5f + (sides & 1 ? kEdgeInset : 0.0f);
    s.top = static_cast<float>(y) + 0.5f - (sides & 2 ? kEdgeInset : 0.0f);
    strips.push_back(s);
  }
}

void WallBacking::UpdateMesh() {
  size_t count = 0;
  for (const auto& row : rows_) count += row.size();
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  positions.reserve(count * 4);
  normals.reserve(count * 4);
  uvs.reserve(count * 4);
  indices.reserve(count * 6);
  const float width = static_cast<float>(field_ ? field_->Width() : 1);
  const float height = static_cast<float>(field_ ? field_->Height() : 1);
  const glm::mat4 toLocal = transform().WorldToLocalMatrix();
  const glm::vec3 towardsCamera = glm::normalize(glm::mat3(toLocal) * glm::vec3(0, 0, -1));
  for (const auto& row : rows_)
    for (const Strip& s : row) {
      const uint32_t base = static_cast<uint32_t>(positions.size());
      const glm::vec2 corners[4] = {{s.left, s.bottom}, {s.right, s.bottom}, {s.right, s.top}, {s.left, s.top}};
      for (const glm::vec2& c : corners) {
        const glm::vec3 world(origin_.x + c.x * edge_, origin_.y + c.y * edge_, depth_);
        positions.push_back(glm::vec3(toLocal * glm::vec4(world, 1.0f)));
        normals.push_back(towardsCamera);
        // The texture's grid is the cells': each cell's piece reads its own mask pixel.
        uvs.push_back({(c.x + 0.5f) / width, (c.y + 0.5f) / height});
      }
      // Wound to face the camera, which looks along +z.
      for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
    }
  mesh_->SetVertices(std::move(positions));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetUv(std::move(uvs));
  mesh_->SetTriangles(std::move(indices));
}

std::vector<WallBacking::Strip> WallBacking::Strips() const {
  std::vector<Strip> all;
  for (const auto& row : rows_) all.insert(all.end(), row.begin(), row.end());
  return all;
}

}  // namespace game
