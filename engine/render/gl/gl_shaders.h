#pragma once
// GLSL ES 3.00 sources of the renderer's programs, and their compilation.
// Engine-internal: only the GL device includes this.

#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// Vertex attribute slots shared by every mesh and program.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kInstanceMatrix = 4,  // four slots, 4..7
  kInstanceColor = 8,
};

// How a program places vertices.
enum class Placement { Plain, Instanced, Billboard };

// Sources of the surface program; `lit` picks lighting.
std::string SurfaceVertexSource(Placement placement);
std::string SurfaceFragmentSource(bool lit);
// Depth only, for shadow maps; cut-out texels (alpha below uCutoff) cast nothing.
std::string ShadowFragmentSource();
std::string SkyVertexSource();
std::string SkyFragmentSource();

// Compiles and links; 0 and an error line on failure.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, const std::string& name);

}  // namespace engine::gl
