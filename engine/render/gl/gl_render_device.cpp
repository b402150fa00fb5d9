// The OpenGL ES 3 back-end of the renderer. Frames are drawn into an
// off-screen multisampled framebuffer, resolved into a plain one (which
// stays readable for screenshots after the swap) and copied to the window.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// The side bars of a window wider than the game's view.
constexpr Color32 kBarColor{14, 16, 26, 255};

using gl::Placement;

// GPU copy of one mesh, filed under the mesh's id. The version is the Mesh::Version() of the last
// upload; when the two differ, EnsureMesh fills the same buffers again instead of making new ones.
struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
};

// GPU copy of one texture. Pixels and sampling settings carry separate version numbers, so a
// change of filter or wrap mode does not send the pixels again. The stored size tells
// EnsureTexture whether the existing storage can be updated in place.
struct GlTexture {
  GLuint name = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  uint64_t settings = 0;
};

struct GlInstances {
  GLuint vbo = 0;
  uint64_t version = 0;
};

// A linked shader program with its uniform locations and a record of what was last sent to it.
// Uniform values live in the GL program object, so they survive a switch to another program and
// back; the stamps below let a draw skip values the program already holds.
struct Program {
  GLuint id = 0;
  bool failed = false;
  // Compared with cameraStamp_ for surface programs and with shadowStamp_ for shadow programs. The
  // two kinds live in separate maps, so the counters never mix.
  uint64_t cameraStamp = 0;
  uint64_t materialKey = 0;  // material id the uniforms were last set for
  uint64_t materialVersion = 0;
  uint64_t materialFrame = 0;
  // The locations hold no value until Link fills them, and Link returns before that when the build
  // fails. Check id before using any of them.
  GLint model, normalMatrix, viewProjection, texST, scroll, cameraRight, cameraUp, cameraForward;
  GLint mainTex, color, cutoff, emission, gloss, sunDirection, sunColor, ambientSky, ambientGround, cameraPosition,
      fogColor, fogRange;
  GLint shadowMap, shadowMatrix, shadowStrength, shadowNormalOffset;
};

// One interleaved vertex as it lies in the vertex buffer: 12 bytes of position, 12 of normal, 8 of
// uv and 4 of colour make 36. The attribute offsets in EnsureMesh are taken from this struct, so
// the two change together.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
static_assert(sizeof(Vertex) == 36, "vertex layout is packed");

GLint ToGlWrap(WrapMode mode) { return mode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT; }

// Draws a frame in a fixed order: BeginFrame sizes and clears the targets, the shadow calls fill
// the depth map, BeginCamera and Draw render the scene, BeginOverlays switches to the UI, and
// EndFrame copies the result to the window. Shadows come after BeginFrame because EndShadows
// returns to the scene target, and before the cameras because Draw reads the shadow pass. GL
// objects are made on first use and kept by resource id.
class GlRenderDevice : public RenderDevice {
 public:
  explicit GlRenderDevice(int samples) : requestedSamples_(samples) {}
  ~GlRenderDevice() override;

  bool Start();
  bool HasGpu() const override { return true; }
  void BeginFrame(int width, int height, const FrameLighting& lighting) override;
  void BeginShadows(const ShadowPass& pass) override;
  void DrawShadowCaster(const DrawItem& item) override;
  void EndShadows() override;
  void BeginCamera(const CameraView& view, const CameraPass& pass) override;
  void Draw(const DrawItem& item) override;
  void BeginOverlays(int width, int height) override;
  void DrawNow(const DrawItem& item, const glm::mat4& viewProjection) override;
  void SetClip(int x, int y, int width, int height) override;
  void EndFrame() override;
  std::optional<Image> ReadFrame() override;
  void Finish() override { glFinish(); }
  void SetQuality(int msaaSamples, float renderScale) override;
  void UploadMesh(const Mesh& mesh) override { EnsureMesh(mesh); }
  void ReleaseMesh(uint64_t id) override;
  void ReleaseTexture(uint64_t id) override;
  void ReleaseInstances(uint64_t id) override;
  uint32_t TextureHandle(const Texture& texture) override;
  // Reading the counts also resets them, so each call reports the uploads since the previous one.
  void TakeUploadCounts(int& meshes, int& textures) override {
    meshes = meshUploads_;
    textures = textureUploads_;
    meshUploads_ = textureUploads_ = 0;
  }

 private:
  Program& ProgramFor(bool lit, Placement placement);
  Program& ShadowProgramFor(Placement placement);
  Program Link(const std::string& vertex, const std::string& fragment, const std::string& name);
  void SetMaterialUniforms(Program& p, const Material& material);
  // Binds the mesh (and instance data) and issues the draw call.
  void Issue(const Mesh& mesh, int subMesh, const InstanceBuffer* instances);
  void EnsureShadowMap(int resolution);
  GlMesh& EnsureMesh(const Mesh& mesh);
  GLuint EnsureTexture(Texture& texture);
  void EnsureTargets(int width, int height);
  void DestroyTargets();
  // Where the 3D scene draws: multisampled, scaled or straight into the frame.
  GLuint SceneTarget() const { return msaaFbo_ ? msaaFbo_ : sceneFbo_ ? sceneFbo_ : frameFbo_; }
  bool Scaled() const { return sceneFbo_ != 0; }
  // A pixel rectangle of the frame in the scene's pixels.
  int ToScene(int v) const { return static_cast<int>(std::lround(static_cast<float>(v) * renderScale_)); }
  void SetRenderState(const Material& material, bool mirrored);
  float ScrollFor(const Material& material);

