// Where the 640 x 200 page lands in a window of any size, and how its pixels are scaled
// there. Host-independent: the SDL host and a web host call the same pure functions over
// their own pixel buffers.
//
// Sharp: the page fills the largest 4:3 rectangle. It is first enlarged by whole numbers
// (every page pixel sx x sy window pixels, nearest), then that picture is stretched
// linearly to the rectangle: each page pixel covers sx or sx + 1 columns and sy or sy + 1
// rows, with a soft edge at most one pixel wide.
// Integer: whole-number enlargement only, centred with black borders, the shape as near
// 4:3 as whole numbers allow.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/page_memory.h"

namespace quill {

enum class ScalingMode { kSharp, kInteger };

std::string_view ScalingModeName(ScalingMode mode);
std::optional<ScalingMode> ScalingModeNamed(std::string_view name);

// Windows smaller than this cannot show the page readably; the hosts refuse smaller.
inline constexpr int kMinimumWindowWidth = 640;
inline constexpr int kMinimumWindowHeight = 480;

struct PictureGeometry {
  int window_width = 0;
  int window_height = 0;
  // The picture's rectangle in the window.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The whole-number enlargement before the linear step.
  int scale_x = 1;
  int scale_y = 1;
};

PictureGeometry FitPicture(int window_width, int window_height, ScalingMode mode);

// The window position of the page point (page_x, page_y), corners of pixels: page_x 0 is
// the picture's left edge, kScreenWidth its right edge.
int WindowXOfPage(const PictureGeometry& g, int page_x);
int WindowYOfPage(const PictureGeometry& g, int page_y);

// One window column (or row) of the picture: the two page columns it mixes and the
// weight of the second, 0..256.
struct ScaleTap {
  int first = 0;
  int second = 0;
  int weight = 0;
};

// Taps for `out` window pixels showing `page` page pixels enlarged `scale` times first.
std::vector<ScaleTap> ScaleTaps(int page, int scale, int out);

// Scales a page (640 x 200 pixels 0xAARRGGBB) into the picture rectangle of a window
// buffer (pitch in pixels), only the window rows that show page rows first_row..last_row.
// Returns the window rows drawn, first and last (first > last when none).
struct RowSpan {
  int first = 0;
  int last = -1;
};
RowSpan ScalePageInto(const uint32_t* page_pixels, const PictureGeometry& g, int first_row,
                      int last_row, uint32_t* window, int pitch);

// Whole-window draw: black borders, then the page.
void DrawPicture(const uint32_t* page_pixels, const PictureGeometry& g, uint32_t* window,
                 int pitch);

}  // namespace quill
