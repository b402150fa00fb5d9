/*
 * Assembles GLSL ES 3.00 source text for surfaces, a shadow pass and a sky background, and turns a
 * vertex and fragment pair into a linked GL program. The source functions only build strings;
 * BuildProgram is where GL is called, so it needs a current context. Surface variants come from
 * one shared body per stage, switched by #define lines placed in front of it. The stages meet
 * through matching names such as vUv and vColor, so renaming one means changing both sides. A
 * compile or link failure is logged and comes back as program 0.
 */
#include "engine/render/gl/gl_shaders.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Holds no #version line, because that must come first and the defines have to follow it. The mat4
// iMatrix takes up attribute locations 4 to 7, which is why iColor sits at 8. Billboards ignore
// uModel and aNormal: they are spanned by the camera's right and up vectors and their normal
// points back at the camera. Instanced normals come from the combined model matrix, so
// uNormalMatrix matters only to the plain variant.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#if defined(INSTANCED) || defined(BILLBOARD)
layout(location = 4) in mat4 iMatrix;
layout(location = 8) in vec4 iColor;
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTexST;
uniform float uScroll;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 color = aColor;
#if defined(BILLBOARD)
  // Column 3: centre; column 0: width, height, rotation (radians).
  vec3 center = iMatrix[3].xyz;
  float c = cos(iMatrix[0].z), s = sin(iMatrix[0].z);
  vec2 corner = vec2(aPosition.x * c - aPosition.y * s, aPosition.x * s + aPosition.y * c) * iMatrix[0].xy;
  vec3 world = center + uCameraRight * corner.x + uCameraUp * corner.y;
  vNormal = -uCameraForward;
  color *= iColor;
#elif defined(INSTANCED)
  mat4 model = uModel * iMatrix;
  vec3 world = (model * vec4(aPosition, 1.0)).xyz;
  vNormal = mat3(model) * aNormal;
  color *= iColor;
#else
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vNormal = uNormalMatrix * aNormal;
#endif
  vWorldPosition = world;
  vUv = aUv * uTexST.xy + uTexST.zw + vec2(uScroll, 0.0);
  vColor = color;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Points outside the shadow map count as lit. With uShadowStrength 0.6 and two of four taps lit,
// visibility is mix(0.4, 1.0, 0.5) = 0.7. The depth bias grows from 0.0008 facing the sun to
// 0.0028 edge-on, where self-shadowing is worst. Shoulder maps 1.0 to 0.8 + 0.2 / 1.5, about 0.93;
// emission is added afterwards and so is not compressed. Fog comes last and covers emission too:
// with range 10 to 50, a point 20 away gets a quarter fog.
const char* kFragmentBody = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uCutoff;
uniform vec3 uEmission;
uniform float uGloss;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end; end <= start means no fog
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowStrength;  // 0: no shadow map this pass
uniform float uShadowNormalOffset;
out vec4 outColor;

// How much sunlight reaches this point: 1 lit, 0 in full shadow. Four
// filtered taps soften the edge over about two texels.
float SunVisibility(vec3 n, float ndl) {
  if (uShadowStrength <= 0.0) return 1.0;
  vec4 p = uShadowMatrix * vec4(vWorldPosition + n * uShadowNormalOffset, 1.0);
  vec3 c = p.xyz / p.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float bias = 0.0008 + 0.002 * (1.0 - clamp(ndl, 0.0, 1.0));
  float lit = 0.0;
  lit += texture(uShadowMap, vec3(c.xy + vec2(-0.6, -0.6) * texel, c.z - bias));
  lit += texture(uShadowMap, vec3(c.xy + vec2(0.6, -0.6) * texel, c.z - bias));
  lit += texture(uShadowMap, vec3(c.xy + vec2(-0.6, 0.6) * texel, c.z - bias));
  lit += texture(uShadowMap, vec3(c.xy + vec2(0.6, 0.6) * texel, c.z - bias));
  return mix(1.0 - uShadowStrength, 1.0, lit * 0.25);
}

// Soft shoulder above 0.8 so bright lit faces keep their hue instead of clipping.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, 0.8) + over / (1.0 + over * 2.5);
}

void main() {
  vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
  if (albedo.a < uCutoff) discard;
#if defined(LIT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uSunDirection;
  float ndl = dot(n, l);
  // Slightly wrapped diffuse: faces turned just past the light stay readable.
  float sun = SunVisibility(n, ndl);
  float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0) * sun;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 v = normalize(uCameraPosition - vWorldPosition);
  vec3 h = normalize(l + v);
  float shininess = mix(12.0, 96.0, uGloss);
  float spec = pow(max(dot(n, h), 0.0), shininess) * uGloss * step(0.0, ndl) * sun;
  float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.18;
  vec3 color = albedo.rgb * (ambient + uSunColor * diffuse) + uSunColor * spec * 0.5 + ambient * rim;
  color = Shoulder(color) + uEmission;
#else
  vec3 color = albedo.rgb + uEmission;
#endif
  if (uFogRange.y > uFogRange.x) {
    float f = clamp((length(vWorldPosition - uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  outColor = vec4(color, albedo.a);
}
)";

// Returns a shader object the caller must delete, or 0 once the failure is logged and the object
// released.
GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length may be 0, so at least one zeroed char is kept and log.data() is still a
    // terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error("render: shader " + name + " does not compile: " + std::string(log.data()));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The defines must land between #version and the body; with neither one set, the body takes its
// plain uModel path.
std::string SurfaceVertexSource(Placement placement) {
  std::string defines = "#version 300 es\n";
  if (placement == Placement::Instanced) defines += "#define INSTANCED\n";
  if (placement == Placement::Billboard) defines += "#define BILLBOARD\n";
  return defines + kVertexBody;
}

// Both variants read the same inputs, so either one links with any placement. Without LIT, the
// sun, ambient and shadow uniforms have no effect.
std::string SurfaceFragmentSource(bool lit) {
  return std::string("#version 300 es\n") + (lit ? "#define LIT\n" : "") + kFragmentBody;
}

// Writes no colour, so only depth results from it. A negative uCutoff skips the texture test;
// otherwise alpha is the same product as in the surface shader, so cut-out holes match in the
// shadow.
std::string ShadowFragmentSource() {
  return R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uCutoff;
void main() {
  if (uCutoff >= 0.0 && texture(uMainTex, vUv).a * uColor.a * vColor.a < uCutoff) discard;
}
)";
}

std::string SkyVertexSource() {
  return R"(#version 300 es
out vec2 vNdc;
void main() {
  // One triangle covering the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// Unprojects the pixel onto the far plane and subtracts the camera position to get a view
// direction. Both powers are below 1, so colour changes fastest near the horizon: at y = 0.25 the
// blend towards uTop is already about 0.47.
std::string SkyFragmentSource() {
  return R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float y = dir.y;
  vec3 color = y > 0.0 ? mix(uHorizon, uTop, pow(y, 0.55)) : mix(uHorizon, uBottom, pow(-y, 0.4));
  // A little noise hides the banding of a slow gradient in 8 bits.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  color += (noise - 0.5) / 255.0;
  outColor = vec4(color, 1.0);
}
)";
}

// The caller owns the returned program. A vertex failure returns before the fragment stage is
// compiled, so only the first broken stage is logged.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, const std::string& name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name + " (vertex)");
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name + " (fragment)");
  if (!fs) {
    // The vertex shader is not attached to anything yet, so it would leak without this.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program,
  // which also covers the link failure path below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    Log::Error("render: program " + name + " does not link: " + std::string(log.data()));
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::gl