  int requestedSamples_;
  // The sample count in force, which can be lower than the one requested: it is capped by the
  // driver's limit and drops to 0 when the multisampled target cannot be made. 0 means no
  // multisampling; 1 is never stored.
  int samples_ = 0;
  int width_ = 0, height_ = 0;            // the frame (overlays, screenshots)
  int sceneWidth_ = 0, sceneHeight_ = 0;  // the 3D scene: the frame times the render scale
  float renderScale_ = 1.0f;
  int maxSamples_ = 0;
  bool targetsStale_ = false;  // quality changed: the targets are rebuilt at the next frame
  // Scaled scenes draw here first and are stretched into the frame.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  // The finished picture at full size. It has a depth buffer of its own because the scene is drawn
  // straight into it when there is neither scaling nor multisampling.
  GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
  GLuint skyProgram_ = 0, skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowResolution_ = 0;
  ShadowPass shadowPass_;
  bool shadowActive_ = false;  // the current camera samples the shadow map
  uint64_t shadowStamp_ = 0;
  GLint skyInverse_ = -1, skyCamera_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyBottom_ = -1;
  // Set by EndFrame and cleared when the targets are rebuilt, so ReadFrame does not return the
  // undefined contents of new storage.
  bool frameDrawn_ = false;

  // References handed out by ProgramFor stay valid while other variants are added, because
  // std::map does not move its elements.
  std::map<std::pair<bool, Placement>, Program> programs_;
  std::map<Placement, Program> shadowPrograms_;
  std::unordered_map<uint64_t, GlMesh> meshes_;
  std::unordered_map<uint64_t, GlTexture> textures_;
  std::unordered_map<uint64_t, GlInstances> instances_;
  struct Scroll {
    float phase = 0;
    uint64_t frame = 0;
  };
  std::unordered_map<uint64_t, Scroll> scrolls_;
  std::shared_ptr<Mesh> billboardQuad_;

  FrameLighting lighting_;
  CameraView view_;
  // Goes up whenever the view changes. A program with an older stamp gets the camera, light, fog
  // and shadow uniforms again at its next draw.
  uint64_t cameraStamp_ = 0;
  // Counts BeginFrame calls. It limits scrolling to one step per frame and makes material uniforms
  // go out again in each new frame.
  uint64_t frame_ = 0;
  int meshUploads_ = 0, textureUploads_ = 0;

  // Cached fixed-function state, to skip redundant calls.
  int blend_ = -1, depthWrite_ = -1, cull_ = -1;
};

// The GL context must still be current here, since these calls act on whichever context is.
// Programs that failed to build have id 0 and are skipped.
GlRenderDevice::~GlRenderDevice() {
  for (auto& [key, p] : programs_)
    if (p.id) glDeleteProgram(p.id);
  for (auto& [key, p] : shadowPrograms_)
    if (p.id) glDeleteProgram(p.id);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  for (auto& [id, i] : instances_) glDeleteBuffers(1, &i.vbo);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  DestroyTargets();
}

bool GlRenderDevice::Start() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null when no context is current, so this test comes before the other GL
  // calls.
  if (!version) {
    Log::Error("render: no current OpenGL context");
    return false;
  }
  // Starts at 0 because a context too old to know this query leaves the variable untouched, and
  // then fails the test below as well.
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    Log::Error(std::string("render: OpenGL ES 3.0 is needed, the context offers ") + version);
    return false;
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  maxSamples_ = std::max(0, static_cast<int>(maxSamples));
  // A request for 8 on a driver that allows 4 gives 4. A single sample smooths nothing, so 1
  // becomes 0 and no multisampled target is made.
  samples_ = std::clamp(requestedSamples_, 0, maxSamples_);
  if (samples_ == 1) samples_ = 0;
  skyProgram_ = gl::BuildProgram(gl::SkyVertexSource(), gl::SkyFragmentSource(), "sky");
  if (!skyProgram_) return false;
  skyInverse_ = glGetUniformLocation(skyProgram_, "uInverseViewProjection");
  skyCamera_ = glGetUniformLocation(skyProgram_, "uCameraPosition");
  skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
  skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  skyBottom_ = glGetUniformLocation(skyProgram_, "uBottom");
  // Stays empty: the sky is drawn without vertex attributes, so its vertex shader has only the
  // vertex index to work from. Binding it also keeps the sky draw away from the vertex array of
  // the last mesh.
  glGenVertexArrays(1, &skyVao_);
  // A shadow map always exists, so the shadow sampler never reads an empty unit.
  EnsureShadowMap(16);
  // Builds the plain lit program now, so a driver that cannot compile the surface shaders fails at
  // start-up. The other variants are built at their first draw.
  if (!ProgramFor(true, Placement::Plain).id) return false;
  billboardQuad_ = MeshBuilder::Quad(1, 1);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front
  Log::Debug(std::string("render: ") + version + " on " + (renderer ? renderer : "unknown") + ", " +
             std::to_string(samples_) + "x multisampling");
  return true;
}

