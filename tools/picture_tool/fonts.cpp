/*
 * Opens font files with FreeType and turns UTF-8 text into coloured pixels on a Canvas. Bitmap and
 * Outline open a face, choose its size and record the line measures; measuring and drawing then
 * decode the text one character at a time and rasterise each through Glyph, with no cache and no
 * kerning. The faces share one library handle. A face has a single glyph slot that the next load
 * overwrites, so Glyph copies the bits out.
 */
#include "tools/picture_tool/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace art {

namespace {

// Starts FreeType on first use and keeps it until the process ends; if the start throws, the next
// call tries again.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
    return lib;
  }();
  return library;
}

}  // namespace

// Owns the FreeType face, so a Font that throws halfway through loading still releases it; face is
// null when the file did not open.
struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// Defaulted here, where Face is complete, because unique_ptr cannot delete an incomplete type. A
// moved-from Font has no face and must not draw.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Font Font::Bitmap(const std::string& path, int height_px, int stretch_x) {
  Font font;
  font.face_ = std::make_unique<Face>();
  font.path_ = path;
  font.stretch_x_ = stretch_x;
  if (FT_New_Face(Library(), path.c_str(), 0, &font.face_->face) != 0)
    throw std::runtime_error("cannot open font " + path);
  FT_Face face = font.face_->face;
  int strike = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i)
    if (face->available_sizes[i].height == height_px) strike = i;
  // The -1 check comes first so that FT_Select_Size never gets an index that was not found.
  if (strike < 0 || FT_Select_Size(face, strike) != 0)
    throw std::runtime_error("font " + path + " has no " + std::to_string(height_px) +
                             " px strike");
  font.ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
  font.line_height_ = height_px;
  return font;
}

Font Font::Outline(const std::string& path, int width_px, int height_px) {
  Font font;
  font.face_ = std::make_unique<Face>();
  font.path_ = path;
  if (FT_New_Face(Library(), path.c_str(), 0, &font.face_->face) != 0)
    throw std::runtime_error("cannot open font " + path);
  FT_Face face = font.face_->face;
  if (FT_Set_Pixel_Sizes(face, width_px, height_px) != 0)
    throw std::runtime_error("cannot size font " + path);
  // FreeType measures in 1/64 pixel; adding 63 rounds up, so 577 (just over 9 pixels) gives 10.
  font.ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  font.line_height_ = static_cast<int>((face->size->metrics.height + 63) >> 6);
  return font;
}

GlyphBitmap Font::Glyph(char32_t code) const {
  GlyphBitmap glyph;
  FT_Face face = face_->face;
  // A glyph that fails to load comes back empty with advance 0, adding neither ink nor width.
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
    return glyph;
  const FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP) FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
  const FT_Bitmap& bm = slot->bitmap;
  glyph.width = static_cast<int>(bm.width) * stretch_x_;
  glyph.height = static_cast<int>(bm.rows);
  glyph.left = slot->bitmap_left * stretch_x_;
  glyph.top = slot->bitmap_top;
  // Rounds to whole pixels before stretching, so a step of 320/64 gives 5, doubled to 10. Only
  // horizontal measures are stretched.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) * stretch_x_;
  glyph.bits.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bm.buffer + y * bm.pitch;
    for (int x = 0; x < static_cast<int>(bm.width); ++x) {
      bool on = false;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        on = (row[x >> 3] >> (7 - (x & 7))) & 1;
      else
        on = row[x] >= 128;
      for (int s = 0; s < stretch_x_; ++s)
        glyph.bits[y * glyph.width + x * stretch_x_ + s] = on ? 1 : 0;
    }
  }
  return glyph;
}

// Needs i < text.size() and moves i on by at least 1, so callers' loops end. C3 A9 gives (3 << 6)
// | 0x29 = 233; a byte that starts no complete two- or three-byte sequence is returned as its own
// value.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80 || i + 1 >= text.size()) {
    ++i;
    return c;
  }
  if ((c & 0xE0) == 0xC0) {
    const char32_t cp = ((c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    i += 2;
    return cp;
  }
  if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
    const char32_t cp = ((c & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    i += 3;
    return cp;
  }
  ++i;
  return c;
}

int Font::Width(std::string_view utf8) const {
  int width = 0;
  for (size_t i = 0; i < utf8.size();) width += Glyph(NextCodePoint(utf8, i)).advance;
  return width;
}

int Font::InkLeft(std::string_view utf8) const {
  if (utf8.empty()) return 0;
  size_t i = 0;
  const GlyphBitmap g = Glyph(NextCodePoint(utf8, i));
  // Columns form the outer loop so that the first hit is the leftmost ink; a blank glyph such as a
  // space falls through to its advance.
  for (int gx = 0; gx < g.width; ++gx)
    for (int gy = 0; gy < g.height; ++gy)
      if (g.At(gx, gy)) return g.left + gx;
  return g.advance;
}

int Font::Draw(Canvas& canvas, int x, int y, std::string_view utf8, int colour) const {
  const int baseline = y + ascent_;
  for (size_t i = 0; i < utf8.size();) {
    const GlyphBitmap g = Glyph(NextCodePoint(utf8, i));
    for (int gy = 0; gy < g.height; ++gy)
      for (int gx = 0; gx < g.width; ++gx)
        if (g.At(gx, gy)) canvas.Set(x + g.left + gx, baseline - g.top + gy, colour);
    x += g.advance;
  }
  return x;
}

int Font::DrawCentred(Canvas& canvas, int centre_x, int y, std::string_view utf8,
                      int colour) const {
  return Draw(canvas, centre_x - Width(utf8) / 2, y, utf8, colour);
}

FontSet FontSet::Load() {
  // The values follow FontSet's member order; swapping two would still compile but give pictures
  // the wrong font.
  return FontSet{
      Font::Bitmap(kSpleen5x8Path, 8, 2),         Font::Bitmap(kSpleen5x8Path, 8, 1),
      Font::Outline(kDejaVuSansBoldPath, 26, 12), Font::Outline(kDejaVuSerifBoldPath, 40, 22),
      Font::Outline(kDejaVuSansBoldPath, 14, 9),  Font::Outline(kDejaVuSansBoldPath, 12, 10),
  };
}

}  // namespace art
