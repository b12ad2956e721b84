// The PCX writer: a 640 x 200 picture of colour indices 0..15 as a 16-colour, four-plane,
// run-length coded PCX file (version 5), the format the picture decoder reads and
// ordinary image programs open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quill {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 200;

// One byte per pixel, row after row, each a colour index 0..15 (higher bits are ignored).
struct IndexedPicture {
  std::vector<uint8_t> pixels =
      std::vector<uint8_t>(static_cast<size_t>(kPictureWidth) * kPictureHeight, 0);
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * kPictureWidth + x]; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kPictureWidth + x]; }
};

// The standard 16-colour palette, 0xRRGGBB, as written into the header's colour map.
inline constexpr std::array<uint32_t, 16> kStandardPaletteRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A picture of one colour everywhere.
IndexedPicture MakeFilledPicture(uint8_t colour);
// A picture whose pixel (x, y) is colour_at(x, y).
IndexedPicture MakePicture(const std::function<uint8_t(int x, int y)>& colour_at);

// The whole file: 128-byte header, then each scan line as four plane lines (plane 0..3)
// of 80 bytes, every plane line coded on its own (no run crosses a line).
std::vector<uint8_t> EncodePcx(const IndexedPicture& picture);

// Writes EncodePcx(picture) to path; false when the file cannot be written completely.
bool WritePcxFile(const std::string& path, const IndexedPicture& picture);

}  // namespace quill
