// Display memory of the 640 x 200 16-colour mode: two pages of four bit planes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quill {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 200;
inline constexpr int kBytesPerLine = 80;  // one bit per pixel in each plane
inline constexpr int kPlaneBytes = kBytesPerLine * kScreenHeight;  // 16000
inline constexpr int kPlanes = 4;
inline constexpr int kPageBytes = kPlaneBytes * kPlanes;  // 64000

// One page: plane 0 first, then planes 1..3; each plane 80 bytes a scan line with the
// leftmost pixel in the top bit. A pixel's colour is bit p of plane p for p = 0..3.
struct DisplayPage {
  std::array<uint8_t, kPageBytes> bytes{};
  uint8_t* plane(int p) { return bytes.data() + static_cast<size_t>(p) * kPlaneBytes; }
  const uint8_t* plane(int p) const { return bytes.data() + static_cast<size_t>(p) * kPlaneBytes; }
  // The colour (0..15) of the pixel (x, y); 0 outside the screen.
  int Pixel(int x, int y) const {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
    const size_t offset = static_cast<size_t>(y) * kBytesPerLine + static_cast<size_t>(x >> 3);
    const int bit = 7 - (x & 7);
    int colour = 0;
    for (int p = 0; p < kPlanes; ++p) colour |= ((plane(p)[offset] >> bit) & 1) << p;
    return colour;
  }
};

struct DisplayPages {
  std::array<DisplayPage, 2> page{};
};

class Platform;

// The direct byte window on page 0 (the drawing page). A byte written at an offset
// lands unchanged in every plane whose bit is set in the SelectWritePlanes mask; offsets
// at or past the end of the page are ignored, so nothing is ever written outside it.
class PagePlaneMemory {
 public:
  explicit PagePlaneMemory(Platform& platform) : platform_(platform) {}
  void Write(size_t offset, uint8_t value);
  // Plane p (0..3) of page 0 for writers that select one plane at a time and write
  // whole stretches (the picture decoder). Marks the shown picture as changed.
  uint8_t* Plane(int p);

 private:
  Platform& platform_;
};

// Turns a page into 32-bit pixels (0xAARRGGBB, alpha 255) in the palette's colours:
// 640 x 200, row after row. `palette` holds 16 entries 0xRRGGBB.
void ConvertPageToPixels(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                         uint32_t* pixels);
// Only page rows first_row .. first_row + row_count - 1 (clipped to the page), row after
// row: pixels[0] is the first row's leftmost pixel.
void ConvertPageRowsToPixels(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                             int first_row, int row_count, uint32_t* pixels);

}  // namespace quill
