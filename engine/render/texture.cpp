/*
 * Keeps a texture's pixels in CPU memory and tracks which rectangle of them still has to reach the
 * GPU. Writes change the image at once and widen a pending rectangle; Apply folds that rectangle
 * into a second one, which the renderer collects through TakeUploadRegion. Two counters tell pixel
 * changes from sampler setting changes. Reads see a write before Apply has been called.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Ids start at 1 and the counter is atomic, so textures made on different threads still get
// distinct ids.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// With size 4, -1 becomes 3 when repeating and 0 when clamping. C++ keeps the sign of the dividend
// in %, hence the added size for negative results.
int Wrap(int v, int size, WrapMode mode) {
  if (size <= 0) return 0;
  if (mode == WrapMode::Clamp) return std::clamp(v, 0, size - 1);
  int m = v % size;
  return m < 0 ? m + size : m;
}

}  // namespace

Texture::Texture(int width, int height) : Texture(Image(width, height)) {}

// The whole image starts out as applied, so a first upload covers every pixel without a call to
// Apply.
Texture::Texture(Image image) : id_(NextId()), image_(std::move(image)) {
  applied_ = {0, 0, image_.width, image_.height};
}

Texture::~Texture() { Renderer::ReleaseTexture(id_); }

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& path) {
  auto image = Image::LoadFile(path);
  if (!image) return nullptr;
  auto texture = std::make_shared<Texture>(std::move(*image));
  texture->SetName(path.stem().string());
  return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view assetPath) { return LoadFile(Resources::PathOf(assetPath)); }

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(Image(1, 1, Color32{255, 255, 255, 255}));
    t->SetName("White");
    return t;
  }();
  return white;
}

// Copies the current pixels, including writes not yet applied. The copy gets its own id and starts
// with its full area waiting for upload.
std::shared_ptr<Texture> Texture::Clone() const {
  auto copy = std::make_shared<Texture>(image_);
  copy->name_ = name_;
  copy->filter_ = filter_;
  copy->wrap_ = wrap_;
  return copy;
}

Color32 Texture::GetPixel32(int x, int y) const {
  // Wrap gives 0 for a zero size, which would still index a pixel that an empty image lacks.
  if (image_.Empty()) return {0, 0, 0, 0};
  return image_.At(Wrap(x, image_.width, wrap_), Wrap(y, image_.height, wrap_));
}

Color Texture::GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }

void Texture::Touch(int x, int y) { Grow(written_, {x, y, x + 1, y + 1}); }

// Keeps one bounding box, so writes at (0, 0) and (9, 9) mark all 100 pixels between them. An
// empty region is replaced, not merged, or its zero corner would stretch the box to the origin.
void Texture::Grow(Region& region, const Region& add) {
  if (add.Empty()) return;
  if (region.Empty()) {
    region = add;
    return;
  }
  region = {std::min(region.x0, add.x0), std::min(region.y0, add.y0), std::max(region.x1, add.x1),
            std::max(region.y1, add.y1)};
}

void Texture::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  image_.At(x, y) = color;
  Touch(x, y);
}

void Texture::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, ToColor32(color)); }

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(image_.pixels.size());
  for (Color32 c : image_.pixels) out.push_back(ToColor(c));
  return out;
}

void Texture::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != image_.pixels.size()) {
    Log::Error("render: SetPixels got " + std::to_string(colors.size()) + " colours for a " +
               std::to_string(image_.width) + "x" + std::to_string(image_.height) + " texture");
    return;
  }
  std::transform(colors.begin(), colors.end(), image_.pixels.begin(), [](const Color& c) { return ToColor32(c); });
  Grow(written_, {0, 0, image_.width, image_.height});
}

void Texture::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != image_.pixels.size()) {
    Log::Error("render: SetPixels32 got " + std::to_string(colors.size()) + " colours for a " +
               std::to_string(image_.width) + "x" + std::to_string(image_.height) + " texture");
    return;
  }
  image_.pixels = colors;
  Grow(written_, {0, 0, image_.width, image_.height});
}

// Expects width x height x 4 bytes, 16 for a 2x2 texture. The raw copy relies on Color32 being
// four packed bytes in RGBA order.
void Texture::LoadRawTextureData(std::span<const uint8_t> rgba) {
  if (rgba.size() != image_.pixels.size() * 4) {
    Log::Error("render: LoadRawTextureData got " + std::to_string(rgba.size()) + " bytes for a " +
               std::to_string(image_.width) + "x" + std::to_string(image_.height) + " texture");
    return;
  }
  std::memcpy(image_.pixels.data(), rgba.data(), rgba.size());
  Grow(written_, {0, 0, image_.width, image_.height});
}

void Texture::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  // Negative sizes are refused before the casts, which would turn them into huge unsigned values.
  if (blockWidth < 0 || blockHeight < 0 ||
      colors.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
    Log::Error("render: SetPixels block size does not match its colours");
    return;
  }
  // Goes through SetPixel, so the part of a block outside the texture is dropped and the rest is
  // written.
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i)
      SetPixel(x + i, y + j, colors[static_cast<size_t>(j) * static_cast<size_t>(blockWidth) + static_cast<size_t>(i)]);
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (image_.Empty()) return Colors::Clear;
  // Pixel centres lie at half steps: at width 4, u = 0.5 gives fx = 1.5, an even blend of pixels 1
  // and 2. At u = 0 the left neighbour is -1, which the wrap mode resolves.
  float fx = u * static_cast<float>(image_.width) - 0.5f;
  float fy = v * static_cast<float>(image_.height) - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Color bottom = glm::mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color top = glm::mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return glm::mix(bottom, top, ty);
}

void Texture::Apply() {
  if (written_.Empty()) return;
  // Merging keeps the areas of several Apply calls made before one upload.
  Grow(applied_, written_);
  written_ = {};
  ++version_;
}

void Texture::SetFilterMode(FilterMode mode) {
  if (filter_ == mode) return;
  filter_ = mode;
  ++settingsVersion_;
}

void Texture::SetWrapMode(WrapMode mode) {
  if (wrap_ == mode) return;
  wrap_ = mode;
  ++settingsVersion_;
}

// Taking the region clears it, so the caller must upload what it receives; a second call returns
// an empty region until more writes are applied.
Texture::Region Texture::TakeUploadRegion() {
  Region r = applied_;
  applied_ = {};
  return r;
}

}  // namespace engine