// Serves surface and shadow programs alike. A uniform the shader does not use gets location -1,
// and GL ignores values sent there, so the draw code need not know which uniforms a variant has.
Program GlRenderDevice::Link(const std::string& vertex, const std::string& fragment, const std::string& name) {
  Program p;
  p.id = gl::BuildProgram(vertex, fragment, name);
  if (!p.id) {
    p.failed = true;
    return p;
  }
  auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = u("uModel");
  p.normalMatrix = u("uNormalMatrix");
  p.viewProjection = u("uViewProjection");
  p.texST = u("uTexST");
  p.scroll = u("uScroll");
  p.cameraRight = u("uCameraRight");
  p.cameraUp = u("uCameraUp");
  p.cameraForward = u("uCameraForward");
  p.mainTex = u("uMainTex");
  p.color = u("uColor");
  p.cutoff = u("uCutoff");
  p.emission = u("uEmission");
  p.gloss = u("uGloss");
  p.sunDirection = u("uSunDirection");
  p.sunColor = u("uSunColor");
  p.ambientSky = u("uAmbientSky");
  p.ambientGround = u("uAmbientGround");
  p.cameraPosition = u("uCameraPosition");
  p.fogColor = u("uFogColor");
  p.fogRange = u("uFogRange");
  p.shadowMap = u("uShadowMap");
  p.shadowMatrix = u("uShadowMatrix");
  p.shadowStrength = u("uShadowStrength");
  p.shadowNormalOffset = u("uShadowNormalOffset");
  // Sampler units are part of the program's state, so setting them once is enough: the main
  // texture on unit 0, the shadow map on unit 1. glUniform acts on the program in use, hence the
  // bind; the draw methods bind their own program afterwards.
  glUseProgram(p.id);
  glUniform1i(p.mainTex, 0);
  if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 1);
  return p;
}

Program& GlRenderDevice::ProgramFor(bool lit, Placement placement) {
  Program& p = programs_[{lit, placement}];
  // A failed build is remembered, so a broken shader is compiled and reported once and not again
  // at each draw. Callers get the entry with id 0 and skip the draw.
  if (p.id || p.failed) return p;
  std::string name = std::string(lit ? "lit" : "unlit") +
                     (placement == Placement::Instanced ? "/instanced" : placement == Placement::Billboard ? "/billboard" : "");
  p = Link(gl::SurfaceVertexSource(placement), gl::SurfaceFragmentSource(lit), name);
  return p;
}

Program& GlRenderDevice::ShadowProgramFor(Placement placement) {
  Program& p = shadowPrograms_[placement];
  if (p.id || p.failed) return p;
  p = Link(gl::SurfaceVertexSource(placement), gl::ShadowFragmentSource(),
           placement == Placement::Instanced ? "shadow/instanced" : "shadow");
  return p;
}

// Makes the depth texture and its framebuffer, or gives the same texture new storage when the
// resolution changes. It ends with unit 0 active and framebuffer 0 bound, so callers bind their
// own target afterwards.
void GlRenderDevice::EnsureShadowMap(int resolution) {
  if (shadowTexture_ && resolution == shadowResolution_) return;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With compare mode on, a lookup returns the result of comparing a reference depth with the
  // stored one, not the depth itself. Linear filtering then blends neighbouring results and
  // softens shadow edges. GL also allows linear filtering of a depth texture only in this mode.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has depth and no colour, so colour output and reading are switched off. GL
  // keeps this setting in the framebuffer object, so it holds whenever shadowFbo_ is bound again.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Warning("render: the shadow map framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowResolution_ = resolution;
}

void GlRenderDevice::BeginShadows(const ShadowPass& pass) {
  // Comes before the bind below, because a change of resolution leaves framebuffer 0 bound.
  EnsureShadowMap(pass.resolution);
  shadowPass_ = pass;
  ++shadowStamp_;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowResolution_, shadowResolution_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast, so thin or open meshes leave no light leaks; the
  // offset keeps lit faces from shading themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // The GL calls above bypass SetRenderState, so its cache is brought in line by hand. With stale
  // values it would skip a call that the next material needs.
  blend_ = 0;
  depthWrite_ = 1;
  cull_ = 0;
}

