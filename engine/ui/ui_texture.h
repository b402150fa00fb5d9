#pragma once
// A texture for the UI: RGBA pixels (straight alpha, first row at the top)
// kept on the CPU and uploaded by the UI renderer when they change. Works
// without a GL context; the renderer owns the GL side.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiTexture {
 public:
  UiTexture(std::string name, int width, int height);
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  // A PNG under the assets folder, cached by path; null (and an error line)
  // when it cannot be read.
  static std::shared_ptr<UiTexture> Load(std::string_view relativePath);
  // A PNG file anywhere (not cached).
  static std::shared_ptr<UiTexture> LoadFile(const std::string& path);
  static std::shared_ptr<UiTexture> Create(std::string name, int width, int height);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Resizes, clearing the pixels to transparent.
  void Resize(int width, int height);
  // Call after writing pixels so the renderer uploads them again.
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }
  // A process-wide unique id (the renderer's key for its GL texture).
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace engine
