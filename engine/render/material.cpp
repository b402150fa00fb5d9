/*
 * Stores a material's draw state and its named floats, vectors and textures. Property setters
 * insert or overwrite in one map per kind and raise the version, while getters fall back to a
 * default without storing it. Colours live in the vector map. Texture scale and offset share one
 * vector, so their setters read it, replace one half and write it back.
 */
#include "engine/render/material.h"

#include <atomic>

namespace engine {
namespace {

// The counter is atomic, so materials created on different threads still get distinct ids.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// An unset texture scale has to read as 1, since 0 would collapse the coordinates to a single
// point.
glm::vec4 DefaultVector(std::string_view name) {
  if (name == "_Color") return Colors::White;
  if (name == "_MainTex_ST") return {1, 1, 0, 0};
  if (name == "_EmissionColor") return {0, 0, 0, 0};
  return glm::vec4(0.0f);
}

}  // namespace

Material::Material(Shader shader, RenderMode mode) : id_(NextId()), shader_(shader), mode_(mode) {}

// The copy takes a new id and starts again at version 1. Textures are shared with the source, not
// duplicated.
Material::Material(const Material& other)
    : id_(NextId()),
      name_(other.name_),
      shader_(other.shader_),
      mode_(other.mode_),
      cull_(other.cull_),
      renderQueue_(other.renderQueue_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      textures_(other.textures_) {}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

int Material::RenderQueue() const {
  // A queue of 0 or more overrides the mode, and IsTransparent follows it: an Opaque material set
  // to 3000 counts as transparent. A negative queue restores the mode's default.
  if (renderQueue_ >= 0) return renderQueue_;
  switch (mode_) {
    case RenderMode::Opaque: return 2000;
    case RenderMode::Cutout: return 2450;
    case RenderMode::Transparent:
    case RenderMode::Additive: return 3000;
  }
  return 2000;
}

void Material::SetFloat(std::string_view name, float value) {
  // The map's transparent comparator allows a lookup by string_view, so a string is built only
  // when the name is new.
  auto it = floats_.find(name);
  if (it == floats_.end()) floats_.emplace(std::string(name), value);
  else it->second = value;
  ++version_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
  auto it = vectors_.find(name);
  if (it == vectors_.end()) vectors_.emplace(std::string(name), value);
  else it->second = value;
  ++version_;
}

glm::vec4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? DefaultVector(name) : it->second;
}

void Material::SetColor(std::string_view name, const Color& value) { SetVector(name, value); }
Color Material::GetColor(std::string_view name) const { return GetVector(name); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  auto it = textures_.find(name);
  if (it == textures_.end()) textures_.emplace(std::string(name), std::move(texture));
  else it->second = std::move(texture);
  ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

// A name whose texture was set to null still counts as present.
bool Material::HasProperty(std::string_view name) const {
  return floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

void Material::SetMainTextureScale(const glm::vec2& s) {
  glm::vec4 st = GetVector("_MainTex_ST");
  // With nothing set before, a scale of (2, 3) stores (2, 3, 0, 0), leaving the offset alone.
  SetVector("_MainTex_ST", {s.x, s.y, st.z, st.w});
}

glm::vec2 Material::MainTextureOffset() const {
  glm::vec4 st = GetVector("_MainTex_ST");
  return {st.z, st.w};
}

void Material::SetMainTextureOffset(const glm::vec2& o) {
  glm::vec4 st = GetVector("_MainTex_ST");
  SetVector("_MainTex_ST", {st.x, st.y, o.x, o.y});
}

}  // namespace engine
