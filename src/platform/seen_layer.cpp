/*
 * Draws marks, player numbers and a framed turn row over the window's pixels, and lists which of
 * those items are on show. Both public functions first compare the layer's check pixels with the
 * page's bit planes; one mismatch and nothing is drawn or listed. Stones then pass their own probe
 * test one by one, so one that the page no longer shows is left out. The tests work in page
 * coordinates, while drawing maps page rectangles to the window through the picture geometry and
 * paints them through a clipping canvas. Nothing is kept between calls, and the planes are only
 * read.
 */
#include "platform/seen_layer.h"

#include <algorithm>
#include <array>

namespace quill {

namespace {

constexpr uint32_t kInk = 0xffffffffu;
constexpr uint32_t kEdge = 0xff000000u;
// The marks' line width grows with the picture: one unit a 480 rows of it.
constexpr int kRowsPerUnit = 480;

// The digits 1..8, three columns by five rows, top row first, leftmost column in bit 2.
constexpr std::array<std::array<uint8_t, 5>, 9> kDigits = {{
    {0, 0, 0, 0, 0},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
}};
constexpr int kDigitColumns = 3;
constexpr int kDigitRows = 5;

// Gathers one bit from each plane, plane p giving bit p of the colour. The leftmost pixel of a
// byte is its top bit: x = 10 reads byte 1 of the row, bit 5. Outside the page the result is -1,
// which no real colour equals.
int PagePixel(const uint8_t* planes, int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return -1;
  const size_t offset = static_cast<size_t>(y) * kBytesPerLine + static_cast<size_t>(x >> 3);
  const int bit = 7 - (x & 7);
  int colour = 0;
  for (int p = 0; p < kPlanes; ++p)
    colour |= ((planes[static_cast<size_t>(p) * kPlaneBytes + offset] >> bit) & 1) << p;
  return colour;
}

// A layer without checks counts as on show, since all_of is true for an empty range.
bool ScreenOnShow(const SeenLayer& layer, const uint8_t* planes) {
  return std::all_of(layer.screen_checks.begin(), layer.screen_checks.end(),
                     [&](const PageCheck& c) { return PagePixel(planes, c.x, c.y) == c.colour; });
}

// A negative second_probe_x means there is no second probe; otherwise both pixels must have the
// same probe_colour.
bool StoneOnShow(const SeenStone& s, const uint8_t* planes) {
  return PagePixel(planes, s.probe_x, s.probe_y) == s.probe_colour &&
         (s.second_probe_x < 0 ||
          PagePixel(planes, s.second_probe_x, s.second_probe_y) == s.probe_colour);
}

struct WindowRect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Both edges are mapped, rather than a width being scaled, so page rectangles that touch also
// touch in the window, with no gap or overlap from rounding.
WindowRect OnWindow(const PictureGeometry& g, int x, int y, int width, int height) {
  return WindowRect{WindowXOfPage(g, x), WindowYOfPage(g, y), WindowXOfPage(g, x + width),
                    WindowYOfPage(g, y + height)};
}

class Canvas {
 public:
  Canvas(const PictureGeometry& g, uint32_t* window, int pitch)
      : g_(g), window_(window), pitch_(pitch) {}

  void Fill(WindowRect r, uint32_t colour) {
    const int x0 = std::max(r.x0, 0);
    const int y0 = std::max(r.y0, 0);
    const int x1 = std::min(r.x1, g_.window_width);
    const int y1 = std::min(r.y1, g_.window_height);
    for (int y = y0; y < y1; ++y)
      std::fill(window_ + static_cast<ptrdiff_t>(y) * pitch_ + x0,
                window_ + static_cast<ptrdiff_t>(y) * pitch_ + std::max(x0, x1), colour);
  }

  // A frame `width` thick whose outer edge is r.
  void Frame(WindowRect r, int width, uint32_t colour) {
    Fill({r.x0, r.y0, r.x1, r.y0 + width}, colour);
    Fill({r.x0, r.y1 - width, r.x1, r.y1}, colour);
    Fill({r.x0, r.y0, r.x0 + width, r.y1}, colour);
    Fill({r.x1 - width, r.y0, r.x1, r.y1}, colour);
  }

