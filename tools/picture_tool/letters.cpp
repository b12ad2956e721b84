#include "tools/picture_tool/letters.h"

#include "tools/picture_tool/fonts.h"

namespace art {

namespace {

// Cap height in pixels the letters are sized to; rows 1..9 of the glyph row.
constexpr int kCapHeight = 9;
constexpr int kFontHeightPx = 12;  // DejaVu Sans Bold's capitals are 9 px at this size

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
  // J and Q reach below the line: they are made a little smaller to stay in rows 1..9.
  GlyphBitmap best;
  for (int height = kFontHeightPx; height >= 8 && best.width == 0; --height) {
    for (int w = 6; w <= 40; ++w) {
      const Font font = Font::Outline(kDejaVuSansBoldPath, w, height);
      GlyphBitmap glyph = font.Glyph(code);
      if (glyph.width > width) break;
      if (glyph.height > kCapHeight) break;
      best = std::move(glyph);
    }
  }
  const int left = (width - best.width) / 2;
  const int below = best.height - best.top;  // rows under the baseline
  const int top = kLetterCapTop + kCapHeight - best.top - (below > 0 ? below : 0);
  for (int y = 0; y < best.height; ++y)
    for (int x = 0; x < best.width; ++x)
      if (best.At(x, y) && top + y >= 0 && top + y < kLetterRows - 1)
        out.cells[(top + y) * width + left + x] = 1;
  return out;
}

}  // namespace art
