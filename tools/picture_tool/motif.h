// A piece of board with stones on it, drawn with the real tiles and stones: the title,
// the menus and the help pages show positions this way.
#pragma once

#include <string_view>

#include "tools/picture_tool/canvas.h"

namespace art {

// A piece of board of cols x rows points with its top-left point at (x, y), framed. `position`
// holds one character per point, row after row ('.' empty, '1'..'8' a player's stone,
// 'a'..'h' player 1..8's stone just placed, 'x' an empty point marked for the next
// stone, '*' a point the cursor steps over);
// rows are separated by '/'.
void DrawBoardMotif(Canvas& c, int x, int y, int cols, int rows, std::string_view position);
// The screen position of point (col, row) (0-based) of a motif drawn at (x, y).
inline int MotifPointX(int x, int col) {
  return x + 16 * col;
}
inline int MotifPointY(int y, int row) {
  return y + 8 * row;
}

}  // namespace art
