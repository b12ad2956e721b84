/*
 * Converts between board points and their short text names, using the 1-based column and row as
 * the common step in both directions.
 */
#include "rules/point_names.h"

#include "rules/board_geometry.h"

namespace quill {

namespace {

char ColumnLetter(int column) {
  return column <= 26 ? static_cast<char>('a' + column - 1) : static_cast<char>('A' + column - 27);
}

int ColumnOfLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
  // Case matters: 'b' is column 2 but 'B' is 28; 0 marks a letter with no column.
  if (letter == 'A' || letter == 'B') return letter - 'A' + 27;
  return 0;
}

}  // namespace

int ColumnOf(Point point) {
  return ColumnIndex(point) + 1;
}

int RowOf(Point point) {
  return RowIndex(point) + 1;
}

std::string PointName(Point point) {
  // Must precede ColumnOf, whose division rounds down: (190, 8) would otherwise pass for a1.
  if (!IsBoardPoint(point.x, point.y)) {
    // appended, not added up: GCC 12 warns wrongly (-Wrestrict) about such sums when
    // optimising
    std::string name = "(";
    name.append(std::to_string(point.x)).append(",").append(std::to_string(point.y)).append(")");
    return name;
  }
  return std::string(1, ColumnLetter(ColumnOf(point))) + std::to_string(RowOf(point));
}

std::optional<Point> ParsePointName(std::string_view name) {
  // At most two digits follow the letter, so row cannot exceed 99.
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  const int column = ColumnOfLetter(name.front());
  int row = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    row = row * 10 + (name[i] - '0');
  }
  // Checked before the tables are indexed; a leading zero passes, so "e05" gives the same point as
  // "e5".
  if (column == 0 || row < 1 || row > kRows) return std::nullopt;
  return Point{ColumnX[column], RowY[row]};
}

}  // namespace quill
