/*
 * Fits the 640 x 200 page into a window and resamples its pixels there. FitPicture settles the
 * rectangle and the whole-number scales, and the mapping, scaling and drawing functions all work
 * from that one geometry. ScalePageInto gets a tap list for each axis from ScaleTaps and blends
 * with Mix, first across columns, then between rows. It leaves the borders alone, so a window
 * needs one DrawPicture before partial updates are enough.
 */
#include "platform/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace quill {

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
// An integer picture may stray this far from 4:3 (as a ratio) before a smaller
// enlargement that keeps the shape better is taken.
constexpr double kIntegerShapeSlack = 1.2;
constexpr int kWeightOne = 256;

// One table serves both directions, so a name from ScalingModeName reads back as the same mode.
struct NamedMode {
  std::string_view name;
  ScalingMode mode;
};
constexpr std::array<NamedMode, 2> kModeNames = {{
    {"sharp", ScalingMode::kSharp},
    {"integer", ScalingMode::kInteger},
}};

// Blends each channel in integers, rounded to nearest: 0 and 255 at weight 192 give 191. The early
// return keeps a's own alpha, while a real blend sets alpha to 255.
uint32_t Mix(uint32_t a, uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  uint32_t out = 0xff000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xff);
    const int cb = static_cast<int>((b >> shift) & 0xff);
    const int c = (ca * (kWeightOne - weight) + cb * weight + kWeightOne / 2) / kWeightOne;
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

}  // namespace

std::string_view ScalingModeName(ScalingMode mode) {
  for (const NamedMode& m : kModeNames)
    if (m.mode == mode) return m.name;
  return "sharp";
}

std::optional<ScalingMode> ScalingModeNamed(std::string_view name) {
  for (const NamedMode& m : kModeNames)
    if (m.name == name) return m.mode;
  return std::nullopt;
}

PictureGeometry FitPicture(int window_width, int window_height, ScalingMode mode) {
  PictureGeometry g;
  g.window_width = std::max(window_width, 1);
  g.window_height = std::max(window_height, 1);
  if (mode == ScalingMode::kSharp) {
    g.width = g.window_width;
    g.height = g.window_height;
    // Cross-multiplied to compare the shapes without fractions. A 1920 x 1080 window is too wide
    // (5760 > 4320), so the width becomes 1440, and the scales below come out as 2 and 5.
    if (static_cast<int64_t>(g.width) * kAspectHeight >
        static_cast<int64_t>(g.height) * kAspectWidth) {
      g.width = g.height * kAspectWidth / kAspectHeight;
    } else {
      g.height = g.width * kAspectHeight / kAspectWidth;
    }
    // The division can reach 0: a window 1 x 1 would otherwise get height 3 / 4 = 0.
    g.width = std::max(g.width, 1);
    g.height = std::max(g.height, 1);
    g.scale_x = std::max(1, g.width / kScreenWidth);
    g.scale_y = std::max(1, g.height / kScreenHeight);
  } else {
    // Page pixels must be 2.4 times as tall as wide for the page to look 4:3.
    const double wanted_y_per_x = static_cast<double>(kScreenWidth) * kAspectHeight /
                                  (static_cast<double>(kScreenHeight) * kAspectWidth);
    const int most_x = std::max(1, g.window_width / kScreenWidth);
    const int most_y = std::max(1, g.window_height / kScreenHeight);
    double best_error = 1e9;
    // The largest enlargement within the slack wins. In 1920 x 1080, sx 3 wants sy 7 but only 5
    // fits, an error of 1.44; sx 2 with sy 5 gives about 1.04 and is taken.
    for (int sx = most_x; sx >= 1; --sx) {
      const int sy = std::clamp(static_cast<int>(std::lround(wanted_y_per_x * sx)), 1, most_y);
      const double shape = static_cast<double>(kScreenWidth * sx) / (kScreenHeight * sy) /
                           (static_cast<double>(kAspectWidth) / kAspectHeight);
      const double error = std::max(shape, 1 / shape);
      if (error <= kIntegerShapeSlack) {
        g.scale_x = sx;
        g.scale_y = sy;
        break;
      }
      // Used when no enlargement is within the slack: the least distorted one stays, the larger on
      // a tie.
      if (error < best_error) {
        best_error = error;
        g.scale_x = sx;
        g.scale_y = sy;
      }
    }
    g.width = kScreenWidth * g.scale_x;
    g.height = kScreenHeight * g.scale_y;
  }
  g.x = (g.window_width - g.width) / 2;
  g.y = (g.window_height - g.height) / 2;
  return g;
}

