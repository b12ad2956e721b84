// The free-point and move lists, ResetBoard, and reading and clearing points.
#include "rules/board.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted/scripted_host.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

// The lists need no screen: a game over a host that never opens its display.
struct ListFixture : ::testing::Test {
  // Members are built in the order they are declared, and each constructor takes the one before
  // it, so the host has to come first and the game last.
  ScriptedHost host;
  Platform platform{host};
  Game game{platform};
  void SetUp() override { ResetBoard(game); }
  // The list counts from 1 and begin() stands at entry 1, so entry i of FreePoints is element i -
  // 1 of this vector.
  std::vector<Point> FreeList() const {
    return {game.FreePoints.begin(), game.FreePoints.begin() + game.FreeCount};
  }
};

TEST_F(ListFixture, ResetBoardListsEveryPointRowByRow) {
  struct Entry {
    int index;
    Point point;
  };
  // 28 columns 16 apart from x 181 and 22 rows 8 apart from y 8 give 616 points. Entry 28 ends the
  // top row at 181 + 27 * 16 = 613, and entry 29 starts the second.
  constexpr Entry kEntries[] = {{1, {181, 8}}, {28, {613, 8}}, {29, {181, 16}}, {616, {613, 176}}};
  EXPECT_EQ(game.FreeCount, 616);
  for (const Entry& e : kEntries) {
    EXPECT_EQ(game.FreePoints[e.index], e.point) << "entry " << e.index;
  }
}

TEST_F(ListFixture, ResetBoardClearsCapturesAndLeavesTheRest) {
  RemoveFreePoint(game, 5);
  AppendMove(game, 245, 8, 1);
  // Index 0 belongs to no player. Players 1, 2 and 8 get 4, 2 and 3 pairs, so both ends of the
  // player range have something to clear.
  game.Captures = {0, 4, 2, 0, 0, 0, 0, 0, 3};
  game.CapturedStones[1][1] = {0, 2, 3};
  game.FiveInRow = 1;
  game.CaptureThisMove = 1;

  ResetBoard(game);

  EXPECT_EQ(game.FreeCount, 616);
  EXPECT_EQ(game.FreePoints[5], (Point{245, 8}));
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(game.Captures[p], 0) << p;
  // The move log, the captured stones and the flags outlive a reset; code that needs them empty
  // has to clear them separately.
  EXPECT_EQ(game.MoveCount, 1);
  EXPECT_EQ(game.CapturedStones[1][1][2], 3);
  EXPECT_EQ(game.FiveInRow, 1);
  EXPECT_EQ(game.CaptureThisMove, 1);
}

TEST_F(ListFixture, RemovingAnEntryKeepsTheOrderOfTheOthers) {
  // First, inner, last but one and last entry: closing the gap shifts 615, 316, 1 and 0 entries.
  for (int i : {1, 300, 615, 616}) {
    SCOPED_TRACE(i);
    ResetBoard(game);
    const std::vector<Point> before = FreeList();
    RemoveFreePoint(game, i);
    std::vector<Point> expected = before;
    expected.erase(expected.begin() + (i - 1));
    EXPECT_EQ(FreeList(), expected);
  }
}

TEST_F(ListFixture, InsertingPutsTheEntryBackWhereItWas) {
  // Take-back returns a point to the index it was taken from, including one past the end.
  for (int i : {1, 300, 616}) {
    SCOPED_TRACE(i);
    ResetBoard(game);
    const std::vector<Point> before = FreeList();
    const Point taken = game.FreePoints[i];
    RemoveFreePoint(game, i);
    InsertFreePoint(game, i, taken);
    EXPECT_EQ(FreeList(), before);
  }
}

TEST_F(ListFixture, OutOfRangeIndicesNeitherLoseNorInventPoints) {
  RemoveFreePoint(game, 10);
  // The second removal takes the point that has just moved down into entry 10, so x 325 and x 341
  // are both gone and 614 entries remain.
  RemoveFreePoint(game, 10);
  const std::vector<Point> before = FreeList();
  RemoveFreePoint(game, 0);
  // With 614 entries left, 615 is the first index past the end, although a full list reaches 616.
  RemoveFreePoint(game, 615);
  EXPECT_EQ(FreeList(), before);

  // An index below 1 inserts at the front and one far past the end inserts at the back. These are
  // the two points removed above, so the list again holds each point once.
  InsertFreePoint(game, 0, Point{325, 8});
  InsertFreePoint(game, 700, Point{341, 8});
  ASSERT_EQ(game.FreeCount, 616);
  EXPECT_EQ(game.FreePoints[1], (Point{325, 8}));
  EXPECT_EQ(game.FreePoints[616], (Point{341, 8}));

  ResetBoard(game);  // full: nothing more fits
  AppendFreePoint(game, Point{181, 8});
  InsertFreePoint(game, 1, Point{181, 8});
  EXPECT_EQ(game.FreeCount, 616);
}

