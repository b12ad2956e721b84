// Five in a row through the stone just placed, and which five stones blink.
#include "rules/five_in_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/scripted/scripted_host.h"
#include "rules/board.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

// Keeps, for every page presented (once before each pause that follows a change), the
// probe colour of every point as the monitor showed it.
class PointWatchHost : public ScriptedHost {
 public:
  using Probes = std::array<int, kPoints>;
  // The base class takes the page first, then one pixel per board point is sampled from the same
  // planes. The picture is planar: bit p of a pixel's colour comes from plane p, so the colour has
  // to be gathered over kPlanes separate bytes.
  void PresentPage(const uint8_t* planes) override {
    ScriptedHost::PresentPage(planes);
    Probes probes{};
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        const int x = ColumnX[c] + kProbeDx;
        const int y = RowY[r] + kProbeDy;
        int colour = 0;
        for (int p = 0; p < kPlanes; ++p) {
          // Eight pixels share a byte with the leftmost in the top bit. For x = 165 that is byte
          // 20 of the line and mask 0x80 >> 5 = 0x04.
          const uint8_t byte = planes[p * kPlaneBytes + y * kBytesPerLine + x / 8];
          if (byte & (0x80 >> (x % 8))) colour |= 1 << p;
        }
        // Rows and columns count from 1 but the array from 0, so with 28 columns row 2, column 1
        // lands in slot 28. PointsOff uses the same formula, and the two must change together.
        probes[(r - 1) * kColumns + c - 1] = colour;
      }
    }
    presented.push_back(probes);
  }
  std::vector<Probes> presented;
};

// Members are built in the order they are declared: the platform takes the host and the game takes
// the platform, so this order must stay.
struct WatchedWorld {
  WatchedWorld() { SetUpTestGame(platform, game, 8); }
  PointWatchHost host;
  Platform platform{host};
  Game game{platform};
};

// The names of the points whose probe pixel shows colour 0 in a presented page: the
// stones XORed off.
std::set<std::string> PointsOff(const PointWatchHost::Probes& probes) {
  // This works because a point without a stone also shows a colour other than 0. If the empty
  // board had colour 0 at the probe pixel, empty points would be listed as well.
  std::set<std::string> off;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (probes[(r - 1) * kColumns + c - 1] == 0) off.insert(PointName({ColumnX[c], RowY[r]}));
  return off;
}

// The "1:" prefix is there because ParsePosition expects a player before the points; the player is
// then dropped. Passing the names through PointName gives them the spelling PointsOff uses, and a
// set makes their order irrelevant.
std::set<std::string> NameSet(const std::string& names) {
  std::set<std::string> set;
  for (const PlacedStone& s : ParsePosition("1:" + names)) set.insert(PointName(s.point));
  return set;
}

struct FiveCase {
  const char* what;
  const char* before;     // stones already on the board
  const char* new_stone;  // the stone just placed
  const char* blinked;    // the five that blink, "" when there is no five
};

// Columns a..z, A, B; rows 1..22 from the top.
const FiveCase kFiveCases[] = {
    {"completed in the middle", "1:c3 d3 f3 g3", "1:e3", "c3 d3 e3 f3 g3"},
    {"top row into the top-left corner", "2:b1 c1 d1 e1", "2:a1", "a1 b1 c1 d1 e1"},
    {"bottom row into the bottom-right corner", "5:x22 y22 z22 A22", "5:B22",
     "x22 y22 z22 A22 B22"},
    {"first column", "8:a10 a11 a12 a13", "8:a14", "a10 a11 a12 a13 a14"},
    {"last column from the top-right corner", "1:B2 B3 B4 B5", "1:B1", "B1 B2 B3 B4 B5"},
    {"falling diagonal into a corner", "3:x18 y19 z20 A21", "3:B22", "x18 y19 z20 A21 B22"},
    {"rising diagonal from the bottom-left corner", "4:b21 c20 d19 e18", "4:a22",
     "a22 b21 c20 d19 e18"},
    {"rising diagonal into the top-right corner", "6:x5 y4 z3 A2", "6:B1", "x5 y4 z3 A2 B1"},
    {"six across blink the left five", "1:c8 d8 e8 g8 h8", "1:f8", "c8 d8 e8 f8 g8"},
    {"six down blink the top five", "7:k2 k3 k4 k6 k7", "7:k5", "k2 k3 k4 k5 k6"},
    {"six rising blink the lower-left five", "2:c12 d11 f9 g8 h7", "2:e10", "c12 d11 e10 f9 g8"},
    {"across before down", "1:a15 b15 c15 d15 e11 e12 e13 e14", "1:e15", "a15 b15 c15 d15 e15"},
    {"down before the falling diagonal", "1:m2 m3 m4 m5 i2 j3 k4 l5", "1:m6", "m2 m3 m4 m5 m6"},
    {"falling before the rising diagonal", "1:q2 r3 s4 t5 v5 w4 x3 y2", "1:u6", "q2 r3 s4 t5 u6"},
    {"a five that also flanks a pair", "1:a20 b20 c20 d20 h20 2:f20 g20", "1:e20",
     "a20 b20 c20 d20 e20"},
    {"end of one row and start of the next", "1:y3 z3 A3 B3", "1:a4", ""},
    {"bottom of one column and top of the next", "1:c19 c20 c21 c22", "1:d1", ""},
    {"four and one beyond a gap", "1:a5 b5 c5 f5", "1:d5", ""},
    {"another player's stone in the line", "1:a5 b5 c5 f5 2:e5", "1:d5", ""},
    {"another player's four", "2:a7 b7 c7 d7", "1:e7", ""},
    {"four in every direction", "3:k9 l9 m9 n10 n11 n12 k6 l7 m8 o8 p7 q6", "3:n9", ""},
};