 private:
  // Held by reference, so the geometry must outlive the canvas.
  const PictureGeometry& g_;
  uint32_t* window_;
  int pitch_;
};

WindowRect Grown(WindowRect r, int by) {
  return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by};
}

// White in a black edge, round the stone and clear of it: seen on every stone colour and
// on the board alike, and the stone's own colour stays whole.
void DrawMark(Canvas& canvas, WindowRect stone, StoneMark mark, int unit) {
  if (mark == StoneMark::kRecent) {
    canvas.Frame(Grown(stone, 2 * unit), 2 * unit, kEdge);
    canvas.Frame(Grown(stone, unit), unit, kInk);
  } else if (mark == StoneMark::kLast) {
    // The black band reaches in to the stone and the white then covers its inner part: with unit
    // 2, 8 pixels of black, of which the inner 6 turn white and the outer 2 stay. In the other
    // order the black would hide the white.
    canvas.Frame(Grown(stone, 4 * unit), 4 * unit, kEdge);
    canvas.Frame(Grown(stone, 3 * unit), 3 * unit, kInk);
  }
}

void DrawDigit(Canvas& canvas, WindowRect box, int digit) {
  if (digit < 1 || digit > 8) return;
  // The spare column and row leave room for the halo. A 40 x 40 box gives min(10, 6) = 6 pixels a
  // cell, so an 18 x 30 digit with a halo of 3.
  const int cell = std::max(
      1, std::min((box.x1 - box.x0) / (kDigitColumns + 1), (box.y1 - box.y0) / (kDigitRows + 1)));
  const int halo = std::max(1, cell / 2);
  const int left = (box.x0 + box.x1 - kDigitColumns * cell) / 2;
  const int top = (box.y0 + box.y1 - kDigitRows * cell) / 2;
  const auto& rows = kDigits[static_cast<size_t>(digit)];
  // All halos go down before any ink; in a single pass a square's halo would cut into the ink of
  // the square before it.
  for (const bool ink : {false, true}) {
    for (int r = 0; r < kDigitRows; ++r) {
      for (int c = 0; c < kDigitColumns; ++c) {
        if (((rows[static_cast<size_t>(r)] >> (kDigitColumns - 1 - c)) & 1) == 0) continue;
        const WindowRect square{left + c * cell, top + r * cell, left + (c + 1) * cell,
                                top + (r + 1) * cell};
        canvas.Fill(ink ? square : Grown(square, halo), ink ? kInk : kEdge);
      }
    }
  }
}

// A right-pointing arrow filling the box's height, flush with its right side.
void DrawArrow(Canvas& canvas, WindowRect box) {
  const int height = box.y1 - box.y0;
  const int half = height / 2;
  for (int row = 0; row < height; ++row) {
    const int reach = half - std::abs(row - half);
    canvas.Fill({box.x1 - reach - 1, box.y0 + row, box.x1, box.y0 + row + 1}, kEdge);
    if (reach > 2) canvas.Fill({box.x1 - reach, box.y0 + row, box.x1 - 1, box.y0 + row + 1}, kInk);
  }
}

}  // namespace

// The value -1 stands for the turn row; the others are indexes into layer.stones, in rising order.
std::vector<int> VisibleSeenItems(const SeenLayer& layer, const SeenOptions& options,
                                  const uint8_t* planes) {
  std::vector<int> items;
  if (!ScreenOnShow(layer, planes)) return items;
  if (options.marks && layer.turn_row.width > 0) items.push_back(-1);
  for (size_t i = 0; i < layer.stones.size(); ++i) {
    const SeenStone& s = layer.stones[i];
    const bool marked = options.marks && s.mark != StoneMark::kNone;
    // These conditions mirror those in DrawSeenLayer, so a change to one needs the same change in
    // the other.
    if ((marked || options.numbers) && StoneOnShow(s, planes)) items.push_back(static_cast<int>(i));
  }
  return items;
}

void DrawSeenLayer(const SeenLayer& layer, const SeenOptions& options, const uint8_t* planes,
                   const PictureGeometry& g, uint32_t* window, int pitch) {
  if (!ScreenOnShow(layer, planes)) return;
  Canvas canvas(g, window, pitch);
  // A picture 960 rows high gives unit 2; below 480 rows the division gives 0, and the max keeps
  // the lines one pixel wide.
  const int unit = std::max(1, g.height / kRowsPerUnit);
  if (options.marks && layer.turn_row.width > 0) {
    const PageRect& r = layer.turn_row;
    const WindowRect row = OnWindow(g, r.x, r.y, r.width, r.height);
    // Unlike a stone's mark, this frame lies inside its rectangle: with unit 2, 6 pixels of black
    // inwards from the edge, the middle 2 then painted white.
    canvas.Frame(row, 3 * unit, kEdge);
    canvas.Frame(Grown(row, -unit), unit, kInk);
    // The arrow in the margin left of the row.
    DrawArrow(canvas, {g.x, row.y0, row.x0 - unit, row.y1});
  }
  // Marks first, so that a neighbour's frame never covers a number.
  // The last stone's mark over its neighbours' smaller ones.
  if (options.marks) {
    for (const StoneMark mark : {StoneMark::kRecent, StoneMark::kLast})
      for (const SeenStone& s : layer.stones)
        if (s.mark == mark && StoneOnShow(s, planes))
          DrawMark(canvas, OnWindow(g, s.x, s.y, s.width, s.height), s.mark, unit);
  }
  if (options.numbers) {
    for (const SeenStone& s : layer.stones)
      if (StoneOnShow(s, planes))
        DrawDigit(canvas, OnWindow(g, s.x, s.y, s.width, s.height), s.player);
  }
}

}  // namespace quill
