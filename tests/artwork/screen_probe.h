// Reading what the sprites hold: pixels of an image block and of rectangles of page 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quill::art_test {

inline int ImageWidth(const uint8_t* image) {
  return image[0] | (image[1] << 8);
}
inline int ImageHeight(const uint8_t* image) {
  return image[2] | (image[3] << 8);
}

// The colour of pixel (x, y) of an image block (layout in platform.h).
inline int ImagePixel(const uint8_t* image, int x, int y) {
  const int row_bytes = (ImageWidth(image) + 7) / 8;
  const uint8_t* line = image + 4 + static_cast<size_t>(y) * 4 * row_bytes;
  int colour = 0;
  for (int p = 0; p < 4; ++p)
    if ((line[p * row_bytes + x / 8] >> (7 - x % 8)) & 1) colour |= 1 << p;
  return colour;
}

// The colours of page 0 in the rectangle (corners inclusive), row after row.
inline std::vector<int> ReadArea(const Platform& p, int x1, int y1, int x2, int y2) {
  std::vector<int> colours;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) colours.push_back(p.ReadPixel(x, y));
  return colours;
}
inline std::vector<int> ReadScreen(const Platform& p) {
  return ReadArea(p, 0, 0, 639, 199);
}

// The image's pixels, row after row, to compare with ReadArea.
inline std::vector<int> ImageColours(const uint8_t* image) {
  std::vector<int> colours;
  for (int y = 0; y < ImageHeight(image); ++y)
    for (int x = 0; x < ImageWidth(image); ++x) colours.push_back(ImagePixel(image, x, y));
  return colours;
}

// Where two screens differ first, for failure messages; empty when they are equal.
inline std::string FirstDifference(const std::vector<int>& a, const std::vector<int>& b,
                                   int width = 640, int x0 = 0, int y0 = 0) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      return "(" + std::to_string(x0 + static_cast<int>(i) % width) + "," +
             std::to_string(y0 + static_cast<int>(i) / width) + ") is " + std::to_string(b[i]) +
             ", was " + std::to_string(a[i]);
    }
  }
  return a.size() == b.size() ? "" : "sizes differ";
}

}  // namespace quill::art_test