void GlRenderDevice::DrawShadowCaster(const DrawItem& item) {
  if (!item.mesh || item.mesh->SubMeshCount() == 0) return;
  const Placement placement = item.instances ? Placement::Instanced : Placement::Plain;
  Program& p = ShadowProgramFor(placement);
  if (!p.id) return;
  glUseProgram(p.id);
  // The light's matrix goes to each shadow program once per pass. shadowStamp_ is raised before
  // the first caster is drawn, so it is at least 1 and a new program's 0 never matches.
  if (p.cameraStamp != shadowStamp_) {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(shadowPass_.lightViewProjection));
    p.cameraStamp = shadowStamp_;
  }
  const Material& material = *item.material;
  if (p.materialKey != material.Id() || p.materialVersion != material.Version() || p.materialFrame != frame_) {
    glUniform4fv(p.color, 1, glm::value_ptr(material.GetColor()));
    glUniform4fv(p.texST, 1, glm::value_ptr(material.GetVector("_MainTex_ST")));
    glUniform1f(p.scroll, ScrollFor(material));
    glUniform1f(p.cutoff, material.GetRenderMode() == RenderMode::Cutout ? material.Cutoff() : -1.0f);
    p.materialKey = material.Id();
    p.materialVersion = material.Version();
    p.materialFrame = frame_;
  }
  // Holes in cutout materials must let light through, so these need their texture. The other modes
  // get a cutoff of -1 above, which no alpha lies below, and skip the bind.
  if (material.GetRenderMode() == RenderMode::Cutout) {
    std::shared_ptr<Texture> texture = material.MainTexture();
    EnsureTexture(texture ? *texture : *Texture::White());
  }
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
  Issue(*item.mesh, item.subMesh, item.instances);
}

// Returns to the scene's target and viewport. Resetting the cull cache makes the next material set
// culling afresh, since the shadow pass had it off.
void GlRenderDevice::EndShadows() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
  glViewport(0, 0, sceneWidth_, sceneHeight_);
  cull_ = -1;
}

