/*
 * Turns a floating-point image with premultiplied alpha into a small picture of bricks.
 * MakePixelArt runs the chain: crop, fit, average down, threshold, clean up, then adjust the
 * colours. The threshold is the turning point: before it rows run top-down and alpha is
 * fractional, after it rows run bottom-up, colours are straight and a pixel is either fully opaque
 * or empty. The later passes rely on that and change the picture in place. Cleaning up before the
 * palette is chosen keeps removed bricks from taking up shades.
 */
#include "game/pictures/pixel_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace game {
namespace {

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SourceImage CropToContent(const SourceImage& image, float minAlpha) {
  // The edges start inside out, so the first drawn pixel sets all four.
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y)[3] > minAlpha) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // Nothing was drawn; MakePixelArt recognises the empty image by its zero width.
  if (right < 0) return {};
  SourceImage cropped(right - left + 1, bottom - top + 1);
  for (int y = 0; y < cropped.height; ++y) {
    for (int x = 0; x < cropped.width; ++x) std::copy_n(image.At(left + x, top + y), 4, cropped.At(x, y));
  }
  return cropped;
}

// The longer side becomes exactly `size`, so small images are enlarged too. At size 40, 200 × 50
// gives 40 × 10, and 1000 × 3 would round to a height of 0 and is raised to 1. The longer side
// must not be zero, as it is the divisor.
void FitSize(int w, int h, int size, int* outW, int* outH) {
  if (w >= h) {
    *outW = size;
    *outH = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * size / w)));
  } else {
    *outH = size;
    *outW = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * size / h)));
  }
}

SourceImage AreaDownscale(const SourceImage& image, int width, int height) {
  SourceImage out(width, height);
  const double sx = static_cast<double>(image.width) / width;
  const double sy = static_cast<double>(image.height) / height;
  for (int oy = 0; oy < height; ++oy) {
    const double y0 = oy * sy, y1 = (oy + 1) * sy;
    for (int ox = 0; ox < width; ++ox) {
      const double x0 = ox * sx, x1 = (ox + 1) * sx;
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      // Limited to the image height because rounding can put the last edge slightly past the
      // image.
      for (int y = static_cast<int>(y0); y < std::min(image.height, static_cast<int>(std::ceil(y1))); ++y) {
        const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0); x < std::min(image.width, static_cast<int>(std::ceil(x1))); ++x) {
          const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
          if (w <= 0) continue;
          const float* p = image.At(x, y);
          // Averaging premultiplied channels keeps the colour of transparent pixels from bleeding
          // into the edges.
          for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
          area += w;
        }
      }
      float* o = out.At(ox, oy);
      for (int c = 0; c < 4; ++c) o[c] = area > 0 ? static_cast<float>(sum[c] / area) : 0.0f;
    }
  }
  return out;
}

Picture Threshold(const SourceImage& image, float threshold) {
  Picture picture(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float* p = image.At(x, y);
      // The second test matters for a threshold of 0, where an empty pixel would otherwise be
      // divided by its zero alpha.
      if (p[3] < threshold || p[3] <= 0) continue;
      // Dividing by alpha undoes the premultiplication: 0.3 at alpha 0.6 is 0.5, stored as 128.
      // The row is flipped, so the image's top row lands at height - 1.
      picture.SetPixel(x, image.height - 1 - y,
                       {ToByte(p[0] / p[3]), ToByte(p[1] / p[3]), ToByte(p[2] / p[3]), 255});
    }
  }
  return picture;
}

void RemoveSpecks(Picture& picture) {
  // Neighbours are read from this copy, so one change can't set off others further along the scan.
  const Picture before = picture;
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      int bricks = 0;
      int sum[3] = {0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        int nx = x + dx[i], ny = y + dy[i];
        if (nx < 0 || ny < 0 || nx >= before.Width() || ny >= before.Height() || !before.IsOpaque(nx, ny)) continue;
        Color32 c = before.GetPixel(nx, ny);
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
        ++bricks;
      }
      // Diagonal neighbours don't count, so a brick touching others just at its corners is removed
      // too.
      if (before.IsOpaque(x, y) && bricks == 0) {
        picture.SetPixel(x, y, {});
      } else if (!before.IsOpaque(x, y) && bricks == 4) {
        // A hole takes the mean colour of its four neighbours. A gap on the picture's border has
        // fewer than four and stays open.
        picture.SetPixel(x, y, {static_cast<std::uint8_t>(sum[0] / 4), static_cast<std::uint8_t>(sum[1] / 4),
                                static_cast<std::uint8_t>(sum[2] / 4), 255});
      }
    }
  }
}

// Flood-fills each group of opaque pixels, diagonals included, and clears those with fewer than
// `minBricks`; a group of exactly that size stays.
void RemoveIslands(Picture& picture, int minBricks) {
  const int w = picture.Width(), h = picture.Height();
  std::vector<int> group(static_cast<size_t>(w) * h, -1);
  std::vector<int> stack;
  std::vector<int> members;
  for (int start = 0; start < w * h; ++start) {
    if (group[static_cast<size_t>(start)] >= 0 || !picture.IsOpaque(start % w, start / w)) continue;
    members.clear();
    stack.assign(1, start);
    // Pixels are marked when pushed, not when popped, so each enters the stack once. Cleared
    // groups keep their mark.
    group[static_cast<size_t>(start)] = start;
    while (!stack.empty()) {
      int at = stack.back();
      stack.pop_back();
      members.push_back(at);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int x = at % w + dx, y = at / w + dy;
          if (x < 0 || y < 0 || x >= w || y >= h) continue;
          int next = y * w + x;
          if (group[static_cast<size_t>(next)] >= 0 || !picture.IsOpaque(x, y)) continue;
          group[static_cast<size_t>(next)] = start;
          stack.push_back(next);
        }
      }
    }
    if (static_cast<int>(members.size()) < minBricks) {
      for (int at : members) picture.SetPixel(at % w, at / w, {});
    }
  }
}

