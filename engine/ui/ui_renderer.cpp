/*
 * Turns the UI into triangles and draws them over the current frame. Each Draw passes the screen
 * size to the layout, has the batcher fill one vertex list, one index list and a run of batches,
 * and only then touches OpenGL ES. The GL objects are made by the first Draw that gets that far,
 * so no context is needed before it. All functions share one State, which also keeps a GL copy of
 * each drawn UI texture, found by id and uploaded again when its version changes. Copies left idle
 * are deleted now and then, and ReleaseGl drops everything so that a later Draw can start afresh.
 */
#include "engine/ui/ui_renderer.h"

#include <GLES3/gl3.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_texture.h"

namespace engine {
namespace {

// Positions arrive in pixels with y up, as clip space has it, so no flip is needed: on a 1080 by
// 1920 screen (540, 960) becomes (0, 0). The extra values pass through to the fragment stage,
// where x picks the mode: 1 turns the colour grey, 2 draws the shine band.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vExtra;
void main() {
  vUv = aUv;
  vColor = aColor;
  vExtra = aExtra;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied, so the shine band can add light (alpha 0) while
// everything else blends normally.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vExtra;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  int mode = int(vExtra.x + 0.5);
  if (mode == 2) {
    float d = abs(vExtra.y - vExtra.z);
    float band = 1.0 - smoothstep(0.0, max(vExtra.w, 0.0001), d);
    float k = band * t.a * vColor.a;
    fragColor = vec4(vColor.rgb * k, 0.0);
    return;
  }
  vec4 c = t * vColor;
  if (mode == 1) {
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = vec3(grey * 0.85 + 0.05);
  }
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// The GL copy of one UiTexture. It is keyed by id and holds no pointer back, so it may outlast its
// source until CollectUnused removes it.
struct GlTexture {
  GLuint id = 0;
  uint64_t version = 0;
  long lastUsed = 0;
};

struct State {
  bool ready = false;
  // Set when a shader fails to compile or link and never cleared, so the error is logged once and
  // not on every frame.
  bool failed = false;
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0, white = 0;
  GLint screenLocation = -1, textureLocation = -1;
  std::map<uint64_t, GlTexture> textures;
  // Counts the draws that got past Init; texture ages are measured in it, not in time.
  long frame = 0;
  UiFrame ui;
  int drawCalls = 0, triangles = 0;
  int hookId = 0;
};

State& S() {
  static State state;
  return state;
}

// Returns 0 on failure, which GL never uses as a shader name, so Init can test the result
// directly.
GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("ui: shader failed: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool Init() {
  State& s = S();
  if (s.ready) return true;
  if (s.failed) return false;
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    s.failed = true;
    return false;
  }
  s.program = glCreateProgram();
  glAttachShader(s.program, vs);
  glAttachShader(s.program, fs);
  glLinkProgram(s.program);
  // An attached shader is only marked for deletion here; it goes when the program itself is
  // deleted, so ReleaseGl need not know of it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(s.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("ui: shader program failed to link");
    s.failed = true;
    return false;
  }
  s.screenLocation = glGetUniformLocation(s.program, "uScreen");
  s.textureLocation = glGetUniformLocation(s.program, "uTexture");

  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ibo);
  // The vertex array records the attribute pointers, each with the array buffer bound at that
  // moment, and the index buffer binding. Both buffers must therefore be bound before the pointers
  // are set, and the vertex array must stay bound until all is recorded.
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  const auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, extra)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  s.ready = true;
  return true;
}

// Returns the GL name for a texture and uploads its pixels if they are out of date. A null texture
// gives the white pixel, which leaves the vertex colour unchanged when multiplied. That path binds
// nothing, so the caller must bind the returned name itself.
GLuint Bind(UiTexture* texture) {
  State& s = S();
  if (!texture) return s.white;
  // A first use creates the entry with id 0, which makes the next lines generate a GL name.
  GlTexture& gl = s.textures[texture->Id()];
  gl.lastUsed = s.frame;
  if (!gl.id) glGenTextures(1, &gl.id);
  glBindTexture(GL_TEXTURE_2D, gl.id);
  if (gl.version != texture->Version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.version = texture->Version();
  }
  return gl.id;
}

