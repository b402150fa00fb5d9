/*
 * Decodes PNG files into RGBA textures and shares those loaded by relative path for as long as
 * someone holds them. Load asks the cache first and otherwise goes through LoadFile, which copies
 * the decoded pixels into a texture from Create.
 */
#include "engine/ui/ui_texture.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace engine {
namespace {

uint64_t g_nextId = 1;

// Weak pointers keep the cache from owning textures: once the last user lets go, the next Load
// reads the file again. std::less<> allows lookups by string_view without building a string.
std::map<std::string, std::weak_ptr<UiTexture>, std::less<>>& Cache() {
  static std::map<std::string, std::weak_ptr<UiTexture>, std::less<>> cache;
  return cache;
}

}  // namespace

UiTexture::UiTexture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), pixels_(size_t(width) * height * 4, 0), id_(g_nextId++) {}

UiTexture::~UiTexture() = default;

std::shared_ptr<UiTexture> UiTexture::Create(std::string name, int width, int height) {
  return std::make_shared<UiTexture>(std::move(name), width, height);
}

void UiTexture::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * height * 4, 0);
  MarkChanged();
}

std::shared_ptr<UiTexture> UiTexture::LoadFile(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 forces four channels whatever the file holds, so the w * h * 4 bytes copied below
  // match the size of pixels_.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("ui: cannot load image " + path);
    return nullptr;
  }
  auto texture = Create(path, w, h);
  std::copy(data, data + size_t(w) * h * 4, texture->pixels_.begin());
  stbi_image_free(data);
  return texture;
}

std::shared_ptr<UiTexture> UiTexture::Load(std::string_view relativePath) {
  auto& cache = Cache();
  if (auto it = cache.find(relativePath); it != cache.end())
    if (auto texture = it->second.lock()) return texture;
  auto texture = LoadFile(Resources::PathOf(relativePath).string());
  // A failed load is not cached, so the next call tries the file again.
  if (texture) {
    texture->name_ = std::string(relativePath);
    cache[std::string(relativePath)] = texture;
  }
  return texture;
}

}  // namespace engine
