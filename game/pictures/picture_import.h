#pragma once
// Turns a picture a player brings (the bytes of a PNG or JPEG file) into a
// level picture: the same chain the catalogue's pictures go through (crop to
// what is drawn, area-averaged downscale, alpha threshold, specks, palette),
// after checks that refuse what can't become a wall with a message for the
// player. It runs one step per call, so a progress line can follow it
// between frames.

#include <cstdint>
#include <string>
#include <vector>

#include "game/levels/picture.h"
#include "game/pictures/pixel_art.h"
#include "game/pictures/source_image.h"

namespace game {

struct PictureImportLimits {
  // Files above this are refused unread, bytes.
  std::size_t maxFileBytes = 64u << 20;
  // Pictures above this are refused from their header, before decoding,
  // pixels (25 MP takes a 6000 × 4000 camera photo; decoded it is 100 MB).
  std::int64_t maxPixels = 25'000'000;
  // Either side above this is refused as well, pixels.
  int maxSide = 16384;
  // Either side below this is too small to draw anything, pixels.
  int minSide = 4;
  // Longest side the decoded picture is averaged down to before the chain
  // runs, pixels: far more than any wall needs, and it bounds the work.
  int workingSide = 1024;
  // A wall with fewer bricks than this is refused.
  int minBricks = 16;
};

// Why a picture was refused.
enum class PictureProblem {
  None,
  Unreadable,    // the file could not be opened or read
  NotAnImage,    // neither PNG nor JPEG by its signature
  Damaged,       // a PNG or JPEG that does not decode, or is cut short
  TooLarge,      // over the byte, pixel or side limits
  TooSmall,      // a side under the minimum (a 1 × 1 pixel)
  Transparent,   // nothing is drawn: every pixel is transparent
  SingleColour,  // every pixel is the same colour
  TooLittle,     // so little is drawn that almost no bricks are left
};

class PictureImport {
 public:
  enum class Step { Check, Decode, Crop, Scale, Palette, Done };

  // `name` is how the player knows the file ("cat.png"); it only appears in messages.
  PictureImport(std::vector<std::uint8_t> bytes, std::string name, PixelArtStyle style,
                PictureImportLimits limits = {});
  // A file that could not be read: the import has failed already.
  static PictureImport Refused(std::string name, PictureProblem problem, std::string message);
  // The message for a file of `bytes` over the limit (also said before reading one).
  static std::string FileTooLargeMessage(const std::string& name, std::uintmax_t bytes,
                                         const PictureImportLimits& limits);

  // Runs the next step; false once there is nothing left to run (done or failed).
  bool RunStep();
  // Runs every step left.
  void RunAll();

  // The step RunStep runs next, its position (1-based) among StepCount(),
  // and its words for a progress line ("scaling").
  Step NextStep() const { return next_; }
  int StepNumber() const { return static_cast<int>(next_) + 1; }
  static int StepCount() { return static_cast<int>(Step::Done); }
  static const char* StepName(Step step);

  bool Finished() const { return next_ == Step::Done || Failed(); }
  bool Failed() const { return problem_ != PictureProblem::None; }
  PictureProblem Problem() const { return problem_; }
  // A sentence for the player, naming the file ("cat.txt is not a PNG or JPEG picture.").
  const std::string& Message() const { return message_; }
  const std::string& Name() const { return name_; }

  // The level picture, once done.
  const Picture& Result() const { return picture_; }

 private:
  void Fail(PictureProblem problem, std::string message);
  void Check();
  void Decode();
  void Crop();
  void Scale();
  void Palette();

  std::vector<std::uint8_t> bytes_;
  std::string name_;
  PixelArtStyle style_;
  PictureImportLimits limits_;
  Step next_ = Step::Check;
  PictureProblem problem_ = PictureProblem::None;
  std::string message_;
  SourceImage image_;
  Picture picture_;
};

// Makes the background of a fully opaque picture transparent when its border
// is nearly all one colour (a logo on white): every border-connected pixel
// close to that colour. A photo, whose border varies, is left as it is.
// Returns whether a background was taken out.
bool KeyOutBackground(SourceImage& image);

// The decoded RGBA8 pixels (rows top-down) averaged down so that the longer
// side is at most `maxSide`, as premultiplied coverage.
SourceImage ToSourceImage(int width, int height, const std::vector<std::uint8_t>& rgba, int maxSide);

}  // namespace game