// GL textures of UI textures not drawn for a while (likely freed) go.
void CollectUnused() {
  State& s = S();
  for (auto it = s.textures.begin(); it != s.textures.end();) {
    // Draw sweeps every 300 frames, so a texture goes after 601 to 900 idle frames. One last used
    // at frame 100 survives the sweep at 600 (500 idle) and is deleted at 900 (800 idle).
    if (s.frame - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.id);
      it = s.textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// While a hook is held, another call does nothing, and its drawableSize is dropped too; call
// Uninstall first to change it.
void UiRenderer::Install(std::function<glm::ivec2()> drawableSize) {
  if (S().hookId) return;
  S().hookId = MainLoop::AddHook(LoopPhase::Render, [size = std::move(drawableSize)] {
    glm::ivec2 pixels = size ? size() : UiSystem::ScreenSize();
    Draw(pixels.x, pixels.y);
  });
}

void UiRenderer::Uninstall() {
  if (S().hookId) MainLoop::RemoveHook(S().hookId);
  S().hookId = 0;
}

void UiRenderer::Draw(int width, int height) {
  if (width <= 0 || height <= 0) return;
  State& s = S();
  // The size must be set first, since UpdateLayout fits the canvases to it, and the batcher needs
  // the finished layout.
  UiSystem::SetScreenSize(width, height);
  UiSystem::UpdateLayout();
  UiBatcher::Build(s.ui, width, height);
  // Reset before the early returns below, so a frame that draws nothing reports 0 draw calls. The
  // triangle count comes from the index list, 6 indices giving 2, even when Init fails.
  s.drawCalls = 0;
  s.triangles = int(s.ui.indices.size() / 3);
  if (!Init()) return;
  // Counted before any Bind, which stamps textures with this number, and before the empty check,
  // so idle textures still age while no UI shows.
  ++s.frame;
  if (s.frame % 300 == 0) CollectUnused();
  if (s.ui.indices.empty()) return;

  // Depth testing and culling are put back at the end. The viewport and blend settings stay as the
  // UI sets them.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
  glViewport(0, 0, width, height);
  // With no depth test the order of the batches alone decides what lies on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are already multiplied by alpha, so the source factor is one. A shine value of 0.5
  // with alpha 0 over 0.3 gives 0.8, while an opaque pixel replaces what is below.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(s.program);
  glUniform2f(s.screenLocation, float(width), float(height));
  glUniform1i(s.textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.ui.vertices.size() * sizeof(UiVertex)), s.ui.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.ui.indices.size() * sizeof(uint32_t)), s.ui.indices.data(),
               GL_STREAM_DRAW);
  for (const UiDrawBatch& batch : s.ui.batches) {
    if (batch.indexCount == 0) continue;
    if (batch.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // The scissor box counts from the lower left, like the UI's y-up pixels. Adding 0.5 before
      // the cast rounds the size, so 99.6 becomes 100 and not 99.
      glScissor(GLint(batch.clip.x), GLint(batch.clip.y), GLsizei(batch.clip.width + 0.5f),
                GLsizei(batch.clip.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, Bind(batch.texture));
    // The offset is in bytes: a batch starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(batch.firstIndex) * sizeof(uint32_t)));
    ++s.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
}

void UiRenderer::ReleaseGl() {
  State& s = S();
  if (!s.ready) return;
  for (auto& [id, gl] : s.textures) glDeleteTextures(1, &gl.id);
  s.textures.clear();
  glDeleteTextures(1, &s.white);
  glDeleteBuffers(1, &s.vbo);
  glDeleteBuffers(1, &s.ibo);
  glDeleteVertexArrays(1, &s.vao);
  glDeleteProgram(s.program);
  // Makes the next Draw run Init again; as the texture map is empty by then, each texture gets a
  // new GL name.
  s.ready = false;
}

int UiRenderer::LastDrawCalls() { return S().drawCalls; }
int UiRenderer::LastTriangleCount() { return S().triangles; }

}  // namespace engine
