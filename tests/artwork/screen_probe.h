// Reading what the sprites hold: pixels of an image block and of rectangles of page 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/platform/image_pixels.h"

namespace quill::art_test {

using test::ImageHeight;
using test::ImagePixel;
using test::ImageWidth;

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
      std::string where = "(";  // appended: GCC 12 warns wrongly about such sums when optimising
      where.append(std::to_string(x0 + static_cast<int>(i) % width)).append(",");
      where.append(std::to_string(y0 + static_cast<int>(i) / width)).append(") is ");
      where.append(std::to_string(b[i])).append(", was ").append(std::to_string(a[i]));
      return where;
    }
  }
  return a.size() == b.size() ? "" : "sizes differ";
}

}  // namespace quill::art_test
