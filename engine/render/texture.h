#pragma once
// An RGBA8 texture with its pixels kept on the CPU. Reads and writes act on
// the CPU copy at once; Apply() marks the changed area for upload before the
// next draw (headless runs never upload). Pixel (0, 0) is the bottom-left.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/image.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
 public:
  // A transparent-black texture of the given size.
  Texture(int width, int height);
  explicit Texture(Image image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Decodes a file under the assets folder ("levels/level_1.png"); null and an error line on failure.
  static std::shared_ptr<Texture> Load(std::string_view assetPath);
  static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& path);
  // A shared 1x1 white texture (what materials without a texture sample).
  static const std::shared_ptr<Texture>& White();
  // A copy of the pixels and settings, with its own identity.
  std::shared_ptr<Texture> Clone() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }

  // Outside the texture, coordinates wrap or clamp as the wrap mode says.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Outside the texture nothing happens.
  void SetPixel(int x, int y, const Color& color);
  void SetPixel32(int x, int y, Color32 color);
  // Every pixel, row by row from the bottom.
  std::vector<Color> GetPixels() const;
  const std::vector<Color32>& GetPixels32() const { return image_.pixels; }
  // Replaces every pixel; a list of the wrong size is refused with an error line.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  // Replaces every pixel with RGBA8 bytes, rows from the bottom (4 bytes a
  // pixel); bytes of the wrong size are refused with an error line.
  void LoadRawTextureData(std::span<const uint8_t> rgba);
  // Replaces a block of `blockWidth` x `blockHeight` pixels at (x, y).
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  // Bilinear sample at texture coordinates (u, v) in [0, 1].
  Color GetPixelBilinear(float u, float v) const;
  // Hands the pixels written since the last Apply to the GPU at the next draw.
  void Apply();

  FilterMode GetFilterMode() const { return filter_; }
  void SetFilterMode(FilterMode mode);
  WrapMode GetWrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode mode);

  const Image& GetImage() const { return image_; }
  bool SavePng(const std::filesystem::path& path) const { return image_.SavePng(path); }

  // For the renderer: identity, change counter, and the area to upload.
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open; empty when x0 >= x1
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
  };
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  // The area applied since the last upload; the renderer takes it when uploading.
  Region TakeUploadRegion();
  uint64_t SettingsVersion() const { return settingsVersion_; }

 private:
  void Touch(int x, int y);
  static void Grow(Region& region, const Region& add);

  uint64_t id_;
  uint64_t version_ = 1;
  uint64_t settingsVersion_ = 1;
  std::string name_;
  Image image_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  Region written_;  // changed since the last Apply
  Region applied_;  // applied, waiting for upload
};

}  // namespace engine
