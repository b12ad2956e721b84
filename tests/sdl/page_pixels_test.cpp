#include "platform/page_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/page_memory.h"

namespace quill {
namespace {

constexpr std::array<uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// One pixel at a time, straight from the layout: bit p of a pixel's colour in plane p.
std::vector<uint32_t> ReferencePixels(const DisplayPage& page,
                                      const std::array<uint32_t, 16>& palette) {
  std::vector<uint32_t> out(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int colour = 0;
      for (int p = 0; p < kPlanes; ++p)
        if (page.plane(p)[y * kBytesPerLine + x / 8] & (0x80 >> (x % 8))) colour |= 1 << p;
      out[y * kScreenWidth + x] = 0xFF000000u | (palette[colour] & 0xFFFFFFu);
    }
  return out;
}

using Converter = void (*)(const uint8_t*, const std::array<uint32_t, 16>&, uint32_t*);

// Without SSSE3 the shuffle version converts nothing; the portable one stands in for it.
void Shuffled(const uint8_t* planes, const std::array<uint32_t, 16>& palette, uint32_t* pixels) {
  if (!ConvertPageToPixelsShuffled(planes, palette, pixels))
    ConvertPageToPixelsPortable(planes, palette, pixels);
}

struct Way {
  const char* name;
  Converter convert;
};
constexpr Way kWays[] = {{"chosen", ConvertPageToPixels},
                         {"portable", ConvertPageToPixelsPortable},
                         {"shuffled", Shuffled}};

std::vector<uint32_t> Converted(const DisplayPage& page, const std::array<uint32_t, 16>& palette,
                                Converter convert = ConvertPageToPixels) {
  std::vector<uint32_t> out(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  convert(page.bytes.data(), palette, out.data());
  return out;
}

TEST(PagePixels, MatchesThePixelByPixelReadingOnRandomPages) {
  std::mt19937 random(20261222);
  std::array<uint32_t, 16> palette = kEgaPalette;
  for (int round = 0; round < 4; ++round) {
    DisplayPage page;
    for (uint8_t& b : page.bytes) b = static_cast<uint8_t>(random());
    if (round == 3)  // any colour values, including the top byte a palette should not have
      for (uint32_t& c : palette) c = static_cast<uint32_t>(random());
    const std::vector<uint32_t> expected = ReferencePixels(page, palette);
    for (const Way& way : kWays)
      EXPECT_EQ(Converted(page, palette, way.convert), expected) << way.name << " round " << round;
  }
}

TEST(PagePixels, PutsEachColourAtItsPixel) {
  // Colour c at x = c on the first line, the leftmost pixel in the top bit of each plane.
  DisplayPage page;
  for (int c = 0; c < 16; ++c)
    for (int p = 0; p < kPlanes; ++p)
      if (c & (1 << p)) page.plane(p)[c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
  // The last pixel of the page, white.
  for (int p = 0; p < kPlanes; ++p) page.plane(p)[kPlaneBytes - 1] = 0x01;
  const std::vector<uint32_t> pixels = Converted(page, kEgaPalette);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(pixels[c], 0xFF000000u | kEgaPalette[c]);
  EXPECT_EQ(pixels[16], 0xFF000000u);
  EXPECT_EQ(pixels.back(), 0xFFFFFFFFu);
  EXPECT_EQ(pixels[pixels.size() - 2], 0xFF000000u);
}

// A band of rows converts to exactly those rows of the whole page's conversion, row after
// row from the start of the output, and writes nothing past them; a band running off the
// page stops at its edge.
TEST(PagePixels, ARowBandConvertsOnlyItsRows) {
  struct Band {
    int first_row;
    int row_count;
    int rows_out;  // what is left of it on the page
  };
  constexpr Band kBands[] = {{0, 1, 1},    {96, 8, 8}, {199, 1, 1}, {0, 200, 200},
                             {195, 10, 5}, {-3, 5, 2}, {50, 0, 0}};
  std::mt19937 random(1975);
  DisplayPage page;
  for (uint8_t& b : page.bytes) b = static_cast<uint8_t>(random());
  const std::vector<uint32_t> whole = Converted(page, kEgaPalette);
  constexpr uint32_t kUntouched = 0x12345678;
  for (const Band& band : kBands) {
    std::vector<uint32_t> pixels(whole.size(), kUntouched);
    ConvertPageRowsToPixels(page.bytes.data(), kEgaPalette, band.first_row, band.row_count,
                            pixels.data());
    const auto first = static_cast<size_t>(std::max(band.first_row, 0)) * kScreenWidth;
    const auto count = static_cast<size_t>(band.rows_out) * kScreenWidth;
    const std::vector<uint32_t> expected_rows(
        whole.begin() + static_cast<ptrdiff_t>(first),
        whole.begin() + static_cast<ptrdiff_t>(first + count));
    const std::vector<uint32_t> rows(pixels.begin(),
                                     pixels.begin() + static_cast<ptrdiff_t>(count));
    EXPECT_EQ(rows, expected_rows) << "band " << band.first_row << "+" << band.row_count;
    EXPECT_EQ(std::count(pixels.begin() + static_cast<ptrdiff_t>(count), pixels.end(), kUntouched),
              static_cast<ptrdiff_t>(pixels.size() - count))
        << "band " << band.first_row << "+" << band.row_count << " wrote past its rows";
  }
}

}  // namespace
}  // namespace quill
