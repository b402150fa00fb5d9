#pragma once
// How a surface is drawn: a shader, a render mode and named properties.
// Well-known properties: "_Color" (tint), "_MainTex" (texture), "_MainTex_ST"
// (texture scale xy, offset zw), "_Cutoff" (alpha below which cut-out
// surfaces are not drawn, default 0.5), "_EmissionColor" (added light, default
// black), "_Glossiness" (0 matte .. 1 shiny), "_Speed" (scrolls the texture
// along u; see ScrollingTextureUnitsPerSecond). Any other name can be stored
// and read back; shaders ignore names they do not use.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

enum class Shader {
  Lit,       // directional light, hemisphere ambient, soft specular
  Unlit,     // texture x colour, no lighting
  Particle,  // unlit, tinted by each particle's colour, soft texture
};

enum class RenderMode {
  Opaque,
  Cutout,       // opaque, but texels with alpha below "_Cutoff" are not drawn
  Transparent,  // alpha blended, drawn back to front after everything opaque
  Additive,     // added light (glows, sparks), drawn with the transparent ones
};

enum class CullMode { Back, Front, Off };

class Material {
 public:
  explicit Material(Shader shader = Shader::Lit, RenderMode mode = RenderMode::Opaque);
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  // A copy with its own identity, as a renderer's own material instance.
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Shader GetShader() const { return shader_; }
  void SetShader(Shader shader) { shader_ = shader; }
  RenderMode GetRenderMode() const { return mode_; }
  void SetRenderMode(RenderMode mode) { mode_ = mode; }
  CullMode GetCullMode() const { return cull_; }
  void SetCullMode(CullMode cull) { cull_ = cull; }
  // Draw order bucket: 2000 opaque, 2450 cut-out, 3000 transparent unless set.
  int RenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  // Whether it is drawn in the blended pass (sorted back to front).
  bool IsTransparent() const { return RenderQueue() >= 2500; }

  // Named properties. Getters return `fallback` (or the property's default) when unset.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // The well-known ones.
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  glm::vec2 MainTextureScale() const { return glm::vec2(GetVector("_MainTex_ST")); }
  void SetMainTextureScale(const glm::vec2& s);
  glm::vec2 MainTextureOffset() const;
  void SetMainTextureOffset(const glm::vec2& o);
  Color EmissionColor() const { return GetColor("_EmissionColor"); }
  void SetEmissionColor(const Color& c) { SetColor("_EmissionColor", c); }
  float Cutoff() const { return GetFloat("_Cutoff", 0.5f); }
  void SetCutoff(float alpha) { SetFloat("_Cutoff", alpha); }

  // Texture scroll per second, in texture repeats along u, for a "_Speed"
  // value: -_Speed / 8. A belt whose texture repeats once per world unit and
  // whose u grows along +x then shows surface motion of `speed` units per
  // second towards -x when "_Speed" = speed * -8.
  static float ScrollingTextureUnitsPerSecond(float speedProperty) { return -speedProperty / 8.0f; }

  uint64_t Id() const { return id_; }
  // Bumped on every property change, so the renderer can skip unchanged state.
  uint64_t Version() const { return version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  std::string name_;
  Shader shader_;
  RenderMode mode_;
  CullMode cull_ = CullMode::Back;
  int renderQueue_ = -1;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> vectors_;  // colours and vectors
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
