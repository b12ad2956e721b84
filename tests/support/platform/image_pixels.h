// Reading the pixels of an Image block (width, height, then four plane rows per line).
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quill::test {

inline int ImageWidth(const uint8_t* image) {
  return image[0] | (image[1] << 8);
}
inline int ImageHeight(const uint8_t* image) {
  return image[2] | (image[3] << 8);
}

inline int ImagePixel(const uint8_t* image, int x, int y) {
  const int row_bytes = (ImageWidth(image) + 7) / 8;
  const uint8_t* line = image + 4 + static_cast<size_t>(y) * 4 * static_cast<size_t>(row_bytes);
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const int bit = (line[plane * row_bytes + x / 8] >> (7 - x % 8)) & 1;
    colour |= bit << plane;
  }
  return colour;
}

// Every pixel of the image that is not colour 0 shows on page 0 at (x, y) + its place
// (what an image put with PutOr over a black ground leaves).
inline bool ShowsInkOf(const Platform& p, int x, int y, const uint8_t* image) {
  for (int iy = 0; iy < ImageHeight(image); ++iy)
    for (int ix = 0; ix < ImageWidth(image); ++ix) {
      const int c = ImagePixel(image, ix, iy);
      if (c != 0 && p.ReadPixel(x + ix, y + iy) != c) return false;
    }
  return true;
}

}  // namespace quill::test