// Returns the GPU copy of a mesh, uploading it when it is new or its version has moved on. An
// upload leaves no vertex array bound, so the caller binds the returned one before drawing.
GlMesh& GlRenderDevice::EnsureMesh(const Mesh& mesh) {
  GlMesh& gm = meshes_[mesh.Id()];
  if (gm.vao && gm.version == mesh.Version()) return gm;
  if (!gm.vao) {
    glGenVertexArrays(1, &gm.vao);
    glGenBuffers(1, &gm.vbo);
    glGenBuffers(1, &gm.ibo);
  }
  const auto& positions = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.Uv();
  const auto& colors = mesh.Colors();
  std::vector<Vertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    Vertex& v = vertices[i];
    // Attribute arrays may be shorter than the positions or empty. Vertices without a value get an
    // upward normal, uv (0, 0) and white, which leaves the material's colour unchanged when the
    // two are multiplied.
    glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
    glm::vec2 uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
    Color32 c = i < colors.size() ? ToColor32(colors[i]) : Color32{255, 255, 255, 255};
    v = {{positions[i].x, positions[i].y, positions[i].z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  // Bound before the buffers because the vertex array records the index buffer binding, and each
  // attribute pointer records the vertex buffer bound at that moment. Issue can then restore the
  // whole layout with one bind.
  glBindVertexArray(gm.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(gl::kPosition);
  glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(gl::kNormal);
  glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(gl::kUv);
  glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(gl::kColor);
  // GL_TRUE maps the bytes to 0..1, so the shader reads 255 as 1.0.
  glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  gm.version = mesh.Version();
  ++meshUploads_;
  return gm;
}

// Leaves the texture bound to unit 0 and brings its pixels and settings up to date first. Draw
// methods rely on the bind as much as on the upload, so it happens even when nothing has changed.
GLuint GlRenderDevice::EnsureTexture(Texture& texture) {
  GlTexture& gt = textures_[texture.Id()];
  const bool fresh = gt.name == 0;
  if (fresh) glGenTextures(1, &gt.name);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gt.name);
  const bool mipmapped = texture.GetFilterMode() == FilterMode::Trilinear;
  bool pixelsChanged = false;
  if (fresh || gt.version != texture.Version()) {
    Texture::Region region = texture.TakeUploadRegion();
    const Image& image = texture.GetImage();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // New storage is needed when the size differs; otherwise the old storage is kept and at most
    // the changed rectangle is sent.
    if (fresh || gt.width != image.width || gt.height != image.height) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.pixels.data());
      gt.width = image.width;
      gt.height = image.height;
    } else if (!region.Empty()) {
      // Only the changed rectangle: a broken brick re-uploads one pixel.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
      // The data pointer stays at the start of the image and GL finds the rectangle itself. For x0
      // 5, y0 3, x1 6, y1 4 in an image 64 wide, it skips 3 rows of 64 pixels and then 5 pixels,
      // and reads a single one. The settings are global, so they go back to 0 for later uploads.
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, region.x0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, region.y0);
      glTexSubImage2D(GL_TEXTURE_2D, 0, region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0, GL_RGBA,
                      GL_UNSIGNED_BYTE, image.pixels.data());
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    gt.version = texture.Version();
    pixelsChanged = true;
    ++textureUploads_;
  }
  if (fresh || gt.settings != texture.SettingsVersion()) {
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (texture.GetFilterMode() == FilterMode::Point) minFilter = magFilter = GL_NEAREST;
    if (mipmapped) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGlWrap(texture.GetWrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGlWrap(texture.GetWrapMode()));
    gt.settings = texture.SettingsVersion();
    // A switch to trilinear filtering needs mipmaps even though the pixels are the same. Without
    // the full chain GL treats the texture as incomplete and does not sample its image.
    pixelsChanged = true;
  }
  if (pixelsChanged && mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  return gt.name;
}

uint32_t GlRenderDevice::TextureHandle(const Texture& texture) {
  // The const is cast away because an upload takes the pending region from the texture. The call
  // also leaves the texture bound to unit 0.
  return EnsureTexture(const_cast<Texture&>(texture));
}

// Ids without a GPU copy are ignored, so a mesh that was never drawn or uploaded can be released
// too.
void GlRenderDevice::ReleaseMesh(uint64_t id) {
  auto it = meshes_.find(id);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

void GlRenderDevice::ReleaseTexture(uint64_t id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.name);
  textures_.erase(it);
}

void GlRenderDevice::ReleaseInstances(uint64_t id) {
  auto it = instances_.find(id);
  if (it == instances_.end()) return;
  glDeleteBuffers(1, &it->second.vbo);
  instances_.erase(it);
}

// GL ignores the name 0 when deleting, so targets that were never made need no test. Clearing the
// names matters: SceneTarget and Scaled decide by them.
void GlRenderDevice::DestroyTargets() {
  GLuint fbos[] = {msaaFbo_, frameFbo_, sceneFbo_};
  GLuint rbs[] = {msaaColor_, msaaDepth_, frameColor_, frameDepth_, sceneColor_, sceneDepth_};
  glDeleteFramebuffers(3, fbos);
  glDeleteRenderbuffers(6, rbs);
  msaaFbo_ = msaaColor_ = msaaDepth_ = frameFbo_ = frameColor_ = frameDepth_ = 0;
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
}

void GlRenderDevice::SetQuality(int msaaSamples, float renderScale) {
  requestedSamples_ = msaaSamples;
  int samples = std::clamp(msaaSamples, 0, maxSamples_);
  if (samples == 1) samples = 0;
  renderScale = std::clamp(renderScale, 0.25f, 1.0f);
  // Compares with the values in force, not with the last request. After a fallback in
  // EnsureTargets the two differ, so asking for the same quality again makes another attempt.
  if (samples == samples_ && renderScale == renderScale_) return;
  samples_ = samples;
  renderScale_ = renderScale;
  // The rebuild waits for the next BeginFrame, because replacing the targets now would lose what
  // the current frame has drawn.
  targetsStale_ = true;
}

void GlRenderDevice::EnsureTargets(int width, int height) {
  if (width == width_ && height == height_ && frameFbo_ && !targetsStale_) return;
  DestroyTargets();
  targetsStale_ = false;
  width_ = width;
  height_ = height;
  // A small frame can round to nothing: 1 pixel at scale 0.25 gives 0, and GL calls a framebuffer
  // with an empty attachment incomplete. An ordinary case is 540 at 0.5, which gives 270.
  sceneWidth_ = std::max(1, ToScene(width));
  sceneHeight_ = std::max(1, ToScene(height));
  frameDrawn_ = false;
  // A sample count of 0 gives ordinary storage, so one helper makes both kinds of target. The
  // colour format is the same in both, as GL requires for resolving a multisampled buffer into a
  // plain one.
  auto makeTarget = [&](GLuint& fbo, GLuint& color, GLuint& depth, int samples) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  if (!makeTarget(frameFbo_, frameColor_, frameDepth_, 0))
    Log::Error("render: the frame buffer is incomplete at " + std::to_string(width) + "x" + std::to_string(height));
  if ((sceneWidth_ != width || sceneHeight_ != height) &&
      !makeTarget(sceneFbo_, sceneColor_, sceneDepth_, 0)) {
    Log::Warning("render: no scaled scene buffer at " + std::to_string(sceneWidth_) + "x" +
                 std::to_string(sceneHeight_) + "; drawing at full size");
    // Falls back to an unscaled scene. With sceneFbo_ at 0, Scaled() turns false, and a scale of 1
    // keeps ToScene in step with the full-size target.
    glDeleteFramebuffers(1, &sceneFbo_);
    GLuint rbs[] = {sceneColor_, sceneDepth_};
    glDeleteRenderbuffers(2, rbs);
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneWidth_ = width;
    sceneHeight_ = height;
    renderScale_ = 1.0f;
  }
  width = sceneWidth_;
  height = sceneHeight_;
  if (samples_ > 1 && !makeTarget(msaaFbo_, msaaColor_, msaaDepth_, samples_)) {
    Log::Warning("render: multisampling unavailable at this size; drawing without it");
    // Without msaaFbo_, SceneTarget picks the scaled or the frame target instead, and the later
    // resolve steps are skipped.
    glDeleteFramebuffers(1, &msaaFbo_);
    GLuint rbs[] = {msaaColor_, msaaDepth_};
    glDeleteRenderbuffers(2, rbs);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    samples_ = 0;
  }
}

void GlRenderDevice::BeginFrame(int width, int height, const FrameLighting& lighting) {
  EnsureTargets(width, height);
  lighting_ = lighting;
  ++frame_;
  // A scaled scene leaves the frame's edges to the stretch; clear all of it.
  if (Scaled()) {
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
  glViewport(0, 0, sceneWidth_, sceneHeight_);
  glDisable(GL_SCISSOR_TEST);
  // Overlays may have bound other textures; unit 1 is the shadow map's.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
  // glClear obeys the depth mask, and a transparent material may have left it off. Without this
  // line the depth of the previous frame would stay.
  glDepthMask(GL_TRUE);
  depthWrite_ = 1;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

void GlRenderDevice::BeginCamera(const CameraView& view, const CameraPass& pass) {
  view_ = view;
  shadowActive_ = pass.shadows;
  ++cameraStamp_;
  glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
  glViewport(ToScene(pass.x), ToScene(pass.y), ToScene(pass.width), ToScene(pass.height));
  // glClear ignores the viewport but obeys the scissor box, so a camera that covers part of the
  // frame clears just its own part. The box is needed for the clears alone and is switched off at
  // the end.
  glScissor(ToScene(pass.x), ToScene(pass.y), ToScene(pass.width), ToScene(pass.height));
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  depthWrite_ = 1;
  switch (pass.clear) {
    case CameraClearFlags::SolidColor:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Skybox: {
      glClear(GL_DEPTH_BUFFER_BIT);
      // With the depth test off GL writes no depth either, so the depth buffer keeps its cleared
      // value and the scene draws over the sky.
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      blend_ = 0;
      glUseProgram(skyProgram_);
      glm::mat4 inverse = glm::inverse(view.viewProjection);
      glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
      glUniform3fv(skyCamera_, 1, glm::value_ptr(view.position));
      glUniform3fv(skyTop_, 1, glm::value_ptr(glm::vec3(lighting_.skyTop)));
      glUniform3fv(skyHorizon_, 1, glm::value_ptr(glm::vec3(lighting_.skyHorizon)));
      glUniform3fv(skyBottom_, 1, glm::value_ptr(glm::vec3(lighting_.skyBottom)));
      glBindVertexArray(skyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glEnable(GL_DEPTH_TEST);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

// Applies blending, depth writing and culling for a material, and calls GL only where the cached
// value differs. A cache value of -1 means unknown and forces the call. Blend is 0 for off, 1 for
// transparent, 2 for additive; cull is 0 for off, 1 for back faces, 2 for front faces.
void GlRenderDevice::SetRenderState(const Material& material, bool mirrored) {
  int blend = 0;
  if (material.GetRenderMode() == RenderMode::Transparent) blend = 1;
  if (material.GetRenderMode() == RenderMode::Additive) blend = 2;
  if (blend != blend_) {
    if (blend == 0) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1 gives 0.5 + 1
      // * 0.5 = 1, where the colour factors would give 0.75. The additive mode below adds colour
      // and leaves the target's alpha as it was.
      if (blend == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    blend_ = blend;
  }
  // Transparent surfaces do not write depth, so others drawn later behind them still show through.
  int depthWrite = material.IsTransparent() ? 0 : 1;
  if (depthWrite != depthWrite_) {
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    depthWrite_ = depthWrite;
  }
  // A mirrored transform turns the winding around.
  int cull = 0;
  if (material.GetCullMode() == CullMode::Back) cull = mirrored ? 2 : 1;
  if (material.GetCullMode() == CullMode::Front) cull = mirrored ? 1 : 2;
  if (cull != cull_) {
    if (cull == 0) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(cull == 1 ? GL_BACK : GL_FRONT);
    }
    cull_ = cull;
  }
}

float GlRenderDevice::ScrollFor(const Material& material) {
  float speed = material.GetFloat("_Speed", 0.0f);
  if (speed == 0.0f) return 0.0f;
  // Integrated per frame, so a change of speed does not make the texture jump.
  Scroll& s = scrolls_[material.Id()];
  // The first request in a frame moves the phase on; later ones, from the shadow pass or a second
  // camera, get the same value, so shadow and surface agree. fmod drops whole turns: 0.9 plus a
  // step of 0.2 gives 0.1, which looks the same on a repeating texture and keeps the number small
  // and precise.
  if (s.frame != frame_) {
    s.phase = std::fmod(s.phase + Material::ScrollingTextureUnitsPerSecond(speed) * lighting_.deltaSeconds, 1.0f);
    s.frame = frame_;
  }
  return s.phase;
}

// The item needs a material, while a missing or empty mesh just skips the draw. The program is
// bound first, because the uniform calls that follow act on the program in use.
void GlRenderDevice::Draw(const DrawItem& item) {
  const Material& material = *item.material;
  const Mesh* mesh = item.mesh;
  if (item.billboard) mesh = billboardQuad_.get();
  if (!mesh || mesh->SubMeshCount() == 0) return;
  const Placement placement =
      item.billboard ? Placement::Billboard : (item.instances ? Placement::Instanced : Placement::Plain);
  Program& p = ProgramFor(material.GetShader() == Shader::Lit, placement);
  if (!p.id) return;
  glUseProgram(p.id);

  if (p.cameraStamp != cameraStamp_) {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view_.position));
    glUniform3fv(p.cameraRight, 1, glm::value_ptr(view_.right));
    glUniform3fv(p.cameraUp, 1, glm::value_ptr(view_.up));
    glUniform3fv(p.cameraForward, 1, glm::value_ptr(view_.forward));
    glUniform3fv(p.sunDirection, 1, glm::value_ptr(lighting_.sunDirection));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(glm::vec3(lighting_.sunColor)));
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(glm::vec3(lighting_.ambientSky)));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(glm::vec3(lighting_.ambientGround)));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(glm::vec3(lighting_.fogColor)));
    // Without fog both ends of the range are sent as 0.
    glUniform2f(p.fogRange, lighting_.fog ? lighting_.fogStart : 0.0f, lighting_.fog ? lighting_.fogEnd : 0.0f);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowPass_.lightViewProjection));
    // A strength of 0 switches shadows off for this camera. The shader and the bound map stay the
    // same, so no extra program variant is needed.
    glUniform1f(p.shadowStrength, shadowActive_ ? shadowPass_.strength : 0.0f);
    glUniform1f(p.shadowNormalOffset, shadowPass_.texelWorldSize * 1.5f);
    p.cameraStamp = cameraStamp_;
  }
  SetMaterialUniforms(p, material);
  // The texture is bound every draw: an Apply() may be waiting for upload.
  std::shared_ptr<Texture> texture = material.MainTexture();
  EnsureTexture(texture ? *texture : *Texture::White());

  const glm::mat4& model = item.model;
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
  // A negative determinant means the model matrix mirrors, as a scale of (-1, 1, 1) does. Only the
  // item's own matrix is tested, so the instances of one draw share the same culling.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  if (placement == Placement::Plain) {
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling.
    // With x scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0) and the surface direction (1,
    // -1, 0) becomes (2, -1, 0); their dot product is still 0.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  }
  SetRenderState(material, mirrored);

  Issue(*mesh, item.billboard ? 0 : item.subMesh, item.instances);
}

