// Pair capture around the stone just placed.
#include "rules/captures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "rules/board.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

Point At(int column, int row) {
  return Point{ColumnX[column], RowY[row]};
}

// Scoreboard places of captured stones: player p's row holds its pairs 12 apart from
// x 108, the pair's upper stone at y 49 + 15 p and its lower one 6 below.
constexpr Point kPlayer1Pair1Upper{108, 64};
constexpr Point kPlayer1Pair1Lower{108, 70};
constexpr Point kPlayer4Pair1Upper{108, 109};
constexpr Point kPlayer4Pair1Lower{108, 115};
constexpr Point kPlayer4Pair2Upper{120, 109};
constexpr Point kPlayer4Pair2Lower{120, 115};
constexpr Point kPlayer4Pair5Upper{156, 109};

bool ShowsSmallStone(TestWorld& world, Point place, int k) {
  return ShowsImage(world.platform, place.x, place.y, world.game.images.SmallStoneImages[k]);
}

struct Step {
  const char* toward;
  int dc, dr;
};
constexpr Step kSteps[] = {{"left", -1, 0},     {"up-left", -1, -1}, {"up", 0, -1},
                           {"up-right", 1, -1}, {"right", 1, 0},     {"down-right", 1, 1},
                           {"down", 0, 1},      {"down-left", -1, 1}};

// Own, other, other, own with the new stone at n11; going the other way from the far
// end is the same line with the new stone at its other end.
TEST(Captures, TakesThePairInEveryDirection) {
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.toward);
    TestWorld world("", 3);
    const Point mover = At(14, 11);
    const Point nearer = At(14 + s.dc, 11 + s.dr);
    const Point farther = At(14 + 2 * s.dc, 11 + 2 * s.dr);
    const Point own = At(14 + 3 * s.dc, 11 + 3 * s.dr);
    PlaceStone(world, own, 1);
    PlaceStone(world, nearer, 2);
    PlaceStone(world, farther, 3);
    PlaceNewStone(world, "1:" + PointName(mover));
    Game& g = world.game;

    CheckCaptures(g);

    EXPECT_EQ(StoneAt(world, nearer), 0);
    EXPECT_EQ(StoneAt(world, farther), 0);
    EXPECT_EQ(StoneAt(world, own), 1);
    EXPECT_EQ(StoneAt(world, mover), 1);
    EXPECT_EQ(g.Captures[1], 1);
    EXPECT_EQ(g.CaptureThisMove, 1);
    EXPECT_EQ(g.CaptureWin, 0);
    // The upper small stone shows the farther stone's player, the lower the nearer's.
    EXPECT_EQ(g.CapturedStones[1][1][1], 3);
    EXPECT_EQ(g.CapturedStones[1][1][2], 2);
    EXPECT_TRUE(ShowsSmallStone(world, kPlayer1Pair1Upper, 3));
    EXPECT_TRUE(ShowsSmallStone(world, kPlayer1Pair1Lower, 2));
    // The nearer point is freed first; both go to the end of the list.
    ASSERT_EQ(g.FreeCount, 614);
    EXPECT_EQ(g.FreePoints[613], nearer);
    EXPECT_EQ(g.FreePoints[614], farther);
    ASSERT_EQ(g.MoveCount, 2);
    EXPECT_EQ((Point{g.MoveX[1], g.MoveY[1]}), own);
    EXPECT_EQ((Point{g.MoveX[2], g.MoveY[2]}), mover);
    EXPECT_EQ(world.host.NowMs(), 200u);
    EXPECT_TRUE(ListsAgreeWithBoard(world));
  }
}

struct NoCaptureCase {
  const char* what;
  const char* before;
  const char* new_stone;
};
constexpr NoCaptureCase kNoCaptureCases[] = {
    {"own, other, empty, own", "2:o11 1:q11", "1:n11"},
    {"own, other, own", "2:o11 1:p11", "1:n11"},
    {"three between", "2:o11 p11 q11 1:r11", "1:n11"},
    {"two others and nothing beyond", "2:o11 p11", "1:n11"},
    {"another player's stone beyond", "2:o11 p11 3:q11", "1:n11"},
    {"own stone next to the new one", "1:o11 2:p11 1:q11", "1:n11"},
    {"the new stone is one of the middle pair", "1:m11 p11 2:o11", "2:n11"},
    {"only the mover captures", "1:m11 p11 2:n11", "3:o11"},
    {"both ends older", "1:m11 p11 2:n11 o11", "1:n15"},
};

