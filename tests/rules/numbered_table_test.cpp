#include "rules/numbered_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/game_record.h"

namespace quill {
namespace {

TEST(NumberedTable, EntryNIsTheNthAndRangeForVisitsOneToLast) {
  PlayerTable<int> t{};
  for (int k = 1; k <= kMostPlayers; ++k) t[k] = 10 * k;
  const std::vector<int> visited(t.begin(), t.end());
  EXPECT_EQ(visited, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(t.slots[0], 0);  // the unused slot stays as it was
}

// Debug builds stop on a number the table does not hold; release builds do not check.
TEST(NumberedTableDeathTest, DebugBuildsStopOnANumberOutsideTheTable) {
  if (!kTableNumbersChecked) GTEST_SKIP() << "indexes are checked in debug builds only";
  GameRecord g;
  EXPECT_DEATH(g.Captures[0] = 1, "table entry 0 asked for; the table holds 1..8");
  EXPECT_DEATH(g.PlayerNames[9].length = 1, "table entry 9 asked for");
  EXPECT_DEATH(g.MoveX[kPoints + 1] = 1, "table entry 617 asked for; the table holds 1..616");
  EXPECT_DEATH(g.CapturedStones[1][6][1] = 1, "the table holds 1..5");
  EXPECT_DEATH(g.CapturedStones[1][1][3] = 1, "the table holds 1..2");
}

}  // namespace
}  // namespace quill