// gtest finds this by its name and parameter type and prints the sentence for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const FiveCase& c, std::ostream* os) {
  *os << c.what;
}

class FiveInRowCases : public ::testing::TestWithParam<FiveCase> {};

TEST_P(FiveInRowCases, FindsTheLineAndBlinksItsFirstFive) {
  const FiveCase& c = GetParam();
  WatchedWorld world;
  Place(world.game, c.before);
  // CheckFiveInRow is given nothing but the game, so the new stone must go in last and through
  // PlaceNewStone, after the stones that were there before it.
  PlaceNewStone(world.game, c.new_stone);
  const std::string board_before = DescribeBoard(world.game);
  const uint64_t start_ms = world.host.NowMs();

  CheckFiveInRow(world.game);

  const bool five = c.blinked[0] != '\0';
  EXPECT_EQ(world.game.FiveInRow, five ? 1 : 0) << board_before;
  EXPECT_EQ(DescribeBoard(world.game), board_before) << "the stones must be left showing";
  if (!five) {
    // Without a five the check must return at once: no time passes on the host's clock and no page
    // is shown.
    EXPECT_EQ(world.host.NowMs(), start_ms);
    EXPECT_TRUE(world.host.presented.empty());
    return;
  }
  // 25 blinks of 150 ms make 3750 ms, and the last pause brings the total to 3950 ms. An exact
  // comparison is possible because the scripted clock does not follow real time.
  EXPECT_EQ(world.host.NowMs() - start_ms, 25u * 150u + 200u);
  // 25 times off then on; the final pause follows no change.
  const std::vector<PointWatchHost::Probes>& frames = world.host.presented;
  // The loop tells off from on by the parity of the index, so a wrong number of pages has to stop
  // the test here.
  ASSERT_EQ(frames.size(), 50u);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // Even pages follow the stones being taken off and must lack exactly the five expected ones.
    // Odd pages follow the redraw and must have them all back.
    if (i % 2 == 0) {
      EXPECT_EQ(PointsOff(frames[i]), NameSet(c.blinked)) << board_before;
    } else {
      EXPECT_TRUE(PointsOff(frames[i]).empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, FiveInRowCases, ::testing::ValuesIn(kFiveCases),
                         [](const auto& param_info) {
                           // The sentences in what contain spaces, which gtest does not accept in
                           // a test name, so they go through CaseName.
                           return test::CaseName(param_info.param.what);
                         });

// Four stones against an edge and a stone of the same colour drawn just beyond it,
// outside the board: reading past the edge would make five.
TEST(FiveInRow, ARunEndsAtTheBoardEdge) {
  struct EdgeCase {
    const char* edge;
    const char* before;
    const char* new_stone;
    Point beyond;
  };
  // The last member is in pixels, not in board numbers. Columns are 16 pixels apart and rows 8, so
  // left and right differ by 29 * 16 = 464 and top and bottom by 23 * 8 = 184: one step outside
  // the 28 by 22 board on either side.
  constexpr EdgeCase kEdges[] = {
      {"left", "1:a3 b3 c3", "1:d3", {165, 24}},
      {"right", "1:z3 A3 B3", "1:y3", {629, 24}},
      {"top", "1:e1 e2 e3", "1:e4", {245, 0}},
      {"bottom", "1:e20 e21 e22", "1:e19", {245, 184}},
  };
  for (const EdgeCase& c : kEdges) {
    SCOPED_TRACE(c.edge);
    TestWorld world;
    Place(world, c.before);
    PlaceNewStone(world, c.new_stone);
    // This stone is drawn through the platform alone, so it exists as pixels and not as a move in
    // the game.
    world.platform.DrawImage(c.beyond.x, c.beyond.y, world.game.images.StoneImages[1], PutCopy);
    // Unless the extra stone really shows player 1's colour at the probe pixel, the expectation
    // below would hold without testing the edge.
    ASSERT_EQ(ProbeColour(world.game, c.beyond.x, c.beyond.y), PlayerColour[1]);

    CheckFiveInRow(world.game);

    EXPECT_EQ(world.game.FiveInRow, 0);
  }
}

TEST(FiveInRow, ClearsAFlagLeftFromBefore) {
  TestWorld world;
  Place(world, "1:a1 b1 c1");
  PlaceNewStone(world, "1:d1");
  // The flag starts at 1 and the four stones make no five, so a 0 afterwards can only come from
  // the check resetting it.
  world.game.FiveInRow = 1;
  CheckFiveInRow(world.game);
  EXPECT_EQ(world.game.FiveInRow, 0);
}

}  // namespace
}  // namespace quill
