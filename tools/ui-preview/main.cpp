// ui-preview: builds a sample screen with the UI toolkit, runs it for a few
// frames in a real GLES3 window and saves the last frame as a PNG.

#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/main_loop.h"
#include "engine/core/log.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "tools/ui-preview/preview_scenes.h"

namespace {

// Reads the framebuffer of the current GL context, so it has to run while the context is alive and
// before the frame is swapped away.
void SavePng(const std::string& path, int w, int h) {
  std::vector<unsigned char> pixels(size_t(w) * h * 4);
  // Rows are read without padding, to match the w * 4 bytes each has in the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[size_t(y) * w * 4], &pixels[size_t(h - 1 - y) * w * 4], size_t(w) * 4);
  // Blending can leave alpha below 255 in the framebuffer, which would make parts of the PNG
  // see-through.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "menu", out = "ui-preview.png";
  int width = 1080, height = 1920, frames = 30;
  // Options are read as key and value pairs. A last key without a value is ignored, and an unknown
  // key is skipped together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--scene") scene = value;
    else if (key == "--out") out = value;
    else if (key == "--frames") frames = std::stoi(value);
    else if (key == "--size") std::sscanf(value.c_str(), "%dx%d", &width, &height);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  // The context attributes apply to windows and contexts made afterwards, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("ui-preview", 0, 0, width, height, SDL_WINDOW_OPENGL);
  if (!window) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
    return 1;
  }
  // The viewport, the UI and the screenshot all use the drawable size in pixels, which can differ
  // from the window size asked for.
  int drawW = width, drawH = height;
  SDL_GL_GetDrawableSize(window, &drawW, &drawH);

  {
    // The inner block destroys the loop before the GL context is deleted. The lambdas below
    // capture drawW and drawH by reference, which works because both are declared outside the
    // block.
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), {});
    engine::UiSystem::Install();
    // The 3D renderer's place in the frame: clear first, then the UI on top.
    engine::MainLoop::AddHook(engine::LoopPhase::Render, [&] {
      glViewport(0, 0, drawW, drawH);
      glClearColor(0.36f, 0.62f, 0.86f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    });
    engine::UiRenderer::Install([&] { return glm::ivec2(drawW, drawH); });
    // Exit code 2 marks a wrong scene name, 1 a failed SDL or GL setup.
    if (!preview::Build(scene)) {
      std::fprintf(stderr, "unknown scene %s\n", scene.c_str());
      return 2;
    }
    for (int f = 0; f < frames; ++f) {
      // Ticking before the step puts the scripted input in place for the same frame.
      preview::Tick(scene, f);
      loop.Step();
      // The last frame is not swapped, because the back buffer's content is undefined after a swap
      // and SavePng still has to read it.
      if (f + 1 < frames) SDL_GL_SwapWindow(window);
    }
    SavePng(out, drawW, drawH);
    std::printf("ui-preview: %s, %d draw calls, %d triangles\n", out.c_str(), engine::UiRenderer::LastDrawCalls(),
                engine::UiRenderer::LastTriangleCount());
    // Deleting GL objects needs a current context, so this comes before SDL_GL_DeleteContext.
    engine::UiRenderer::ReleaseGl();
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
