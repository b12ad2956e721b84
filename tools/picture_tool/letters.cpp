#include "tools/picture_tool/letters.h"

#include "tools/picture_tool/fonts.h"

namespace art {

namespace {

// Cap height in pixels the letters are sized to: rows 2..8 of the glyph row. On the tall
// pixels of the screen 7 rows already stand higher than the letters are wide.
constexpr int kCapHeight = 7;
constexpr int kFontHeightPx = 10;  // DejaVu Sans Bold's capitals are 7 px at this size

}  // namespace

LetterCells RenderLetter(int g, int width) {
  LetterCells out;
  out.width = width;
  out.cells.assign(static_cast<size_t>(width) * kLetterRows, 0);
  if (g == 27) {
    for (int x = 1; x < width - 1; ++x) out.cells[5 * width + x] = 1;
    return out;
  }
  const char32_t code = static_cast<char32_t>('A' + g - 1);
  // The widest rendering that fits, so narrow and wide letters keep one weight.
  // J and Q may reach one row below the line (row 9, the shadow still fits under it);
  // a letter that reaches further is made a little smaller.
  GlyphBitmap best;
  for (int height = kFontHeightPx; height >= 6 && best.width == 0; --height) {
    for (int w = 6; w <= 40; ++w) {
      // DejaVu Sans Bold's J hangs below the line; the monospaced face's J sits on it
      const Font font =
          Font::Outline(g == 10 ? kDejaVuSansMonoBoldPath : kDejaVuSansBoldPath, w, height);
      GlyphBitmap glyph = font.Glyph(code);
      if (glyph.width > width) break;
      if (glyph.top > kCapHeight || glyph.height - glyph.top > 1) break;
      best = std::move(glyph);
    }
  }
  const int left = (width - best.width) / 2;
  const int top = kLetterCapTop + kCapHeight - best.top;
  for (int y = 0; y < best.height; ++y)
    for (int x = 0; x < best.width; ++x)
      if (best.At(x, y) && top + y >= 0 && top + y < kLetterRows - 1)
        out.cells[(top + y) * width + left + x] = 1;
  return out;
}

}  // namespace art
