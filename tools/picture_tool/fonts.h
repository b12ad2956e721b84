// Text for the pictures, rasterised by FreeType from the fonts of Debian packages:
// bitmap fonts as they are (optionally each pixel doubled across), outline fonts
// rendered in monochrome at a horizontal size 2.4 times their vertical size or less,
// so that they look right on the tall pixels of the 640 x 200 screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/picture_tool/canvas.h"

namespace art {

// One monochrome glyph: rows of 0/1, already stretched.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen to the bitmap's first column
  int top = 0;      // from the baseline up to the bitmap's first row
  int advance = 0;  // pen step
  std::vector<uint8_t> bits;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[y * width + x] != 0;
  }
};

class Font {
 public:
  // A bitmap font's strike of the given pixel height; stretch_x doubles (2) or keeps (1)
  // each pixel across. Throws std::runtime_error when the file or strike is missing.
  static Font Bitmap(const std::string& path, int height_px, int stretch_x);
  // An outline font rendered in monochrome at width_px x height_px per em.
  static Font Outline(const std::string& path, int width_px, int height_px);

  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  GlyphBitmap Glyph(char32_t code) const;
  int Ascent() const { return ascent_; }
  int LineHeight() const { return line_height_; }
  int Width(std::string_view utf8) const;
  // From the pen to the first inked column of the text's first letter.
  int InkLeft(std::string_view utf8) const;
  // Draws the text with its top at y (the baseline is y + Ascent()); returns the pen x.
  int Draw(Canvas& canvas, int x, int y, std::string_view utf8, int colour) const;
  int DrawCentred(Canvas& canvas, int centre_x, int y, std::string_view utf8, int colour) const;
  const std::string& Path() const { return path_; }

 private:
  Font() = default;
  struct Face;
  std::unique_ptr<Face> face_;
  std::string path_;
  int stretch_x_ = 1;
  int ascent_ = 0;
  int line_height_ = 0;
};

// The fonts every picture uses, from their Debian packages.
struct FontSet {
  Font body;     // Spleen 5x8, each pixel doubled across: the running text
  Font small;    // Spleen 5x8 as it is: small print, labels in tight places
  Font heading;  // DejaVu Sans Bold, monochrome, page headings
  Font title;    // DejaVu Serif Bold, monochrome, the game's name
  Font letters;  // DejaVu Sans Bold, monochrome, the roster and panel letters
  Font label;    // DejaVu Sans Bold, monochrome, narrow: the options' names
  static FontSet Load();
};

// Where the font files are; the build passes them to the tool, and these are the defaults.
inline constexpr const char* kSpleen5x8Path = "/usr/share/fonts/X11/misc/spleen-5x8.pcf.gz";
inline constexpr const char* kDejaVuSansBoldPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDejaVuSansMonoBoldPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
inline constexpr const char* kDejaVuSerifBoldPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

// Decodes one UTF-8 character at text[i], moving i past it.
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace art