void GlRenderDevice::SetMaterialUniforms(Program& p, const Material& material) {
  // The frame is part of the test because a scrolling texture moves on without a change of the
  // material's version.
  if (p.materialKey == material.Id() && p.materialVersion == material.Version() && p.materialFrame == frame_) return;
  glUniform4fv(p.color, 1, glm::value_ptr(material.GetColor()));
  glUniform4fv(p.texST, 1, glm::value_ptr(material.GetVector("_MainTex_ST")));
  glUniform1f(p.scroll, ScrollFor(material));
  float cutoff = -1.0f;
  if (material.GetRenderMode() == RenderMode::Cutout) cutoff = material.Cutoff();
  else if (material.IsTransparent()) cutoff = 0.002f;  // skip fully clear texels
  glUniform1f(p.cutoff, cutoff);
  glUniform3fv(p.emission, 1, glm::value_ptr(glm::vec3(material.EmissionColor())));
  glUniform1f(p.gloss, material.GetFloat("_Glossiness", 0.2f));
  p.materialKey = material.Id();
  p.materialVersion = material.Version();
  p.materialFrame = frame_;
}

// The mesh must have at least one submesh, which both callers check: with none, the clamp below
// would have its limits the wrong way round. A submesh number that is too high draws the last one.
void GlRenderDevice::Issue(const Mesh& mesh, int subMesh, const InstanceBuffer* instances) {
  GlMesh& gm = EnsureMesh(mesh);
  const Mesh::SubMesh& sub = mesh.SubMeshes()[static_cast<size_t>(std::clamp(subMesh, 0, mesh.SubMeshCount() - 1))];
  glBindVertexArray(gm.vao);
  // With an index buffer bound, GL takes this pointer as a byte offset into it. Indices are 4
  // bytes each, so an indexStart of 36 becomes 144.
  const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t));
  if (!instances) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT, offset);
    return;
  }
  const InstanceBuffer& buffer = *instances;
  GlInstances& gi = instances_[buffer.Id()];
  if (!gi.vbo) glGenBuffers(1, &gi.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gi.vbo);
  if (gi.version != buffer.Version()) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.Data().size() * sizeof(InstanceData)),
                 buffer.Data().data(), GL_DYNAMIC_DRAW);
    gi.version = buffer.Version();
  }
  const GLsizei stride = sizeof(InstanceData);
  // A matrix attribute takes four locations, one for each column, at 0, 16, 32 and 48 bytes from
  // its start. A divisor of 1 moves to the next value per instance instead of per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(gl::kInstanceMatrix + c);
    glVertexAttribPointer(gl::kInstanceMatrix + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, matrix) + sizeof(glm::vec4) * c));
    glVertexAttribDivisor(gl::kInstanceMatrix + c, 1);
  }
  glEnableVertexAttribArray(gl::kInstanceColor);
  glVertexAttribPointer(gl::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(InstanceData, color)));
  glVertexAttribDivisor(gl::kInstanceColor, 1);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT, offset,
                          static_cast<GLsizei>(buffer.Count()));
  // These attributes were recorded in the mesh's own vertex array. Left on, a later plain draw of
  // the same mesh would still read this instance buffer. The loop relies on the instance locations
  // being consecutive, with the colour last.
  for (GLuint a = gl::kInstanceMatrix; a <= gl::kInstanceColor; ++a) {
    glVertexAttribDivisor(a, 0);
    glDisableVertexAttribArray(a);
  }
}