// Moves each channel away from the pixel's grey: with a factor of 1.5 and grey at 0.5, 0.6 becomes
// 0.65. A factor of 0 gives plain grey, and pixels that are already grey stay as they are.
void Saturate(Picture& picture, float factor) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      Color32 c = picture.GetPixel(x, y);
      if (c.a != 255) continue;
      // Rec. 709 luma as the grey the colour moves away from.
      float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
      float grey = 0.2126f * r + 0.7152f * g + 0.0722f * b;
      picture.SetPixel(x, y, {ToByte(grey + (r - grey) * factor), ToByte(grey + (g - grey) * factor),
                              ToByte(grey + (b - grey) * factor), 255});
    }
  }
}

// Works in two passes: the opaque colours are split into boxes whose means form the palette, then
// each opaque pixel takes its nearest entry. The second pass has to search, because sorting loses
// where a colour came from.
void Quantize(Picture& picture, int colours) {
  using Rgb = std::array<int, 3>;
  std::vector<Rgb> pixels;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      Color32 c = picture.GetPixel(x, y);
      if (c.a == 255) pixels.push_back({c.r, c.g, c.b});
    }
  }
  if (pixels.empty() || colours <= 0) return;

  // Median cut: split the box with the widest channel range (weighted by its
  // pixel count, so large areas get more shades) at its median.
  struct Box {
    // A half-open range of `pixels`; together the boxes cover the whole list without overlap.
    size_t begin, end;
  };
  // Returns the widest spread and its channel; on a tie the earlier channel wins.
  auto range = [&](const Box& box, int* channel) {
    int best = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (size_t i = box.begin; i < box.end; ++i) {
        lo = std::min(lo, pixels[i][c]);
        hi = std::max(hi, pixels[i][c]);
      }
      if (hi - lo > best) {
        best = hi - lo;
        *channel = c;
      }
    }
    return best;
  };
  std::vector<Box> boxes{{0, pixels.size()}};
  while (static_cast<int>(boxes.size()) < colours) {
    int pick = -1, pickChannel = 0;
    double pickScore = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int channel = 0;
      int spread = range(boxes[b], &channel);
      // The square root tempers the pixel count: a spread of 40 over 100 pixels scores 400 and
      // beats a spread of 100 over 9 pixels, which scores 300.
      double score = spread * std::sqrt(static_cast<double>(boxes[b].end - boxes[b].begin));
      if (spread > 0 && score > pickScore) {
        pickScore = score;
        pick = static_cast<int>(b);
        pickChannel = channel;
      }
    }
    // Each box is down to a single colour, so the palette stays shorter than asked.
    if (pick < 0) break;
    Box box = boxes[static_cast<size_t>(pick)];
    // A stable sort fixes the order of equal values, which decides what falls on either side of
    // the median and so the palette.
    std::stable_sort(pixels.begin() + static_cast<long>(box.begin), pixels.begin() + static_cast<long>(box.end),
                     [&](const Rgb& a, const Rgb& b) { return a[pickChannel] < b[pickChannel]; });
    // A picked box has at least two pixels, so both halves are non-empty and the mean below
    // doesn't divide by zero.
    size_t middle = box.begin + (box.end - box.begin) / 2;
    boxes[static_cast<size_t>(pick)] = {box.begin, middle};
    boxes.push_back({middle, box.end});
  }

  std::vector<Rgb> palette;
  for (const Box& box : boxes) {
    long sum[3] = {0, 0, 0};
    for (size_t i = box.begin; i < box.end; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += pixels[i][c];
    }
    long n = static_cast<long>(box.end - box.begin);
    // Adding half of n rounds to nearest: a sum of 5 over 2 pixels gives 3, not 2.
    palette.push_back({static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                       static_cast<int>((sum[2] + n / 2) / n)});
  }

  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      Color32 c = picture.GetPixel(x, y);
      if (c.a != 255) continue;
      // Nearest by a perceptual weighting of the channels (green counts most).
      const Rgb* best = &palette[0];
      long bestDistance = -1;
      for (const Rgb& p : palette) {
        long dr = p[0] - c.r, dg = p[1] - c.g, db = p[2] - c.b;
        // A difference of 10 costs 200 in red, 400 in green and 300 in blue. On equal distances
        // the earlier palette entry stays.
        long distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
          bestDistance = distance;
          best = &p;
        }
      }
      picture.SetPixel(x, y, {static_cast<std::uint8_t>((*best)[0]), static_cast<std::uint8_t>((*best)[1]),
                              static_cast<std::uint8_t>((*best)[2]), 255});
    }
  }
}

// Returns an empty picture when nothing is drawn, before FitSize would divide by a zero side.
Picture MakePixelArt(const SourceImage& source, const PixelArtStyle& style) {
  SourceImage cropped = CropToContent(source);
  if (cropped.width == 0) return {};
  int w = 0, h = 0;
  FitSize(cropped.width, cropped.height, style.size, &w, &h);
  Picture picture = Threshold(AreaDownscale(cropped, w, h), style.alphaThreshold);
  RemoveSpecks(picture);
  // A group has at least one brick, so a minimum of 1 or less would remove nothing.
  if (style.minIsland > 1) RemoveIslands(picture, style.minIsland);
  if (style.saturation != 1.0f) Saturate(picture, style.saturation);
  // Last, so the palette is chosen from the saturated colours and no later pass adds shades beyond
  // `colours`.
  if (style.colours > 0) Quantize(picture, style.colours);
  return picture;
}

}  // namespace game