TEST_F(ListFixture, AFreedPointGoesToTheEnd) {
  RemoveFreePoint(game, 1);
  // Entry 1 is now x 197, so this takes the second point of the row and leaves x 213 in front.
  RemoveFreePoint(game, 1);
  AppendFreePoint(game, Point{181, 8});
  EXPECT_EQ(game.FreeCount, 615);
  EXPECT_EQ(game.FreePoints[1], (Point{213, 8}));
  EXPECT_EQ(game.FreePoints[615], (Point{181, 8}));
}

TEST_F(ListFixture, RemovingAMoveClosesTheGapInAllThreeColumns) {
  AppendMove(game, 181, 8, 1);
  AppendMove(game, 197, 8, 2);
  AppendMove(game, 213, 8, 3);
  AppendMove(game, 229, 8, 1);
  AppendMove(game, 245, 8, 2);

  // Entry 2 goes and entries 3 to 5 move down one. The columns must shift together, or a position
  // would be paired with another move's player.
  EXPECT_TRUE(RemoveMoveAt(game, 197, 8));

  ASSERT_EQ(game.MoveCount, 4);
  const int xs[] = {181, 213, 229, 245};
  const int players[] = {1, 3, 1, 2};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(game.MoveX[i], xs[i - 1]) << i;
    EXPECT_EQ(game.MoveY[i], 8) << i;
    EXPECT_EQ(game.MovePlayer[i], players[i - 1]) << i;
  }
}

TEST_F(ListFixture, TheLastMoveIsNeverSearched) {
  AppendMove(game, 181, 8, 1);
  AppendMove(game, 197, 8, 2);
  // The search stops before entry MoveCount, so the newest move is out of its reach; DropLastMove
  // is what takes that one off.
  EXPECT_FALSE(RemoveMoveAt(game, 197, 8));  // the move just made
  EXPECT_FALSE(RemoveMoveAt(game, 229, 8));  // not in the log at all
  EXPECT_EQ(game.MoveCount, 2);
  EXPECT_EQ(game.MoveX[2], 197);

  DropLastMove(game);
  DropLastMove(game);
  DropLastMove(game);  // an empty log stays empty
  EXPECT_EQ(game.MoveCount, 0);
}

// The rest reads and draws the real sprites.
TEST(BoardOnScreen, EveryPointReadsEmptyAndEachStoneItsColour) {
  TestWorld world("", 8);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      ASSERT_EQ(ProbeColour(world.game, ColumnX[c], RowY[r]), EmptyColour)
          << PointName({ColumnX[c], RowY[r]});
  // Column letters run a to z for 1 to 26, then A and B for 27 and 28, so B22 is the bottom right
  // corner at x 613, y 176.
  Place(world, "1:a1 2:b1 3:c1 4:d1 5:e1 6:f1 7:g1 8:B22");
  constexpr const char* kPoints[] = {"", "a1", "b1", "c1", "d1", "e1", "f1", "g1", "B22"};
  for (int k = 1; k <= 8; ++k) {
    const Point p = ParsePoint(kPoints[k]);
    EXPECT_EQ(ProbeColour(world.game, p.x, p.y), PlayerColour[k]) << k;
  }
}

TEST(BoardOnScreen, ClearingAPointPutsItsTileBack) {
  struct Case {
    const char* point;
    int tile;
  };
  // Tiles are numbered in threes by row (top, between, bottom), and within a row by column (left,
  // between, right): m10 is inside both ways, hence 5.
  constexpr Case kCases[] = {{"a1", 1},  {"m1", 2},  {"B1", 3},  {"a10", 4}, {"m10", 5},
                             {"B10", 6}, {"a22", 7}, {"m22", 8}, {"B22", 9}};
  TestWorld world;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.point);
    const Point p = ParsePoint(c.point);
    PlaceStone(world, p, 2);
    ClearPoint(world.game, p.x, p.y);
    EXPECT_EQ(ProbeColour(world.game, p.x, p.y), EmptyColour);
    // The probe reads a single pixel, which is the same on each empty tile here; only comparing
    // the whole image shows that the right one of the nine was drawn.
    EXPECT_TRUE(ShowsImage(world.platform, p.x, p.y, world.game.images.BoardTileImages[c.tile]));
  }
}

TEST(BoardOnScreen, ResetBoardRepaintsOnlyWhenTheBoardIsShown) {
  TestWorld world("", 3);
  const DisplayPage clean = world.platform.Pages().page[0];
  Place(world, "1:a1 2:m11 3:B22");
  const Image stone = world.game.images.StoneImages[1];
  // This and the small stone below lie left of the first column at x 181, so a repaint that only
  // cleared board points would leave them showing.
  world.platform.DrawImage(10, 67, stone, PutCopy);  // a roster stone
  world.platform.DrawImage(108, 64, world.game.images.SmallStoneImages[2], PutCopy);
  const DisplayPage played = world.platform.Pages().page[0];

  world.game.BoardShown = 0;
  ResetBoard(world.game);
  EXPECT_TRUE(world.platform.Pages().page[0].bytes == played.bytes);

  world.game.BoardShown = 1;
  // The reset above already refilled the free list while the stones stayed on screen, so this
  // repaint cannot rely on that list to find what to clear.
  ResetBoard(world.game);
  EXPECT_TRUE(world.platform.Pages().page[0].bytes == clean.bytes);
}

}  // namespace
}  // namespace quill
