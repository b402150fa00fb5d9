// ui-icons: turns colour emoji from Noto Color Emoji into square PNG icons
// for the UI (white-free, transparent background), one file per icon.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// The name becomes the PNG's file name, so it must be unique in the table or a later icon
// overwrites an earlier one.
struct Icon {
  const char* name;
  char32_t codepoint;
};

// What the screens need: money, rewards, boosters, settings, tutorial.
const Icon kIcons[] = {
    {"coin", U'\U0001FA99'},        {"money_bag", U'\U0001F4B0'}, {"cash", U'\U0001F4B5'},
    {"gem", U'\U0001F48E'},         {"star", U'\u2B50'},          {"gift", U'\U0001F381'},
    {"box", U'\U0001F4E6'},         {"video", U'\U0001F3AC'},     {"lock", U'\U0001F512'},
    {"gear", U'\u2699'},            {"sound_on", U'\U0001F50A'},  {"sound_off", U'\U0001F507'},
    {"vibration", U'\U0001F4F3'},   {"calendar", U'\U0001F4C5'},  {"trophy", U'\U0001F3C6'},
    {"shop", U'\U0001F6D2'},        {"lightning", U'\u26A1'},     {"magnet", U'\U0001F9F2'},
    {"saw", U'\U0001FA9A'},         {"hand", U'\U0001F446'},      {"check", U'\u2705'},
    {"cross", U'\u274C'},           {"timer", U'\u23F1'},         {"rocket", U'\U0001F680'},
    {"muscle", U'\U0001F4AA'},      {"fire", U'\U0001F525'},      {"brick", U'\U0001F9F1'},
    {"crown", U'\U0001F451'},       {"heart", U'\u2764'},         {"sparkles", U'\u2728'},
    {"thumbs_up", U'\U0001F44D'},   {"no_signal", U'\U0001F4F5'}, {"home", U'\U0001F3E0'},
    {"play", U'\u25B6'},            {"bucket", U'\U0001FAA3'},    {"palm", U'\U0001F334'},
    {"arrow_up", U'\u2B06'},        {"back", U'\u2B05'},          {"question", U'\u2753'},
    {"ruler", U'\U0001F4CF'},       {"hourglass", U'\u23F3'},     {"gear_wheel", U'\U0001F6DE'},
    {"globe", U'\U0001F310'},       {"scroll", U'\U0001F4DC'},
};

}  // namespace

int main(int argc, char** argv) {
  // Both arguments are positional, so giving an output folder means giving the font path first.
  std::string fontPath = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  std::filesystem::path out = argc > 2 ? argv[2] : std::filesystem::path(BRICKMILL_SOURCE_DIR) / "assets/ui/icons";
  FT_Library lib;
  FT_Face face;
  // FreeType returns zero on success, so the face is opened only once the library has started.
  if (FT_Init_FreeType(&lib) || FT_New_Face(lib, fontPath.c_str(), 0, &face)) {
    std::fprintf(stderr, "ui-icons: cannot open %s (Debian package fonts-noto-color-emoji)\n", fontPath.c_str());
    return 1;
  }
  // Bitmap fonts come in fixed strikes rather than free sizes, and one must be selected before a
  // glyph can be loaded.
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  std::filesystem::create_directories(out);
  int written = 0;
  for (const Icon& icon : kIcons) {
    FT_UInt index = FT_Get_Char_Index(face, icon.codepoint);
    // Index 0 is the font's "missing glyph" entry. A failure here drops this one icon and the loop
    // goes on with the rest.
    if (!index || FT_Load_Glyph(face, index, FT_LOAD_COLOR) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
      std::fprintf(stderr, "ui-icons: no glyph for %s\n", icon.name);
      continue;
    }
    const FT_Bitmap& b = face->glyph->bitmap;
    // The copy below reads four bytes per pixel, so a grey or one-bit bitmap would be misread and
    // run past its rows.
    if (b.pixel_mode != FT_PIXEL_MODE_BGRA) {
      std::fprintf(stderr, "ui-icons: %s is not a colour glyph\n", icon.name);
      continue;
    }
    // Centred in a square canvas with a little margin.
    int w = int(b.width), h = int(b.rows), side = std::max(w, h) + 8;
    // Zero fill leaves the margin fully transparent.
    std::vector<unsigned char> rgba(size_t(side) * side * 4, 0);
    int ox = (side - w) / 2, oy = (side - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Rows are stepped by pitch, the stride in bytes, because a row may be padded beyond width
        // * 4.
        const unsigned char* p = b.buffer + y * b.pitch + x * 4;
        unsigned char* d = &rgba[(size_t(y + oy) * side + (x + ox)) * 4];
        // Dividing by alpha undoes the premultiplication: a stored 64 at alpha 128 becomes 64 *
        // 255 / 128 = 127. Zero alpha is handled apart to avoid dividing by zero, and the cap at
        // 255 covers a channel larger than its alpha.
        int a = p[3];
        // FreeType's colour bitmaps are premultiplied BGRA; PNGs are straight RGBA.
        d[0] = a ? std::min(255, p[2] * 255 / a) : 0;
        d[1] = a ? std::min(255, p[1] * 255 / a) : 0;
        d[2] = a ? std::min(255, p[0] * 255 / a) : 0;
        d[3] = static_cast<unsigned char>(a);
      }
    std::string file = (out / (std::string(icon.name) + ".png")).string();
    // Only files that were really saved are counted, so a total below the table's size means
    // something was skipped or failed.
    if (stbi_write_png(file.c_str(), side, side, 4, rgba.data(), side * 4)) ++written;
  }
  std::printf("ui-icons: wrote %d icons to %s\n", written, out.string().c_str());
  // The face goes first, since closing the library also destroys the faces it still holds.
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return 0;
}
