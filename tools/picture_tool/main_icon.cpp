// icon_tool PALETTE SIZE OUT.png: draws the desktop icon, a square board of 5 x 5 points
// with player 1's five in a diagonal row and two of player 2's stones, as a SIZE x SIZE
// PNG with a transparent margin, in the colours of the palette file. Every size is drawn
// for itself: the grid lines fall on whole pixels and are as thick as the size allows,
// and the round edges are smoothed by sampling each pixel 4 x 4 times.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/board_geometry.h"
#include "tools/picture_tool/canvas.h"

namespace {

constexpr int kPoints = 5;      // grid lines each way
constexpr int kSubsamples = 4;  // per pixel, each way

struct Stone {
  int column, row, player;
};
// Player 1's winning diagonal, and two of player 2's stones across it.
constexpr std::array<Stone, 7> kStones = {
    {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {3, 1, 2}, {1, 3, 2}}};

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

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

// The icon's shapes for one size, in pixels.
class IconLayout {
 public:
  explicit IconLayout(int size) : size_(size) {
    margin_ = std::max(1, static_cast<int>(std::lround(size / 16.0)));
    border_ = std::max(1, size / 40);
    corner_ = size / 10.0;
    line_ = std::max(1, size / 96);
    const int inside = size - 2 * margin_ - 2 * border_;
    // three quarters of a step of board outside the outer lines, as on a real board
    pitch_ = static_cast<int>(inside / (kPoints - 1 + 1.5));
    // the grid's first line, on a whole pixel, with the leftover split on both sides
    first_ = margin_ + border_ + (inside - pitch_ * (kPoints - 1) - line_) / 2;
    stone_radius_ = pitch_ * 0.44;
  }

  // The colour at (x, y), a point inside the icon's square.
  Rgba At(double x, double y, const std::array<uint32_t, 16>& rgb) const {
    if (!InRoundedSquare(x, y, margin_, corner_)) return {};
    for (const Stone& s : kStones) {
      const double dx = x - Line(s.column) - line_ / 2.0;
      const double dy = y - Line(s.row) - line_ / 2.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > stone_radius_) continue;
      const int colour = quill::PlayerColour[s.player];
      if (d > stone_radius_ - std::max(1.0, size_ / 64.0)) return Colour(rgb[art::Black]);
      // a highlight up and to the left
      const double hx = dx + stone_radius_ * 0.35, hy = dy + stone_radius_ * 0.35;
      if (std::sqrt(hx * hx + hy * hy) < stone_radius_ * 0.28) return Colour(rgb[art::White]);
      return Colour(rgb[colour]);
    }
    if (!InRoundedSquare(x, y, margin_ + border_, corner_ - border_)) return Colour(rgb[art::Red]);
    for (int i = 0; i < kPoints; ++i) {
      const bool on_column = x >= Line(i) && x < Line(i) + line_;
      const bool on_row = y >= Line(i) && y < Line(i) + line_;
      const bool within = x >= Line(0) && x < Line(kPoints - 1) + line_ && y >= Line(0) &&
                          y < Line(kPoints - 1) + line_;
      if (within && (on_column || on_row)) return Colour(rgb[art::DarkGrey]);
    }
    return Colour(rgb[art::Brown]);
  }

 private:
  static Rgba Colour(uint32_t rgb) {
    return {static_cast<double>(rgb >> 16 & 255), static_cast<double>(rgb >> 8 & 255),
            static_cast<double>(rgb & 255), 1.0};
  }
  int Line(int i) const { return first_ + i * pitch_; }
  // Inside the square inset by `inset` on every side, its corners rounded by `radius`.
  bool InRoundedSquare(double x, double y, double inset, double radius) const {
    const double lo = inset, hi = size_ - inset;
    if (x < lo || x >= hi || y < lo || y >= hi) return false;
    const double cx = std::clamp(x, lo + radius, hi - radius);
    const double cy = std::clamp(y, lo + radius, hi - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  }

  int size_;
  int margin_;
  int border_;
  double corner_;
  int line_;
  int pitch_;
  int first_;
  double stone_radius_;
};

// Each pixel averages its samples, the colours weighted by their cover.
std::vector<uint32_t> DrawIcon(int size, const std::array<uint32_t, 16>& rgb) {
  const IconLayout layout(size);
  std::vector<uint32_t> out(static_cast<size_t>(size) * size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Rgba sum;
      for (int sy = 0; sy < kSubsamples; ++sy)
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const Rgba c =
              layout.At(px + (sx + 0.5) / kSubsamples, py + (sy + 0.5) / kSubsamples, rgb);
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      uint32_t pixel = 0;
      if (sum.a > 0) {
        const auto channel = [&](double v) {
          return static_cast<uint32_t>(std::lround(v / sum.a));
        };
        const auto alpha =
            static_cast<uint32_t>(std::lround(255 * sum.a / (kSubsamples * kSubsamples)));
        pixel = alpha << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
      }
      out[static_cast<size_t>(py) * size + px] = pixel;
    }
  return out;
}

[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// Writes 0xAARRGGBB pixels as an RGBA PNG.
bool WriteRgbaPng(const std::string& path, int size, const std::vector<uint32_t>& pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(size) * 4);
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * size + x];
      uint8_t* out = &row[static_cast<size_t>(x) * 4];
      out[0] = static_cast<uint8_t>(p >> 16);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p);
      out[3] = static_cast<uint8_t>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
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
    if (!WriteRgbaPng(argv[3], size, DrawIcon(size, rgb))) {
      std::cerr << "icon_tool: cannot write " << argv[3] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "icon_tool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
