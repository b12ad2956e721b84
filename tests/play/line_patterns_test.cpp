// The shapes a stone makes in its line, read from the table of nine-point lines, and the
// windows it adds to and spoils, which must agree with the board model's own count.
#include "play/line_patterns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "play/board_model.h"
#include "tests/support/platform/case_names.h"

namespace quill::test {
namespace {

// A row of points from the left edge: '.' empty, 'x' player 1, 'o' player 2, '*' the
// empty point where player 1 would play.
struct ShapeCase {
  const char* name;
  const char* row;
  int first_column;
  LineShape shape;
};

constexpr ShapeCase kShapeCases[] = {
    {"open three", "..xx*..", 5, LineShape::kOpenThree},
    {"three open on one side only", "o.xx*.o", 5, LineShape::kThree},
    {"broken three", ".x.x*.", 5, LineShape::kOpenThree},
    {"three against the board's edge", "xx*...", 0, LineShape::kThree},
    {"open four", ".xx*x.", 5, LineShape::kOpenFour},
    {"four closed by a stone", "oxxx*.", 5, LineShape::kFour},
    {"broken four", "x.x*x", 5, LineShape::kFour},
    {"five", "xx*xx", 5, LineShape::kFive},
    {"overline counts as five", "xxx*xx", 5, LineShape::kFive},
    {"open two", "..x*...", 5, LineShape::kOpenTwo},
    {"two closed by a stone", "ox*...", 5, LineShape::kTwo},
    {"no room for five", "o.x*.o", 5, LineShape::kNone},
    {"lone stone", "...*...", 5, LineShape::kNone},
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AStoneMakesTheShapeOfItsLine) {
  const ShapeCase& c = GetParam();
  BoardModel b(2);
  int cell = -1;
  const std::string_view row = c.row;
  for (size_t i = 0; i < row.size(); ++i) {
    const int at = BoardModel::CellOf(c.first_column + static_cast<int>(i), 5);
    if (row[i] == 'x') b.SetStone(at, 1);
    if (row[i] == 'o') b.SetStone(at, 2);
    if (row[i] == '*') cell = at;
  }
  EXPECT_EQ(ShapeAt(b, cell, BoardModel::kLineSteps[0], 1), c.shape);
}

INSTANTIATE_TEST_SUITE_P(Lines, Shapes, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& param_info) {
                           return CaseName(param_info.param.name);
                         });

TEST(Shapes, AFourAndAnOpenThreeAreWorthNearlyAFive) {
  BoardModel b(2);
  // A four across (m..o of row 10 with p open) and an open three down through p10.
  for (const int column : {10, 11, 12}) b.SetStone(BoardModel::CellOf(column, 10), 1);
  b.SetStone(BoardModel::CellOf(9, 10), 2);
  for (const int row : {11, 12}) b.SetStone(BoardModel::CellOf(13, row), 1);
  const int cell = BoardModel::CellOf(13, 10);
  const int four_three = ShapeValueAt(b, cell, 1);
  const int lone_four = ShapeValueAt(b, BoardModel::CellOf(14, 10), 1);
  EXPECT_GE(four_three, 10 * lone_four);
}

// Stones near the middle in a fixed pattern of both players; at every empty point, the
// windows read from the lines equal the board model's count.
TEST(LineReadings, AgreeWithTheBoardModelsWindowCount) {
  BoardModel b(2);
  uint32_t seed = 7;
  for (int i = 0; i < 40; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int column = 8 + static_cast<int>(seed >> 8) % 12;
    const int row = 5 + static_cast<int>(seed >> 16) % 12;
    const int cell = BoardModel::CellOf(column, row);
    if (b.IsEmpty(cell)) b.SetStone(cell, 1 + i % 2);
  }
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!b.IsEmpty(cell)) continue;
    const LineReading r = ReadLinesAt(b, cell);
    for (int p = 1; p <= 2; ++p) {
      const auto change = b.LineChangeAt(cell, p);
      EXPECT_EQ(r.gain[static_cast<size_t>(p)], change.gain) << cell << " player " << p;
      EXPECT_EQ(r.spoil[static_cast<size_t>(p)], change.spoil) << cell << " player " << p;
    }
  }
}

}  // namespace
}  // namespace quill::test
