// Point names as players and the game's records write them: a column letter and a row
// number. Columns a..z are 1..26 and A, B are 27 and 28; rows 1..22 run top to bottom.
// So a1 is (181, 8), B1 (613, 8), a22 (181, 176), B22 (613, 176).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/game_record.h"

namespace quill {

// (245, 40) -> "e5"; "(x,y)" for a pixel that is not a point.
std::string PointName(Point point);
// "e5" -> (245, 40); nothing for a text that names no point.
std::optional<Point> ParsePointName(std::string_view name);

// Column 1..28 and row 1..22 of a board point.
int ColumnOf(Point point);
int RowOf(Point point);

}  // namespace quill
