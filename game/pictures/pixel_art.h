#pragma once
// Turns a full-resolution picture into crisp pixel art for a brick wall:
// crop, area-averaged downscale, alpha threshold (every pixel is either a
// brick or empty), speck clean-up and an optional small palette.

#include "game/levels/picture.h"
#include "game/pictures/source_image.h"

namespace game {

struct PixelArtStyle {
  // Length of the longer side, pixels (bricks).
  int size = 32;
  // Averaged coverage from which a pixel becomes a brick, in (0, 1].
  float alphaThreshold = 0.5f;
  // Colours of the palette; 0 keeps the averaged colours.
  int colours = 12;
  // Saturation factor applied before the palette (1 keeps it).
  float saturation = 1.1f;
  // Groups of touching bricks smaller than this are dropped as specks.
  int minIsland = 4;
};

// The smallest part of `image` holding every pixel with alpha above `minAlpha`.
SourceImage CropToContent(const SourceImage& image, float minAlpha = 0.02f);

// Width and height with the longer side `size` and the aspect of w × h kept.
void FitSize(int w, int h, int size, int* outW, int* outH);

// Each output pixel is the coverage-weighted average of the source area it
// covers (premultiplied, so transparent pixels add no colour).
SourceImage AreaDownscale(const SourceImage& image, int width, int height);

// Pixels whose alpha reaches `threshold` become fully opaque with their
// un-premultiplied colour; the rest become fully transparent. Flips the rows
// into the picture's bottom-up order.
Picture Threshold(const SourceImage& image, float threshold);

// Removes lone bricks (no brick among the four neighbours) and fills
// one-pixel holes (all four neighbours bricks) with their neighbours' mean.
void RemoveSpecks(Picture& picture);

// Drops every group of bricks (touching sideways or diagonally) with fewer
// than `minBricks` bricks.
void RemoveIslands(Picture& picture, int minBricks);

// Multiplies every brick's saturation by `factor`.
void Saturate(Picture& picture, float factor);

// Reduces the bricks to at most `colours` colours (median cut over the
// opaque pixels, each box replaced by its mean). Deterministic.
void Quantize(Picture& picture, int colours);

// The whole chain for one source picture.
Picture MakePixelArt(const SourceImage& source, const PixelArtStyle& style);

}  // namespace game