TEST(Captures, TakesNothingWithoutOwnOtherOtherOwn) {
  for (const NoCaptureCase& c : kNoCaptureCases) {
    SCOPED_TRACE(c.what);
    TestWorld world("", 3);
    Place(world, c.before);
    PlaceNewStone(world, c.new_stone);
    const std::string board = DescribeBoard(world);
    const std::string lists = DescribeLists(world.game);

    CheckCaptures(world.game);

    EXPECT_EQ(DescribeBoard(world), board);
    EXPECT_EQ(DescribeLists(world.game), lists);
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(world.game.Captures[p], 0);
    EXPECT_EQ(world.game.CaptureThisMove, 0);
    EXPECT_EQ(world.host.NowMs(), 0u);
  }
}

// Near each edge: one point too close, where the third point would lie off the board
// (a stone of the mover's colour is drawn there, outside the board, so reading past the
// edge would take the pair), and one point far enough, where the pair is taken.
struct EdgeCase {
  const char* what;
  const char* before;
  const char* new_stone;
  Point beyond;  // where a phantom own stone is drawn; {0, 0} for none
  bool taken;
};
constexpr EdgeCase kEdgeCases[] = {
    {"x 213 looking left", "2:b11 a11", "1:c11", {165, 88}, false},
    {"x 229 looking left", "1:a11 2:b11 c11", "1:d11", {0, 0}, true},
    {"x 581 looking right", "2:A11 B11", "1:z11", {629, 88}, false},
    {"x 565 looking right", "2:z11 A11 1:B11", "1:y11", {0, 0}, true},
    {"y 24 looking up", "2:n2 n1", "1:n3", {389, 0}, false},
    {"y 32 looking up", "1:n1 2:n2 n3", "1:n4", {0, 0}, true},
    {"y 160 looking down", "2:n21 n22", "1:n20", {389, 184}, false},
    {"y 152 looking down", "2:n20 n21 1:n22", "1:n19", {0, 0}, true},
    {"x 229 y 24 looking up-left", "2:c2 b1", "1:d3", {165, 0}, false},
};

TEST(Captures, LooksOnlyWhereThreePointsLieOnTheBoard) {
  for (const EdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.what);
    TestWorld world;
    Place(world, c.before);
    PlaceNewStone(world, c.new_stone);
    if (c.beyond.x != 0) {
      world.platform.DrawImage(c.beyond.x, c.beyond.y, world.game.images.StoneImages[1], PutCopy);
      ASSERT_EQ(ProbeColour(world.game, c.beyond.x, c.beyond.y), PlayerColour[1]);
    }

    CheckCaptures(world.game);

    EXPECT_EQ(world.game.Captures[1], c.taken ? 1 : 0) << DescribeBoard(world);
    EXPECT_TRUE(ListsAgreeWithBoard(world));
  }
}

// Mover 4 closes a pair upward (direction 3) and one downward (direction 7) at n11.
constexpr const char* kTwoPairs = "4:n8 5:n9 6:n10 5:n12 6:n13 4:n14";

