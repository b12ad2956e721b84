#include "tools/picture_tool/motif.h"

#include "rules/board_geometry.h"
#include "tools/picture_tool/sprites.h"

namespace art {

void DrawBoardMotif(Canvas& c, int x, int y, int cols, int rows, std::string_view position) {
  const int x2 = x + 16 * (cols - 1) + 14;
  const int y2 = y + 8 * (rows - 1) + 6;
  c.Fill(x - 4, y - 3, x2 + 4, y2 + 3, Red);
  c.Box(x - 4, y - 3, x2 + 4, y2 + 3, Black);
  c.HLine(x - 3, x2 + 3, y - 2, LightRed);
  c.VLine(x - 3, y - 2, y2 + 2, LightRed);
  c.Fill(x - 1, y - 1, x2 + 1, y2 + 1, kBoardSurface);
  // the lines run on through the gaps between tiles
  for (int r = 0; r < rows; ++r) c.HLine(x + 7, x2 - 7, y + 8 * r + 3, kGridLine);
  for (int col = 0; col < cols; ++col) c.VLine(x + 16 * col + 7, y + 3, y2 - 3, kGridLine);
  for (int r = 0; r < rows; ++r) {
    for (int col = 0; col < cols; ++col) {
      const int tr = r == 0 ? 0 : (r == rows - 1 ? 2 : 1);
      const int tc = col == 0 ? 0 : (col == cols - 1 ? 2 : 1);
      DrawBoardTile(c, MotifPointX(x, col), MotifPointY(y, r), 3 * tr + tc + 1);
    }
  }
  int col = 0, r = 0;
  for (char ch : position) {
    if (ch == '/') {
      ++r;
      col = 0;
      continue;
    }
    const int px = MotifPointX(x, col), py = MotifPointY(y, r);
    if (ch >= '1' && ch <= '8') DrawStone(c, px, py, quill::PlayerColour[ch - '0']);
    if (ch == 'x') {
      c.Box(px + 3, py + 1, px + 11, py + 5, White);
    }
    if (ch == '*') {
      c.Set(px + 6, py + 3, Yellow);
      c.Set(px + 7, py + 3, Yellow);
      c.Set(px + 8, py + 3, Yellow);
    }
    ++col;
  }
}

}  // namespace art
