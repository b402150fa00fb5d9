#include "game/bricks/wall_backing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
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

bool WallBacking::Build(const std::shared_ptr<engine::Material>& material, const BrickField& field) {
  strips_ = 0;
  if (field.StandingCount() == 0) return false;
  const int width = field.Width(), height = field.Height();
  const float edge = field.BrickSize();
  const float depth = BackMostDepth(field) + kGapBehind * edge;
  const glm::mat4 toLocal = transform().WorldToLocalMatrix();
  const glm::vec3 origin = field.CellCenter(0, 0);
  const glm::vec3 towardsCamera = glm::normalize(glm::mat3(toLocal) * glm::vec3(0, 0, -1));

  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  // Corners in cells (cell (x, y) spans x - 0.5 .. x + 0.5); the texture
  // coordinates follow the same grid, so each cell's piece reads its own mask pixel.
  auto addStrip = [&](float left, float right, float bottom, float top) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const glm::vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (const glm::vec2& c : corners) {
      const glm::vec3 world = origin + glm::vec3(c.x * edge, c.y * edge, 0.0f);
      positions.push_back(glm::vec3(toLocal * glm::vec4(world.x, world.y, depth, 1.0f)));
      normals.push_back(towardsCamera);
      uvs.push_back({(c.x + 0.5f) / static_cast<float>(width), (c.y + 0.5f) / static_cast<float>(height)});
    }
    // Wound to face the camera, which looks along +z.
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
    ++strips_;
  };
  // A strip runs along a row while its cells stand and agree on whether the
  // cells above and below them stand: a side that faces no brick is drawn
  // inset, under its brick, and a side that meets the next strip or row
  // reaches the cell's edge, under the seam.
  auto sides = [&](int x, int y) {
    return (field.IsStanding(x, y - 1) ? 0 : 1) | (field.IsStanding(x, y + 1) ? 0 : 2);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width;) {
      if (!field.IsStanding(x, y)) {
        ++x;
        continue;
      }
      const int first = x;
      const int open = sides(x, y);
      while (x < width && field.IsStanding(x, y) && sides(x, y) == open) ++x;
      const float cx0 = static_cast<float>(first), cx1 = static_cast<float>(x - 1), cy = static_cast<float>(y);
      addStrip(cx0 - 0.5f + (field.IsStanding(first - 1, y) ? 0.0f : kEdgeInset),
               cx1 + 0.5f - (field.IsStanding(x, y) ? 0.0f : kEdgeInset), cy - 0.5f + (open & 1 ? kEdgeInset : 0.0f),
               cy + 0.5f - (open & 2 ? kEdgeInset : 0.0f));
    }

  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName(kObjectName);
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uvs));
  mesh->SetTriangles(std::move(indices));
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = engine::MeshRenderer::AddTo(&gameObject(), mesh, material);
  else {
    gameObject().GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    renderer->SetSharedMaterial(material);
  }
  // It stands behind the bricks, whose own shadow covers it.
  renderer->SetCastShadows(false);
  return true;
}

std::shared_ptr<engine::Mesh> WallBacking::BackingMesh() const {
  auto* filter = gameObject().GetComponent<engine::MeshFilter>();
  return filter ? filter->SharedMesh() : nullptr;
}

}  // namespace game
