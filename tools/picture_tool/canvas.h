// A 640 x 200 picture of colour indices 0..15, the unit every drawing of the picture tool
// works on before it is written as a picture file.
#pragma once

#include <array>
#include <cstdint>

namespace art {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 200;

// The standard 16 colours by name, as the palette numbers them.
enum Colour : uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGrey = 7,
  DarkGrey = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

struct Canvas {
  std::array<uint8_t, kWidth * kHeight> pixels{};

  // Outside the picture: writes are dropped, reads give 0.
  void Set(int x, int y, int colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels[y * kWidth + x] = colour & 15;
  }
  int Get(int x, int y) const {
    return (x >= 0 && x < kWidth && y >= 0 && y < kHeight) ? pixels[y * kWidth + x] : 0;
  }
  // Corners inclusive, as the catalogue gives rectangles.
  void Fill(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, colour);
  }
  void HLine(int x1, int x2, int y, int colour) { Fill(x1, y, x2, y, colour); }
  void VLine(int x, int y1, int y2, int colour) { Fill(x, y1, x, y2, colour); }
  void Box(int x1, int y1, int x2, int y2, int colour) {
    HLine(x1, x2, y1, colour);
    HLine(x1, x2, y2, colour);
    VLine(x1, y1, y2, colour);
    VLine(x2, y1, y2, colour);
  }
  // Copies the rectangle (sx1,sy1)-(sx2,sy2) of from to (dx, dy).
  void CopyFrom(const Canvas& from, int sx1, int sy1, int sx2, int sy2, int dx, int dy) {
    for (int y = sy1; y <= sy2; ++y)
      for (int x = sx1; x <= sx2; ++x) Set(dx + x - sx1, dy + y - sy1, from.Get(x, y));
  }
};

}  // namespace art
