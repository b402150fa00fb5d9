/*
 * Turns the bytes of a picture file into a wall picture, one stage per RunStep call, so a caller
 * can spread the work out. The data moves from bytes_ to image_ to picture_, and the earlier
 * holders are emptied once they have been used, which keeps memory down. A stage that can't go on
 * calls Fail, which records the problem and drops the data, and next_ then stays where it is. The
 * functions at the end shrink the decoded pixels and clear a plain background.
 */
#include "game/pictures/picture_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/text_format.h"
#include "game/pictures/image_file.h"

namespace game {
namespace {

// Channels (0..255) closer than this count as the same colour: JPEG noise
// in a flat area stays within it.
constexpr int kSameColourTolerance = 6;
// How close to the border's colour a pixel is taken as background, 0..1.
constexpr float kBackgroundTolerance = 0.12f;
// Share of the border that must be the background colour.
constexpr float kBackgroundBorderShare = 0.9f;

bool NearlyEqual(const std::uint8_t* a, const std::uint8_t* b) {
  // Fully transparent pixels are the same whatever colour they keep.
  if (a[3] == 0 && b[3] == 0) return true;
  // A difference of exactly 6 still passes and 7 doesn't; alpha is compared like the colours.
  for (int c = 0; c < 4; ++c)
    if (std::abs(a[c] - b[c]) > kSameColourTolerance) return false;
  return true;
}

// The largest single channel difference, not a sum, so a tolerance limits each channel separately.
float Distance(const float* a, const float* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Compares with the first pixel rather than the neighbour, so a slow gradient doesn't pass as one
// colour.
bool OneColour(const Picture& picture) {
  const std::vector<std::uint8_t>& pixels = picture.Pixels();
  for (size_t i = 4; i < pixels.size(); i += 4)
    if (!NearlyEqual(&pixels[i], pixels.data())) return false;
  return true;
}

std::string MegaBytes(std::uintmax_t bytes) {
  // Rounded to one decimal: 5,500,000 bytes are 5.245 MB, shown as 5.2.
  return engine::Format("{0} MB", std::round(static_cast<double>(bytes) / (1 << 20) * 10) / 10);
}

}  // namespace

PictureImport::PictureImport(std::vector<std::uint8_t> bytes, std::string name, PixelArtStyle style,
                             PictureImportLimits limits)
    : bytes_(std::move(bytes)), name_(std::move(name)), style_(style), limits_(limits) {}

// Makes an import that has already failed, for a file turned down before its bytes were handed
// over.
PictureImport PictureImport::Refused(std::string name, PictureProblem problem, std::string message) {
  PictureImport import({}, std::move(name), {});
  import.Fail(problem, std::move(message));
  return import;
}

std::string PictureImport::FileTooLargeMessage(const std::string& name, std::uintmax_t bytes,
                                               const PictureImportLimits& limits) {
  return engine::Format("{0} is too large: {1} (at most {2}).", name, MegaBytes(bytes), MegaBytes(limits.maxFileBytes));
}

const char* PictureImport::StepName(Step step) {
  switch (step) {
    case Step::Check: return "checking the file";
    case Step::Decode: return "reading the pixels";
    case Step::Crop: return "cropping";
    case Step::Scale: return "sizing the wall";
    case Step::Palette: return "choosing the colours";
    case Step::Done: return "done";
  }
  return "";
}

void PictureImport::Fail(PictureProblem problem, std::string message) {
  problem_ = problem;
  message_ = std::move(message);
  bytes_.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  bytes_.shrink_to_fit();
  image_ = {};
  picture_ = {};
}

bool PictureImport::RunStep() {
  if (Finished()) return false;
  switch (next_) {
    case Step::Check: Check(); break;
    case Step::Decode: Decode(); break;
    case Step::Crop: Crop(); break;
    case Step::Scale: Scale(); break;
    case Step::Palette: Palette(); break;
    case Step::Done: break;
  }
  // Advancing by one needs the Step values to be consecutive and in running order. After a failure
  // next_ still names the stage that failed.
  if (!Failed()) next_ = static_cast<Step>(static_cast<int>(next_) + 1);
  return !Finished();
}

void PictureImport::RunAll() {
  while (RunStep()) {
  }
}

// Works on the raw bytes alone, so a file refused here costs no decoding. The format comes before
// the header and the end marker because both are read according to it.
void PictureImport::Check() {
  if (bytes_.size() > limits_.maxFileBytes) {
    return Fail(PictureProblem::TooLarge, FileTooLargeMessage(name_, bytes_.size(), limits_));
  }
  const ImageFormat format = SniffImageFormat(bytes_);
  if (format == ImageFormat::Unknown) {
    return Fail(PictureProblem::NotAnImage, engine::Format("{0} is not a PNG or JPEG picture.", name_));
  }
  std::optional<ImageHeader> header = ReadImageHeader(bytes_);
  if (!header) {
    return Fail(PictureProblem::Damaged, engine::Format("{0} is damaged: its header can't be read.", name_));
  }
  // Widened before multiplying: 60000 x 60000 is 3.6 billion, more than an int holds.
  const std::int64_t pixels = static_cast<std::int64_t>(header->width) * header->height;
  if (pixels > limits_.maxPixels || header->width > limits_.maxSide || header->height > limits_.maxSide) {
    return Fail(PictureProblem::TooLarge,
                engine::Format("{0} is too large: {1} x {2} pixels (at most {3} megapixels).", name_, header->width,
                               header->height, static_cast<double>(limits_.maxPixels) / 1e6));
  }
  if (header->width < limits_.minSide || header->height < limits_.minSide) {
    return Fail(PictureProblem::TooSmall,
                engine::Format("{0} is too small: {1} x {2} pixels (at least {3} x {3}).", name_, header->width,
                               header->height, limits_.minSide));
  }
  if (!HasImageEnd(bytes_, format)) {
    return Fail(PictureProblem::Damaged, engine::Format("{0} is cut short: the file ends before the picture does.",
                                                        name_));
  }
}

void PictureImport::Decode() {
  std::string reason;
  std::optional<DecodedImage> decoded = DecodeImage(bytes_, &reason);
  // The file's bytes aren't needed past this point, whether or not decoding worked.
  bytes_.clear();
  bytes_.shrink_to_fit();
  if (!decoded) {
    return Fail(PictureProblem::Damaged, engine::Format("{0} is damaged and can't be read ({1}).", name_, reason));
  }
  const std::vector<std::uint8_t>& rgba = decoded->rgba;
  bool anyVisible = false, oneColour = true;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    anyVisible = anyVisible || rgba[i + 3] > 0;
    oneColour = oneColour && NearlyEqual(&rgba[i], rgba.data());
  }
  // Tested before the single colour, because a fully transparent picture also counts as one colour
  // and would get the wrong message.
  if (!anyVisible) {
    return Fail(PictureProblem::Transparent,
                engine::Format("{0} is fully transparent: there is nothing to build a wall of.", name_));
  }
  if (oneColour) {
    return Fail(PictureProblem::SingleColour,
                engine::Format("{0} is a single colour: there is no picture to build a wall of.", name_));
  }
  image_ = ToSourceImage(decoded->width, decoded->height, rgba, limits_.workingSide);
}

void PictureImport::Crop() {
  // The result can be ignored: when no background is found the image is left as it was, and
  // cropping goes on with it.
  KeyOutBackground(image_);
  image_ = CropToContent(image_);
  if (image_.width == 0) {
    return Fail(PictureProblem::TooLittle, engine::Format("{0} has too little drawn in it to make a wall.", name_));
  }
}

void PictureImport::Scale() {
  int w = 0, h = 0;
  FitSize(image_.width, image_.height, style_.size, &w, &h);
  picture_ = Threshold(AreaDownscale(image_, w, h), style_.alphaThreshold);
  image_ = {};
  // Clean-up comes before the count, so removed specks and islands don't help a picture reach
  // minBricks.
  RemoveSpecks(picture_);
  if (style_.minIsland > 1) RemoveIslands(picture_, style_.minIsland);
  const int bricks = picture_.OpaqueCount();
  if (bricks < limits_.minBricks) {
    return Fail(PictureProblem::TooLittle, engine::Format("{0} has too little drawn in it to make a wall.", name_));
  }
  // A plain block of one colour (a speck blown up, a flat rectangle) has no picture in it.
  if (bricks == picture_.Width() * picture_.Height() && OneColour(picture_)) {
    return Fail(PictureProblem::SingleColour,
                engine::Format("{0} is a single colour: there is no picture to build a wall of.", name_));
  }
}

// Saturation comes first, so the palette is chosen from the colours the wall will show. A
// saturation of 1 or a colour count of 0 skips that part.
void PictureImport::Palette() {
  if (style_.saturation != 1.0f) Saturate(picture_, style_.saturation);
  if (style_.colours > 0) Quantize(picture_, style_.colours);
}

SourceImage ToSourceImage(int width, int height, const std::vector<std::uint8_t>& rgba, int maxSide) {
  // The whole-number factor is rounded up so the longer side fits maxSide: 1000 x 600 with maxSide
  // 400 gives factor 3 and an image of 334 x 200. A picture that already fits keeps factor 1.
  const int factor = std::max(1, (std::max(width, height) + maxSide - 1) / std::max(maxSide, 1));
  const int outW = (width + factor - 1) / factor, outH = (height + factor - 1) / factor;
  SourceImage out(outW, outH);
  std::vector<double> sums(static_cast<size_t>(outW) * 4);
  std::vector<int> counts(static_cast<size_t>(outW));
  for (int oy = 0; oy < outH; ++oy) {
    std::fill(sums.begin(), sums.end(), 0.0);
    std::fill(counts.begin(), counts.end(), 0);
    for (int y = oy * factor; y < std::min(height, (oy + 1) * factor); ++y) {
      const std::uint8_t* row = &rgba[static_cast<size_t>(y) * width * 4];
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + static_cast<size_t>(x) * 4;
        // Colours are weighted by alpha, so the hidden colour of a transparent pixel can't bleed
        // into the average. Opaque red averaged with transparent green gives red 0.5, green 0,
        // alpha 0.5.
        const double a = p[3] / 255.0;
        double* s = &sums[static_cast<size_t>(x / factor) * 4];
        s[0] += p[0] / 255.0 * a;
        s[1] += p[1] / 255.0 * a;
        s[2] += p[2] / 255.0 * a;
        s[3] += a;
        ++counts[static_cast<size_t>(x / factor)];
      }
    }
    for (int ox = 0; ox < outW; ++ox) {
      float* o = out.At(ox, oy);
      // Blocks at the right and bottom edges can be smaller, so each is divided by its own count;
      // in the 1000-wide example the last column covers one source column.
      const int n = counts[static_cast<size_t>(ox)];
      for (int c = 0; c < 4; ++c) o[c] = n ? static_cast<float>(sums[static_cast<size_t>(ox) * 4 + c] / n) : 0.0f;
    }
  }
  return out;
}

