// icon_tool PALETTE SIZE OUT.png: draws the desktop icon, a patch of the board with five
// stones in a diagonal row, as a SIZE x SIZE PNG in the colours of the palette file.
#include <array>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "rules/board_geometry.h"
#include "tools/picture_tool/canvas.h"
#include "tools/picture_tool/sprites.h"

namespace {

// The patch: 7 x 5 points of the board's inside, of which the icon shows a window whose
// shape is square on the screen's tall pixels (2.4 times as tall as wide).
constexpr int kPatchColumns = 7, kPatchRows = 5;
constexpr int kWindowHeight = kPatchRows * art::kStoneHeight;  // 35
constexpr int kWindowWidth = kWindowHeight * 12 / 5;           // 84
constexpr int kWindowLeft = (kPatchColumns * art::kStoneWidth - kWindowWidth) / 2;
constexpr int kInnerTile = 5;

struct Stone {
  int column, row, player;
};
// Player 1's winning diagonal through the middle column of the window, and two of player
// 2's stones beside it.
constexpr std::array<Stone, 7> kStones = {
    {{1, 0, 1}, {2, 1, 1}, {3, 2, 1}, {4, 3, 1}, {5, 4, 1}, {4, 1, 2}, {2, 3, 2}}};

art::Canvas DrawPatch() {
  art::Canvas c;
  for (int row = 0; row < kPatchRows; ++row)
    for (int column = 0; column < kPatchColumns; ++column)
      art::DrawBoardTile(c, column * art::kStoneWidth, row * art::kStoneHeight, kInnerTile);
  for (const Stone& s : kStones)
    art::DrawStone(c, s.column * art::kStoneWidth, s.row * art::kStoneHeight,
                   quill::PlayerColour[s.player]);
  return c;
}

// The palette file: 16 lines `index red green blue`.
std::array<uint32_t, 16> ReadPalette(const std::string& path) {
  std::ifstream in(path);
  std::array<uint32_t, 16> rgb{};
  std::array<bool, 16> seen{};
  int index = 0, red = 0, green = 0, blue = 0;
  while (in >> index >> red >> green >> blue) {
    if (index < 0 || index > 15 || red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 ||
        blue > 255)
      throw std::runtime_error("a palette line out of range in " + path);
    rgb[index] = static_cast<uint32_t>(red << 16 | green << 8 | blue);
    seen[index] = true;
  }
  for (bool s : seen)
    if (!s) throw std::runtime_error("not 16 colours in " + path);
  return rgb;
}

// How much of source cell k (of `from` cells) lies under target cell t (of `to` cells):
// the target cell spans [t * from / to, (t + 1) * from / to) in source cells.
double Overlap(int t, int to, int k, int from) {
  const double lo = static_cast<double>(t) * from / to;
  const double hi = static_cast<double>(t + 1) * from / to;
  const double a = lo > k ? lo : k;
  const double b = hi < k + 1 ? hi : k + 1;
  return b > a ? b - a : 0.0;
}

// Each icon pixel is the average colour of the window area under it, so the small sizes
// keep the stones' round edge.
std::vector<uint32_t> Resample(const art::Canvas& c, const std::array<uint32_t, 16>& rgb,
                               int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size) * size);
  for (int ty = 0; ty < size; ++ty) {
    for (int tx = 0; tx < size; ++tx) {
      std::array<double, 3> sum{};
      double weight = 0;
      for (int sy = 0; sy < kWindowHeight; ++sy) {
        const double wy = Overlap(ty, size, sy, kWindowHeight);
        if (wy == 0) continue;
        for (int sx = 0; sx < kWindowWidth; ++sx) {
          const double w = wy * Overlap(tx, size, sx, kWindowWidth);
          if (w == 0) continue;
          const uint32_t p = rgb[c.Get(kWindowLeft + sx, sy)];
          sum[0] += w * (p >> 16 & 255);
          sum[1] += w * (p >> 8 & 255);
          sum[2] += w * (p & 255);
          weight += w;
        }
      }
      uint32_t pixel = 0xFF000000u;
      for (int i = 0; i < 3; ++i)
        pixel |= static_cast<uint32_t>(sum[i] / weight + 0.5) << (16 - 8 * i);
      out[static_cast<size_t>(ty) * size + tx] = pixel;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: icon_tool PALETTE SIZE OUT.png\n";
    return 2;
  }
  try {
    const std::array<uint32_t, 16> rgb = ReadPalette(argv[1]);
    const int size = std::stoi(argv[2]);
    if (size < 16 || size > 1024) throw std::runtime_error("an icon size of 16 to 1024, please");
    const std::vector<uint32_t> pixels = Resample(DrawPatch(), rgb, size);
    if (!quill::WritePng(argv[3], size, size, pixels.data())) {
      std::cerr << "icon_tool: cannot write " << argv[3] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "icon_tool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