TEST(Captures, TwoPairsAtOnceAreTakenInDirectionOrder) {
  TestWorld world("", 6);
  Place(world, kTwoPairs);
  PlaceNewStone(world, "4:n11");
  Game& g = world.game;

  CheckCaptures(g);

  EXPECT_EQ(g.Captures[4], 2);
  EXPECT_EQ(g.MoveCount, 7 - 4);
  ASSERT_EQ(g.FreeCount, 616 - 7 + 4);
  EXPECT_EQ(g.FreePoints[610], ParsePoint("n10"));
  EXPECT_EQ(g.FreePoints[611], ParsePoint("n9"));
  EXPECT_EQ(g.FreePoints[612], ParsePoint("n12"));
  EXPECT_EQ(g.FreePoints[613], ParsePoint("n13"));
  EXPECT_EQ(g.CapturedStones[4][1][1], 5);  // n9, the farther stone upward
  EXPECT_EQ(g.CapturedStones[4][1][2], 6);  // n10
  EXPECT_EQ(g.CapturedStones[4][2][1], 6);  // n13, the farther stone downward
  EXPECT_EQ(g.CapturedStones[4][2][2], 5);  // n12
  EXPECT_TRUE(ShowsSmallStone(world, kPlayer4Pair1Upper, 5));
  EXPECT_TRUE(ShowsSmallStone(world, kPlayer4Pair1Lower, 6));
  EXPECT_TRUE(ShowsSmallStone(world, kPlayer4Pair2Upper, 6));
  EXPECT_TRUE(ShowsSmallStone(world, kPlayer4Pair2Lower, 5));
  EXPECT_EQ(world.host.NowMs(), 400u);
  EXPECT_EQ(g.CaptureWin, 0);
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

TEST(Captures, TheFifthPairWinsAndStopsTheLooking) {
  TestWorld world("", 6);
  Place(world, kTwoPairs);
  PlaceNewStone(world, "4:n11");
  Game& g = world.game;
  g.Captures[4] = 4;

  CheckCaptures(g);

  EXPECT_EQ(g.Captures[4], 5);
  EXPECT_EQ(g.CaptureWin, 1);
  EXPECT_EQ(g.CapturedStones[4][5][1], 5);
  EXPECT_EQ(g.CapturedStones[4][5][2], 6);
  EXPECT_TRUE(ShowsSmallStone(world, kPlayer4Pair5Upper, 5));
  EXPECT_EQ(StoneAt(world, "n10"), 0);
  EXPECT_EQ(StoneAt(world, "n12"), 5);  // the second pair stays
  EXPECT_EQ(StoneAt(world, "n13"), 6);
  EXPECT_EQ(world.host.NowMs(), 200u);
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

TEST(Captures, TheMoveLogClosesTheGapInPlayOrder) {
  TestWorld world("", 3);
  Place(world, "1:n8 2:n9 1:a1 3:n10 2:b1");
  PlaceNewStone(world, "1:n11");
  CheckCaptures(world.game);

  const Game& g = world.game;
  ASSERT_EQ(g.MoveCount, 4);
  const char* const kLeft[] = {"n8", "a1", "b1", "n11"};
  const int kPlayers[] = {1, 1, 2, 1};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ((Point{g.MoveX[i], g.MoveY[i]}), ParsePoint(kLeft[i - 1])) << i;
    EXPECT_EQ(g.MovePlayer[i], kPlayers[i - 1]) << i;
  }
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

// Closing the gap leaves the entries past MoveCount as they were: the last move stays
// there twice over. They mean nothing, and a save writes them as they are.
TEST(Captures, TheMoveLogKeepsStaleEntriesPastMoveCount) {
  TestWorld world("", 3);
  Place(world, "1:n8 2:n9 1:a1 3:n10 2:b1");
  PlaceNewStone(world, "1:n11");
  CheckCaptures(world.game);

  const Game& g = world.game;
  ASSERT_EQ(g.MoveCount, 4);
  for (int i = 5; i <= 6; ++i) {
    EXPECT_EQ((Point{g.MoveX[i], g.MoveY[i]}), ParsePoint("n11")) << i;
    EXPECT_EQ(g.MovePlayer[i], 1) << i;
  }
}

// Stones drawn without going through the lists (so still listed as free) are taken off
// the board, and the lists are left agreeing with it: no move is dropped, no free point
// is listed twice.
TEST(Captures, AStoneTheMoveLogDoesNotKnowLeavesTheListsAgreeing) {
  TestWorld world("", 3);
  Place(world, "1:q11");
  for (const auto& [name, player] : {std::pair{"o11", 2}, std::pair{"p11", 3}}) {
    const Point p = ParsePoint(name);
    world.platform.DrawImage(p.x, p.y, world.game.images.StoneImages[player], PutCopy);
  }
  PlaceNewStone(world, "1:n11");

  CheckCaptures(world.game);

  EXPECT_EQ(world.game.Captures[1], 1);
  ASSERT_EQ(world.game.MoveCount, 2);
  EXPECT_EQ(world.game.MoveX[2], ParsePoint("n11").x);
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

// A probe colour that is no player's (damaged pictures) is not a stone: never taken,
// and no small stone is looked up for it.
TEST(Captures, AColourNoStoneShowsIsNotTaken) {
  for (const int colour : {0, 1, 15}) {
    for (const char* odd_point : {"o11", "p11"}) {
      SCOPED_TRACE(std::string(odd_point) + " colour " + std::to_string(colour));
      TestWorld world;
      Place(world, "1:q11 2:o11 p11");
      const Point p = ParsePoint(odd_point);
      const std::array<uint8_t, 8> pixel = {1,
                                            0,
                                            1,
                                            0,
                                            static_cast<uint8_t>(colour & 1 ? 0x80 : 0),
                                            static_cast<uint8_t>(colour & 2 ? 0x80 : 0),
                                            static_cast<uint8_t>(colour & 4 ? 0x80 : 0),
                                            static_cast<uint8_t>(colour & 8 ? 0x80 : 0)};
      world.platform.DrawImage(p.x + kProbeDx, p.y + kProbeDy, pixel.data(), PutCopy);
      ASSERT_EQ(ProbeColour(world.game, p.x, p.y), colour);
      PlaceNewStone(world, "1:n11");
      const std::string lists = DescribeLists(world.game);

      CheckCaptures(world.game);

      EXPECT_EQ(world.game.Captures[1], 0);
      EXPECT_EQ(DescribeLists(world.game), lists);
      EXPECT_EQ(world.game.CaptureThisMove, 0);
    }
  }
}

}  // namespace
}  // namespace quill
