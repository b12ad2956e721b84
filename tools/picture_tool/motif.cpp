/*
 * Draws a framed piece of board, then walks the position string once to put stones and marks on
 * its points; the grid goes down first because they are painted over it.
 */
#include "tools/picture_tool/motif.h"

#include "rules/board_geometry.h"
#include "tools/picture_tool/sprites.h"

namespace art {

void DrawBoardMotif(Canvas& c, int x, int y, int cols, int rows, std::string_view position) {
  // a piece cut from the middle of a board: the lines run on to the frame
  const int x1 = x - 6, y1 = y - 3;
  const int x2 = x + 16 * (cols - 1) + 14 + 6, y2 = y + 8 * (rows - 1) + 6 + 3;
  // The frame's outer edge, x - 9 to x + 16 * (cols - 1) + 23, is repeated in DrawingBoxes of
  // pages.cpp; change both together.
  c.Fill(x1 - 3, y1 - 2, x2 + 3, y2 + 2, Red);
  c.Box(x1 - 3, y1 - 2, x2 + 3, y2 + 2, Black);
  c.HLine(x1 - 2, x2 + 2, y1 - 1, LightRed);
  c.VLine(x1 - 2, y1 - 1, y2 + 1, LightRed);
  c.Fill(x1, y1, x2, y2, kBoardSurface);
  for (int r = 0; r < rows; ++r) c.HLine(x1, x2, y + 8 * r + 3, kGridLine);
  for (int col = 0; col < cols; ++col) c.VLine(x + 16 * col + 7, y1, y2, kGridLine);
  int col = 0, r = 0;
  // The string alone moves col and r, so its rows must match cols and rows: in "1./.a" the 'a'
  // lands at (x + 16, y + 8).
  for (char ch : position) {
    if (ch == '/') {
      ++r;
      col = 0;
      continue;
    }
    const int px = MotifPointX(x, col), py = MotifPointY(y, r);
    if (ch >= '1' && ch <= '8') DrawStone(c, px, py, quill::PlayerColour[ch - '0']);
    if (ch >= 'a' && ch <= 'h') {
      // the stone just placed, with white corners around its point
      DrawStone(c, px, py, quill::PlayerColour[ch - 'a' + 1]);
      for (int dx : {-1, 15})
        for (int dy : {-1, 7}) {
          c.Set(px + dx, py + dy, White);
          // The second pixel lies inward, making each corner two pixels wide.
          c.Set(px + dx + (dx < 0 ? 1 : -1), py + dy, White);
        }
    }
    if (ch == 'x') c.Box(px + 3, py + 1, px + 11, py + 5, White);
    if (ch == '*') {
      c.Set(px + 6, py + 3, Yellow);
      c.Set(px + 7, py + 3, Yellow);
      c.Set(px + 8, py + 3, Yellow);
    }
    ++col;
  }
}

}  // namespace art