void GlRenderDevice::BeginOverlays(int width, int height) {
  // A scaled scene is resolved and stretched into the frame now, so the
  // overlays (the UI) are drawn sharp at the frame's own size.
  if (Scaled()) {
    glDisable(GL_SCISSOR_TEST);
    // GL resolves a multisampled buffer only between equal rectangles, so resolving and stretching
    // take two copies. Blits obey the scissor box too, which is why it is switched off first.
    if (msaaFbo_) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
      glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  }
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  // Overlays start from a known state and may change it freely.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Overlay code may change GL state directly, so the cached state is marked unknown. The program
  // stamps are cleared as well, and the next draw sends its view and material uniforms again.
  blend_ = depthWrite_ = cull_ = -1;
  for (auto& [key, p] : programs_) p.cameraStamp = 0, p.materialKey = 0;
}

// Draws one item among the overlays with a given matrix. Calls in a row with the same matrix share
// one view; a new matrix, or shadows still on from the last camera, starts a fresh view with
// default axes and raises the stamp. Unbinding the vertex array keeps later overlay code from
// altering the mesh's layout.
void GlRenderDevice::DrawNow(const DrawItem& item, const glm::mat4& viewProjection) {
  if (view_.viewProjection != viewProjection || shadowActive_) {
    view_ = CameraView{};
    view_.viewProjection = viewProjection;
    shadowActive_ = false;
    ++cameraStamp_;
  }
  Draw(item);
  glBindVertexArray(0);
}

