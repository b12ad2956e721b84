// The letters of the roster and the name-entry panel: capitals of a bold outline font,
// each rendered in monochrome as wide as its place in the glyph rows allows.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

inline constexpr int kLetterRows = 11;   // a glyph row is 11 pixels high
inline constexpr int kLetterCapTop = 2;  // the capitals fill rows 2..8

// width x 11 cells, 1 where the letter is inked.
struct LetterCells {
  int width = 0;
  std::vector<uint8_t> cells;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < kLetterRows && cells[y * width + x] != 0;
  }
};

// Glyph g (1..26 for A..Z; 27 draws a dash) fitted into `width` columns.
LetterCells RenderLetter(int g, int width);

}  // namespace art