// Page x 640 lands exactly on the right edge, and neighbouring page spans share their rounded
// edge, so they leave no gap.
int WindowXOfPage(const PictureGeometry& g, int page_x) {
  return g.x + static_cast<int>(static_cast<int64_t>(page_x) * g.width / kScreenWidth);
}

int WindowYOfPage(const PictureGeometry& g, int page_y) {
  return g.y + static_cast<int>(static_cast<int64_t>(page_y) * g.height / kScreenHeight);
}

std::vector<ScaleTap> ScaleTaps(int page, int scale, int out) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(out, 0)));
  const int64_t inner = static_cast<int64_t>(page) * scale;
  // Each window pixel covers (d .. d + 1) * inner / out of the enlarged picture, never more
  // than one of its pixels (the enlargement is at most the window's size): it mixes two
  // only where it straddles their boundary, by how much of it lies past the boundary.
  for (int d = 0; d < out; ++d) {
    // Counting in 1/out units keeps the arithmetic exact. With page 640, scale 2 and out 1440, d =
    // 2 covers 2560..3840 and the boundary is 2880, so the weight is 960 * 256 / 1280 = 192.
    const int64_t start = d * inner;  // in 1/out of an enlarged pixel
    const int64_t end = (d + 1) * inner;
    const int64_t i0 = std::min(start / out, inner - 1);
    const int64_t boundary = (i0 + 1) * out;
    const int64_t i1 = std::min(i0 + 1, inner - 1);
    ScaleTap& t = taps[static_cast<size_t>(d)];
    t.first = static_cast<int>(i0 / scale);
    t.second = static_cast<int>(i1 / scale);
    // Copies of the same page pixel need no mixing. At weight 0 second may still name the next
    // page pixel, so it counts only when the weight is not 0.
    t.weight = (t.first == t.second || end <= boundary)
                   ? 0
                   : static_cast<int>((end - boundary) * kWeightOne / (end - start));
  }
  return taps;
}

RowSpan ScalePageInto(const uint32_t* page_pixels, const PictureGeometry& g, int first_row,
                      int last_row, uint32_t* window, int pitch) {
  const std::vector<ScaleTap> columns = ScaleTaps(kScreenWidth, g.scale_x, g.width);
  const std::vector<ScaleTap> rows = ScaleTaps(kScreenHeight, g.scale_y, g.height);
  RowSpan drawn{g.height, -1};
  for (int dy = 0; dy < g.height; ++dy) {
    const ScaleTap& r = rows[static_cast<size_t>(dy)];
    // A row that blends in a changed second row must be redrawn too, or its soft edge would keep
    // the old colours.
    const bool touched = (r.first >= first_row && r.first <= last_row) ||
                         (r.weight != 0 && r.second >= first_row && r.second <= last_row);
    if (!touched) continue;
    const uint32_t* a = page_pixels + static_cast<ptrdiff_t>(r.first) * kScreenWidth;
    const uint32_t* b = page_pixels + static_cast<ptrdiff_t>(r.second) * kScreenWidth;
    uint32_t* out = window + static_cast<ptrdiff_t>(g.y + dy) * pitch + g.x;
    for (int dx = 0; dx < g.width; ++dx) {
      const ScaleTap& c = columns[static_cast<size_t>(dx)];
      const uint32_t top = Mix(a[c.first], a[c.second], c.weight);
      if (r.weight == 0) {
        out[dx] = top;
      } else {
        out[dx] = Mix(top, Mix(b[c.first], b[c.second], c.weight), r.weight);
      }
    }
    drawn.first = std::min(drawn.first, g.y + dy);
    drawn.last = g.y + dy;
  }
  return drawn;
}

void DrawPicture(const uint32_t* page_pixels, const PictureGeometry& g, uint32_t* window,
                 int pitch) {
  // Black goes down first because the page then overwrites its rectangle; buffer pixels between
  // the window width and the pitch are not touched.
  for (int y = 0; y < g.window_height; ++y)
    std::fill_n(window + static_cast<ptrdiff_t>(y) * pitch, g.window_width, 0xff000000u);
  ScalePageInto(page_pixels, g, 0, kScreenHeight - 1, window, pitch);
}

}  // namespace quill