// Makes a plain background transparent by flooding inwards from the border. Returns false, with
// the image untouched, when it is too small, already has transparency or has no uniform border.
bool KeyOutBackground(SourceImage& image) {
  const int w = image.width, h = image.height;
  if (w < 3 || h < 3) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (image.At(x, y)[3] < 0.99f) return false;

  std::vector<int> border;
  for (int x = 0; x < w; ++x) border.insert(border.end(), {x, (h - 1) * w + x});
  // The rows above already hold the corners, so the columns leave them out and each border pixel
  // counts once: 28 for a 10 x 6 image.
  for (int y = 1; y < h - 1; ++y) border.insert(border.end(), {y * w, y * w + w - 1});
  auto at = [&](int index) { return image.At(index % w, index / w); };

  // The border's most common colour (in coarse bins), then its mean.
  std::map<int, int> bins;
  // Four bits per channel. The factor 15.99 keeps a full 1.0 in bin 15, where 16 would spill into
  // the next channel's bits.
  auto binOf = [](const float* p) {
    return (static_cast<int>(p[0] * 15.99f) << 8) | (static_cast<int>(p[1] * 15.99f) << 4) |
           static_cast<int>(p[2] * 15.99f);
  };
  for (int index : border) ++bins[binOf(at(index))];
  const int common = std::max_element(bins.begin(), bins.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  float key[3] = {0, 0, 0};
  int inBin = 0;
  for (int index : border) {
    // Averaging just the winning bin keeps a figure that touches the border from tinting the key
    // colour. The bin holds at least one pixel, so the division is sound.
    if (binOf(at(index)) != common) continue;
    for (int c = 0; c < 3; ++c) key[c] += at(index)[c];
    ++inBin;
  }
  for (float& c : key) c /= static_cast<float>(inBin);

  const auto isBackground = [&](int index) { return Distance(at(index), key) <= kBackgroundTolerance; };
  const auto matching = std::count_if(border.begin(), border.end(), isBackground);
  // Of 28 border pixels at least 26 must match, since 0.9 x 28 is 25.2.
  if (static_cast<float>(matching) < kBackgroundBorderShare * static_cast<float>(border.size())) return false;

  std::vector<bool> seen(static_cast<size_t>(w) * h, false);
  std::vector<int> stack;
  // Seeding from the border alone means that areas of the background colour enclosed by the
  // figure, such as the white of an eye, stay.
  for (int index : border) {
    if (!seen[static_cast<size_t>(index)] && isBackground(index)) {
      seen[static_cast<size_t>(index)] = true;
      stack.push_back(index);
    }
  }
  while (!stack.empty()) {
    const int index = stack.back();
    stack.pop_back();
    // Cleared pixels read as black, which would match a dark key again; seen stops them from being
    // visited twice.
    std::fill_n(at(index), 4, 0.0f);
    const int x = index % w, y = index / w;
    // No diagonal steps, so the flood can't slip through an outline whose pixels touch only at
    // their corners.
    const std::array<std::array<int, 2>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const auto& step : steps) {
      const int nx = x + step[0], ny = y + step[1];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      const int next = ny * w + nx;
      if (seen[static_cast<size_t>(next)] || !isBackground(next)) continue;
      seen[static_cast<size_t>(next)] = true;
      stack.push_back(next);
    }
  }
  return true;
}

}  // namespace game
