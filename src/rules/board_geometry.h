// Board geometry and the colour code of the points. The screen is the board: a point is
// empty or holds a stone according to the colour of its probe pixel.
#pragma once

#include <array>

namespace quill {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

inline constexpr int kColumns = 28;
inline constexpr int kRows = 22;
inline constexpr int kPoints = kColumns * kRows;  // 616

// Tables are indexed from 1, as columns, rows and players are numbered; slot 0 is unused.
inline constexpr std::array<int, kColumns + 1> ColumnX = [] {
  std::array<int, kColumns + 1> t{};
  for (int c = 1; c <= kColumns; ++c) t[c] = 181 + 16 * (c - 1);
  return t;
}();
inline constexpr std::array<int, kRows + 1> RowY = [] {
  std::array<int, kRows + 1> t{};
  for (int r = 1; r <= kRows; ++r) t[r] = 8 + 8 * (r - 1);
  return t;
}();

inline constexpr int kFirstX = 181, kLastX = 613, kFirstY = 8, kLastY = 176;
inline constexpr int kStepX = 16, kStepY = 8;
// The probe pixel of the point (x, y) is (x + 7, y + 3).
inline constexpr int kProbeDx = 7, kProbeDy = 3;

inline constexpr int EmptyColour = 8;
// Colour of player k's stone at its probe pixel, k = 1..8.
inline constexpr std::array<int, 9> PlayerColour = {0, 9, 4, 2, 5, 14, 3, 12, 7};

// A line through a point: a step back and a step forward.
struct LineDirection {
  int back_dx, back_dy;
  int forward_dx, forward_dy;
};

// Across, down, falling to the right, rising to the right: the order the rules try them in
// (for a five the earlier one wins a tie).
inline constexpr std::array<LineDirection, 4> kLineDirections = {{
    {-kStepX, 0, +kStepX, 0},
    {0, -kStepY, 0, +kStepY},
    {-kStepX, -kStepY, +kStepX, +kStepY},
    {-kStepX, +kStepY, +kStepX, -kStepY},
}};

// A step from (x, y) stays on the board: the guards are exactly the board edges.
constexpr bool StepStaysOnBoard(int x, int y, int dx, int dy) {
  return (dx >= 0 || x > kFirstX) && (dx <= 0 || x < kLastX) && (dy >= 0 || y > kFirstY) &&
         (dy <= 0 || y < kLastY);
}

// The column 0..27 and row 0..21 of a board point, counted from the top-left point, and
// the point's number 0..615 row by row; PointAt is the point in a column and row.
constexpr int ColumnIndex(Point p) {
  return (p.x - kFirstX) / kStepX;
}
constexpr int RowIndex(Point p) {
  return (p.y - kFirstY) / kStepY;
}
constexpr int GridIndex(Point p) {
  return RowIndex(p) * kColumns + ColumnIndex(p);
}
constexpr Point PointAt(int column_index, int row_index) {
  return Point{kFirstX + kStepX * column_index, kFirstY + kStepY * row_index};
}

// The board tile (1..9) that shows the point (x, y) empty: corners, edges, inner point.
constexpr int BoardTileFor(int x, int y) {
  const int row = (y == kFirstY) ? 0 : (y == kLastY) ? 2 : 1;
  const int col = (x == kFirstX) ? 0 : (x == kLastX) ? 2 : 1;
  return 3 * row + col + 1;
}

// The player (1..8) whose stone shows this probe colour; 0 when no player's does. A
// captured stone's small stone in the scoreboard has the same number.
constexpr int PlayerOfColour(int colour) {
  for (int k = 1; k <= 8; ++k)
    if (PlayerColour[k] == colour) return k;
  return 0;
}

// True when (x, y) is the top-left pixel of one of the 616 points.
constexpr bool IsBoardPoint(int x, int y) {
  return x >= kFirstX && x <= kLastX && (x - kFirstX) % kStepX == 0 && y >= kFirstY &&
         y <= kLastY && (y - kFirstY) % kStepY == 0;
}

}  // namespace quill
