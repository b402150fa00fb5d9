#include "game/bricks/brick_block.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"

namespace game {
namespace {

// The unit cube without its back face (+z, turned away from the camera,
// which looks at the wall along +z), its sides lit almost as its front.
struct CubeGeometry {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<uint32_t> indices;
};

// The sides of a standing brick are seen only through the seams its tilt and
// shrink open between it and its neighbours. Lit as true sides (the bottom
// ones away from the sun) they drew the picture over with dark lines, thick
// and broken where the scene is drawn below the window's resolution; their
// normals lean this far towards the front (a side's normal plus this many
// front normals), so a seam shades nearly as its brick does.
constexpr float kSideToFront = 3.0f;

const CubeGeometry& FrontCube() {
  static const CubeGeometry cube = [] {
    CubeGeometry g;
    auto mesh = engine::MeshBuilder::Cube(1.0f);
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& idx = mesh->Indices();
    std::vector<int> remap(v.size(), -1);
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      glm::vec3 faceNormal = n[idx[t]];
      if (faceNormal.z > 0.5f) continue;
      for (size_t k = 0; k < 3; ++k) {
        uint32_t i = idx[t + k];
        if (remap[i] < 0) {
          remap[i] = static_cast<int>(g.positions.size());
          g.positions.push_back(v[i]);
          glm::vec3 normal = n[i];
          if (normal.z > -0.5f) normal = glm::normalize(normal + glm::vec3(0, 0, -kSideToFront));
          g.normals.push_back(normal);
        }
        g.indices.push_back(static_cast<uint32_t>(remap[i]));
      }
    }
    return g;
  }();
  return cube;
}

}  // namespace

engine::GameObject* BrickBlock::CombineMeshes(const std::shared_ptr<engine::Material>& material,
                                              const BrickField& field, const std::vector<glm::ivec2>& cells) {
  if (combined_) {
    engine::GameObject::Destroy(combined_);
    combined_ = nullptr;
  }
  brickCount_ = 0;
  const CubeGeometry& cube = FrontCube();
  for (const glm::ivec2& c : cells) brickCount_ += field.IsStanding(c.x, c.y);
  if (brickCount_ == 0) return nullptr;

  const size_t corners = cube.positions.size();
  const size_t vertexCount = corners * static_cast<size_t>(brickCount_);
  std::vector<glm::vec3> positions(vertexCount), normals(vertexCount);
  std::vector<glm::vec2> uvs(vertexCount);
  std::vector<uint32_t> indices(cube.indices.size() * static_cast<size_t>(brickCount_));
  const glm::mat4 toBlock = transform().WorldToLocalMatrix();
  const glm::mat3 toBlockTurn(toBlock);
  size_t v = 0, k = 0;
  for (const glm::ivec2& c : cells) {
    const BrickCell* brick = field.At(c.x, c.y);
    if (!brick) continue;
    // The brick's cube in block space: turned and scaled, then placed.
    const glm::mat3 r = toBlockTurn * (glm::mat3_cast(brick->rotation) * brick->scale);
    const glm::vec3 at = glm::vec3(toBlock * glm::vec4(brick->position, 1.0f));
    const glm::vec2 uv = BrickScript::TexCoordOf(c.x, c.y, field.Width(), field.Height());
    const uint32_t base = static_cast<uint32_t>(v);
    // A face's corners share its normal: turn it once per face, not per corner.
    glm::vec3 lastNormal(0.0f), turned(0.0f);
    for (size_t i = 0; i < corners; ++i, ++v) {
      positions[v] = r * cube.positions[i] + at;
      if (i == 0 || cube.normals[i] != lastNormal) {
        lastNormal = cube.normals[i];
        turned = glm::normalize(r * lastNormal);
      }
      normals[v] = turned;
      uvs[v] = uv;
    }
    for (uint32_t index : cube.indices) indices[k++] = base + index;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName(CombinedName(gameObject().Name()));
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uvs));
  mesh->SetTriangles(std::move(indices));

  combined_ = engine::GameObject::Create(CombinedName(gameObject().Name()), &transform());
  engine::MeshRenderer::AddTo(combined_, std::move(mesh), material);
  return combined_;
}

std::shared_ptr<engine::Mesh> BrickBlock::CombinedMesh() const {
  // Null before the first build and after one that found no bricks.
  if (!combined_) return nullptr;
  auto* filter = combined_->GetComponent<engine::MeshFilter>();
  return filter ? filter->SharedMesh() : nullptr;
}

}  // namespace game
