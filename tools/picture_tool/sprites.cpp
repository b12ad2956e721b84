/*
 * Paints the game's small pieces into a canvas from fixed offsets and row tables. Stones of both
 * sizes go through one disc painter, which takes its shading from the colour partners, and one
 * tile painter serves both the sprite sheet and the full board. Nothing is kept between calls.
 * Each piece of fixed size fills its whole rectangle, so it replaces whatever was there. Within a
 * procedure later strokes cover earlier ones, so their order matters.
 */
#include "tools/picture_tool/sprites.h"

#include <array>

#include "pictures/screen_places.h"
#include "rules/board_geometry.h"

namespace art {

namespace {

// The disc of a stone: first and last column of each of its seven rows. On the screen's
// tall pixels 15 x 7 is round.
constexpr std::array<std::array<int, 2>, kStoneHeight> kStoneRows = {
    {{4, 10}, {1, 13}, {0, 14}, {0, 14}, {0, 14}, {1, 13}, {4, 10}}};
constexpr std::array<std::array<int, 2>, kSmallStoneHeight> kSmallStoneRows = {
    {{3, 7}, {1, 9}, {0, 10}, {1, 9}, {3, 7}}};

template <size_t N>
bool InDisc(const std::array<std::array<int, 2>, N>& rows, int x, int y) {
  // The row test comes first because the edge test asks about rows -1 and N, which would otherwise
  // index outside the table.
  return y >= 0 && y < static_cast<int>(N) && x >= rows[y][0] && x <= rows[y][1];
}

// Sets every pixel of the width x N box: ground outside the disc, black on the rim if one is asked
// for, else the colour or its darker partner. hx and hy count from the box's corner, not from the
// disc's centre.
template <size_t N>
void DrawDisc(Canvas& c, int x0, int y0, int width, const std::array<std::array<int, 2>, N>& rows,
              int colour, int ground, int hx, int hy, bool rim) {
  const int dark = DarkerColour(colour);
  const int light = LighterColour(colour);
  const int cx = width / 2;
  const int cy = static_cast<int>(N) / 2;
  for (int y = 0; y < static_cast<int>(N); ++y) {
    for (int x = 0; x < width; ++x) {
      int p = ground;
      if (InDisc(rows, x, y)) {
        const bool edge = !InDisc(rows, x - 1, y) || !InDisc(rows, x + 1, y) ||
                          !InDisc(rows, x, y - 1) || !InDisc(rows, x, y + 1);
        // Rows weigh three times as much as columns, so the shadow's border slants. With the large
        // stone's limit of 6 it starts at x = 10 in row 4 (3 + 3) and at x = 7 in row 5 (0 + 6).
        const int dx = x - cx, dy = y - cy;
        // the lower right of the disc turns away from the light
        const bool shade = dx + 3 * dy >= (rim ? 6 : 4);
        if (edge && rim) {
          p = Black;
        } else {
          p = (shade && dark != colour) ? dark : colour;
        }
      }
      c.Set(x0 + x, y0 + y, p);
    }
  }
  // the highlight, up and left of the centre, never on it
  c.Set(x0 + hx, y0 + hy, White);
  // Bright colours have White as their partner and keep the single white pixel; Red, for one, gets
  // a LightRed pixel beside it.
  if (light != White && light != colour) c.Set(x0 + hx + 1, y0 + hy, light);
}

}  // namespace

// A colour with no darker partner comes back unchanged, which leaves its disc unshaded.
int DarkerColour(int colour) {
  switch (colour) {
    case LightBlue:
      return Blue;
    case LightGreen:
      return Green;
    case LightCyan:
      return Cyan;
    case LightRed:
      return Red;
    case LightMagenta:
      return Magenta;
    case Yellow:
      return Brown;
    case White:
      return LightGrey;
    case LightGrey:
      return DarkGrey;
    default:
      return colour;
  }
}

int LighterColour(int colour) {
  switch (colour) {
    case Blue:
      return LightBlue;
    case Green:
      return LightGreen;
    case Cyan:
      return LightCyan;
    case Red:
      return LightRed;
    case Magenta:
      return LightMagenta;
    case Brown:
      return Yellow;
    case DarkGrey:
      return LightGrey;
    default:
      return White;
  }
}

void DrawStone(Canvas& c, int x, int y, int colour) {
  DrawDisc(c, x, y, kStoneWidth, kStoneRows, colour, kStoneGround, 4, 1, true);
}

void DrawSmallStone(Canvas& c, int x, int y, int colour) {
  // on the black of the pairs column a rim would only eat the small disc
  DrawDisc(c, x, y, kSmallStoneWidth, kSmallStoneRows, colour, Black, 3, 1, false);
}

void DrawBoardTile(Canvas& c, int x, int y, int tile) {
  // Tile 6 gives row 1, column 2, the right border: its horizontal line stops at the centre, its
  // vertical one runs the full height.
  const int row = (tile - 1) / 3;
  const int col = (tile - 1) % 3;
  c.Fill(x, y, x + kStoneWidth - 1, y + kStoneHeight - 1, kBoardSurface);
  const int cx = x + quill::kProbeDx;
  const int cy = y + quill::kProbeDy;
  // the lines run to the tile's edges except past the board's border
  c.HLine(col == 0 ? cx : x, col == 2 ? cx : x + kStoneWidth - 1, cy, kGridLine);
  c.VLine(cx, row == 0 ? cy : y, row == 2 ? cy : y + kStoneHeight - 1, kGridLine);
}

void DrawBoardSurface(Canvas& c) {
  c.Fill(quill::kBoardArea.left, quill::kBoardArea.top, quill::kBoardArea.right,
         quill::kBoardArea.bottom, kBoardSurface);
  const int first_x = quill::kFirstX + quill::kProbeDx;
  const int last_x = quill::kLastX + quill::kProbeDx;
  const int first_y = quill::kFirstY + quill::kProbeDy;
  const int last_y = quill::kLastY + quill::kProbeDy;
  // The long lines go down first so that they also cross any pixels between tiles; the tiles then
  // repaint their own parts. The offsets 3 and 7 have to agree with the probe offsets in
  // DrawBoardTile, or the lines would break at the tiles' edges.
  for (int r = 1; r <= quill::kRows; ++r) c.HLine(first_x, last_x, quill::RowY[r] + 3, kGridLine);
  for (int col = 1; col <= quill::kColumns; ++col)
    c.VLine(quill::ColumnX[col] + 7, first_y, last_y, kGridLine);
  for (int r = 1; r <= quill::kRows; ++r)
    for (int col = 1; col <= quill::kColumns; ++col)
      DrawBoardTile(c, quill::ColumnX[col], quill::RowY[r],
                    quill::BoardTileFor(quill::ColumnX[col], quill::RowY[r]));
}

// The frame must be 1..4: it indexes two tables whose entry 0 is only padding.
void DrawPointer(Canvas& c, int x, int y, int frame) {
  c.Fill(x, y, x + kPointerWidth - 1, y + kPointerHeight - 1, kMenuGround);
  // an arrow head that swings forward and back: frames 1..4 put its tip 0, 1, 2, 1 on
  const int shift = std::array<int, 5>{0, 0, 1, 2, 1}[frame];
  const std::array<int, 5> shaft_colour = {0, Yellow, Yellow, White, Yellow};
  for (int dy = 0; dy < kPointerHeight; ++dy) {
    const int reach = 3 - (dy < 3 ? 3 - dy : dy - 3);  // 0..3..0
    // In the middle row of frame 3 this is 8 + 2 + 3 = 13, the last column of the cell, so a wider
    // swing would spill out of it.
    const int tip = 8 + shift + reach;
    const int tail = 8 + shift - 3 + reach;
    for (int px = tail; px <= tip; ++px) c.Set(x + px, y + dy, px == tip ? White : Yellow);
  }
  c.HLine(x + 1 + shift, x + 6 + shift, y + 3, shaft_colour[frame]);
  c.Set(x + 1 + shift, y + 2, DarkGrey);
  c.Set(x + 1 + shift, y + 4, DarkGrey);
}

void DrawOptionOn(Canvas& c, const FontSet& fonts, int x, int y) {
  c.Fill(x, y, x + kOptionBoxWidth - 1, y + kOptionBoxHeight - 1, kMenuGround);
  c.Fill(x + 1, y + 1, x + 20, y + 9, Green);
  c.HLine(x + 1, x + 20, y + 1, LightGreen);
  c.VLine(x + 1, y + 1, y + 9, LightGreen);
  // Black comes after the light lines and takes the two corners they share.
  c.HLine(x + 1, x + 20, y + 9, Black);
  c.VLine(x + 20, y + 1, y + 9, Black);
  fonts.small.DrawCentred(c, x + 11, y + 2, "ON", White);
}

void DrawOptionOff(Canvas& c, const FontSet& fonts, int x, int y) {
  c.Fill(x, y, x + kOptionBoxWidth - 1, y + kOptionBoxHeight - 1, kMenuGround);
  c.Fill(x + 1, y + 1, x + 20, y + 9, Black);
  c.Box(x + 1, y + 1, x + 20, y + 9, DarkGrey);
  fonts.small.DrawCentred(c, x + 11, y + 2, "OFF", LightGrey);
}

void DrawAlertOffMarker(Canvas& c, int x, int y) {
  c.Fill(x, y, x + kOptionBoxWidth - 1, y + kOptionBoxHeight - 1, kMenuGround);
  // a small loudspeaker, struck through: the alert needs the sound
  c.Fill(x + 6, y + 4, x + 8, y + 6, LightGrey);
  for (int i = 0; i < 4; ++i) c.VLine(x + 9 + i, y + 4 - i, y + 6 + i, LightGrey);
  for (int i = 0; i < 9; ++i) c.Set(x + 5 + i * 1, y + 1 + i, LightRed);
  for (int i = 0; i < 9; ++i) c.Set(x + 6 + i * 1, y + 1 + i, LightRed);
}

// The rings leave x1 + 5..x2 - 5 by y1 + 4..y2 - 5 free for the contents.
void DrawPanelFrame(Canvas& c, int x1, int y1, int x2, int y2) {
  c.Fill(x1, y1, x2, y2, kPanelBody);
  c.Box(x1, y1, x2, y2, Black);
  c.Box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, LightCyan);
  c.Box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, Cyan);
  c.Box(x1 + 4, y1 + 3, x2 - 4, y2 - 3, LightBlue);
  c.HLine(x1 + 5, x2 - 5, y2 - 4, Black);
}

void DrawSunkField(Canvas& c, int x1, int y1, int x2, int y2, int fill) {
  c.HLine(x1 - 1, x2 + 1, y1 - 1, Black);
  c.VLine(x1 - 1, y1 - 1, y2 + 1, Black);
  // The light lines take the lower left corner but leave the upper right one black.
  c.HLine(x1 - 1, x2 + 1, y2 + 1, LightBlue);
  c.VLine(x2 + 1, y1, y2 + 1, LightBlue);
  c.Fill(x1, y1, x2, y2, fill);
}

}  // namespace art