// The rectangle is in pixels of the bound target with its origin at the bottom left. An empty or
// negative size removes the clip; it does not hide everything.
void GlRenderDevice::SetClip(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
}

void GlRenderDevice::EndFrame() {
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  // Without scaling, the overlays were drawn into the multisampled target too, so it is resolved
  // here. A scaled frame was already resolved in BeginOverlays, which therefore has to run before
  // this method.
  if (msaaFbo_ && !Scaled()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // The frame is the game's view; a window wider than the view gets side bars.
  const ViewRect view = Screen::View();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (view.x > 0 || view.y > 0 || view.width != width_ || view.height != height_) {
    glClearColor(kBarColor.r / 255.0f, kBarColor.g / 255.0f, kBarColor.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Copies without stretching, at an offset: a frame 540 wide with view.x at 100 covers window
  // pixels 100 to 640. The clear above has already coloured what lies outside.
  glBlitFramebuffer(0, 0, width_, height_, view.x, view.y, view.x + width_, view.y + height_, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_DEPTH_TEST);
  frameDrawn_ = true;
  // Reading the error waits for the GPU to finish the frame (in a browser a
  // round trip to its GPU process), so it is read every few seconds only; an
  // error stays set until it is read.
  static unsigned framesSinceCheck = 0;
  // At 60 frames a second this checks about every 5 seconds. The warning is logged at most five
  // times, so a lasting error does not flood the log.
  if (++framesSinceCheck < 300) return;
  framesSinceCheck = 0;
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    static int reported = 0;
    if (reported++ < 5) Log::Warning("render: OpenGL error " + std::to_string(error) + " during the frame");
  }
}

std::optional<Image> GlRenderDevice::ReadFrame() {
  // There is no picture before the first EndFrame, nor between a rebuild of the targets and the
  // next EndFrame.
  if (!frameDrawn_ || !frameFbo_) return std::nullopt;
  Image image(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows already run bottom-up, as images do; only alpha needs settling.
  for (Color32& c : image.pixels) c.a = 255;
  // The picture is the window as the player sees it, side bars included.
  const ViewRect view = Screen::View();
  const int windowWidth = Screen::WindowWidth(), windowHeight = Screen::WindowHeight();
  if (windowWidth == width_ && windowHeight == height_) return image;
  Image window(windowWidth, windowHeight, kBarColor);
  // The loops also stop at the window's edge, so a frame larger than the window is cut off instead
  // of being written outside the image.
  for (int y = 0; y < height_ && y + view.y < windowHeight; ++y)
    for (int x = 0; x < width_ && x + view.x < windowWidth; ++x) window.At(x + view.x, y + view.y) = image.At(x, y);
  return window;
}

}  // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice(int msaaSamples) {
  auto device = std::make_unique<GlRenderDevice>(msaaSamples);
  // A failed Start yields null, and the device is destroyed on return along with whatever it had
  // made so far.
  if (!device->Start()) return nullptr;
  return device;
}

}  // namespace engine
