// Whole games through the menu loop: real keys for the menu, the roster and every
// placement, checked on the shown page, the lists and the state, with the invariants
// checked after every placement.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rules/board.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;
using test::KeyDriver;

constexpr const char* kTwoPlayers = "Enter \"2\" \"ANN\" Enter \"BO\" Enter";
constexpr const char* kThreePlayers = "Enter \"3\" \"ANN\" Enter \"BO\" Enter \"CY\" Enter";
// From item 1 of the menu: Up wraps to item 6, quit.
constexpr const char* kQuit = "Up Enter";

int ShownStone(const GameSession& s, std::string_view point) {
  const Point p = ParsePoint(point);
  const int colour = s.host.ShownPixel(p.x + kProbeDx, p.y + kProbeDy);
  if (colour == EmptyColour) return 0;
  const int player = PlayerOfColour(colour);
  return player ? player : -1;
}

struct Session : GameSession {
  explicit Session(std::string_view script = "clock 10:00:00") : GameSession(script) {}
  // Remembers who moves first once the first turn has begun.
  void NoteFirstMover() {
    driver.Then([this](Game& g) { first_mover = g.CurrentPlayer; });
  }
  int RunToQuit() {
    driver.Keys(kQuit);
    return Run();
  }
  int first_mover = 0;
};

TEST(WholeGame, FiveAcrossWinsATwoPlayerGame) {
  Session s;
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  s.driver.Play("e5 e7 f5 f7 g5 g7 h5 h7 i5");
  s.driver.Keys("Space Enter").Then([&s](Game& g) {
    EXPECT_EQ(g.FiveInRow, 1);
    EXPECT_EQ(g.CaptureWin, 0);
    EXPECT_EQ(g.CurrentPlayer, s.first_mover);
    EXPECT_EQ(g.MoveCount, 9);
    for (const char* p : {"e5", "f5", "g5", "h5", "i5"})
      EXPECT_EQ(ShownStone(s, p), s.first_mover) << p;
    for (const char* p : {"e7", "f7", "g7", "h7"})
      EXPECT_EQ(ShownStone(s, p), 3 - s.first_mover) << p;
    EXPECT_EQ(ShownStone(s, "j5"), 0);
    // the roster: both stones and the names as typed
    EXPECT_EQ(s.host.ShownPixel(10 + 7, 67 + 3), PlayerColour[1]);
    EXPECT_EQ(s.host.ShownPixel(10 + 7, 82 + 3), PlayerColour[2]);
    EXPECT_EQ(g.PlayerNames[1].view(), "ANN");
    EXPECT_EQ(g.PlayerNames[2].view(), "BO");
  });
  s.driver.Keys("F7").Then([](Game& g) { EXPECT_EQ(g.MenuChoice, 1); });
  EXPECT_EQ(s.RunToQuit(), 0);
  EXPECT_EQ(s.placements, 9);
}

struct LineCase {
  const char* what;
  const char* winner;  // the first mover's stones, in the order played
  const char* other;
};

class FiveOnALine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FiveOnALine, WinsAtTheBoardEdge) {
  const LineCase& c = GetParam();
  std::istringstream winner(c.winner), other(c.other);
  std::vector<std::string> moves;
  std::string a, b;
  while (winner >> a) {
    moves.push_back(a);
    if (other >> b) moves.push_back(b);
  }
  Session s;
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  for (const std::string& m : moves) s.driver.PlaceAt(m);
  s.driver.Keys("Space Enter").Then([&s, &c](Game& g) {
    EXPECT_EQ(g.FiveInRow, 1) << c.what;
    EXPECT_EQ(g.CurrentPlayer, s.first_mover);
    std::istringstream stones(c.winner);
    std::string p;
    while (stones >> p) EXPECT_EQ(ShownStone(s, p), s.first_mover) << p;
  });
  s.driver.Keys("F7");
  EXPECT_EQ(s.RunToQuit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WholeGame, FiveOnALine,
    ::testing::Values(
        LineCase{"falling diagonal into the bottom-right corner", "x18 y19 z20 A21 B22",
                 "k5 m5 o5 q5"},
        LineCase{"falling diagonal from the top edge", "c1 d2 e3 f4 g5", "k9 m9 o9 q9"},
        LineCase{"rising diagonal from the bottom-left corner, closed in the middle",
                 "a22 b21 d19 e18 c20", "k5 m5 o5 q5"},
        LineCase{"rising diagonal into the top-right corner", "B1 A2 z3 y4 x5", "c9 e9 g9 i9"},
        LineCase{"down the last column", "B10 B11 B12 B13 B14", "a2 c2 e2 g2"}),
    [](const auto& param_info) { return test::CaseName(param_info.param.what); });

// A stone that joins a run of three and a run of two makes six; the five that blink are
// the first five from the left end, and the sixth never goes dark.
TEST(WholeGame, SixFromJoiningRunsBlinksTheFirstFive) {
  Session s;
  const std::vector<std::string> six = {"c5", "d5", "e5", "f5", "g5", "h5"};
  std::map<std::string, int> dark_frames;
  bool joining_turn = false;
  s.host.on_present = [&](const test::WatchingHost& h) {
    if (!joining_turn) return;
    for (const std::string& name : six) {
      const Point p = ParsePoint(name);
      if (h.ShownPixel(p.x + kProbeDx, p.y + kProbeDy) == 0) ++dark_frames[name];
    }
  };
  s.driver.Keys(kTwoPlayers);
  s.driver.Play("c5 c9 d5 e9 e5 g9 g5 i9 h5 k9");
  s.driver.Then([&](Game&) { joining_turn = true; }).PlaceAt("f5");
  s.driver.Keys("Space Enter").Then([&](Game& g) {
    EXPECT_EQ(g.FiveInRow, 1);
    joining_turn = false;
  });
  s.driver.Keys("F7");
  EXPECT_EQ(s.RunToQuit(), 0);
  for (const char* name : {"c5", "d5", "e5", "f5", "g5"}) EXPECT_EQ(dark_frames[name], 25) << name;
  EXPECT_EQ(dark_frames["h5"], 0);
}

// One step in each of the eight directions from the capturing stone.
struct Direction {
  const char* name;
  int dc;
  int dr;
};

std::string PointAt(int column, int row) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzAB";
  std::string name(1, letters[column - 1]);
  return name.append(std::to_string(row));  // appended: GCC 12 warns wrongly about the sum
}

class CaptureDirection : public ::testing::TestWithParam<Direction> {};

// own, other, other, own: the two between are taken off, counted, shown as small stones
// in the mover's row, and their points can be played again.
TEST_P(CaptureDirection, TakesThePairAndFreesItsPoints) {
  const Direction d = GetParam();
  const int c = 14, r = 11;
  const std::string near = PointAt(c + d.dc, r + d.dr), far = PointAt(c + 2 * d.dc, r + 2 * d.dr),
                    end = PointAt(c + 3 * d.dc, r + 3 * d.dr), centre = PointAt(c, r);
  Session s;
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  s.driver.Play(end + " " + near + " a1 " + far + " " + centre);
  s.driver.Then([&](Game& g) {
    const int a = s.first_mover, b = 3 - a;
    EXPECT_EQ(g.Captures[a], 1);
    EXPECT_EQ(g.CaptureThisMove, 1);
    EXPECT_EQ(g.MoveCount, 3);
    EXPECT_EQ(ShownStone(s, near), 0);
    EXPECT_EQ(ShownStone(s, far), 0);
    EXPECT_EQ(g.CapturedStones[a][1][1], b);
    EXPECT_EQ(g.CapturedStones[a][1][2], b);
    EXPECT_TRUE(ShowsImage(g.platform, 108, 49 + 15 * a, g.images.SmallStoneImages[b]));
    EXPECT_TRUE(ShowsImage(g.platform, 108, 55 + 15 * a, g.images.SmallStoneImages[b]));
  });
  // the other player plays elsewhere, the capturer on a freed point
  s.driver.Play("B1 " + near);
  s.driver.Then([&](Game& g) {
    EXPECT_EQ(ShownStone(s, near), s.first_mover);
    EXPECT_EQ(g.MoveCount, 5);
  });
  EXPECT_EQ(s.Run(), 3) << "the game goes on until the keys run out";
  EXPECT_EQ(s.placements, 7);
}

INSTANTIATE_TEST_SUITE_P(WholeGame, CaptureDirection,
                         ::testing::Values(Direction{"left", -1, 0}, Direction{"up_left", -1, -1},
                                           Direction{"up", 0, -1}, Direction{"up_right", 1, -1},
                                           Direction{"right", 1, 0}, Direction{"down_right", 1, 1},
                                           Direction{"down", 0, 1}, Direction{"down_left", -1, 1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Two stones of two different players are taken together; each shows as its own
// player's small stone, the farther one above.
TEST(WholeGame, PairOfTwoDifferentPlayers) {
  Session s;
  s.driver.Keys(kThreePlayers);
  s.NoteFirstMover();
  s.driver.Play("e5 f5 g5 h5");
  s.driver.Then([&s](Game& g) {
    const int m = s.first_mover, n = m % 3 + 1, o = n % 3 + 1;
    EXPECT_EQ(g.Captures[m], 1);
    EXPECT_EQ(g.CapturedStones[m][1][1], n);
    EXPECT_EQ(g.CapturedStones[m][1][2], o);
    EXPECT_TRUE(ShowsImage(g.platform, 108, 49 + 15 * m, g.images.SmallStoneImages[n]));
    EXPECT_TRUE(ShowsImage(g.platform, 108, 55 + 15 * m, g.images.SmallStoneImages[o]));
    EXPECT_EQ(ShownStone(s, "f5"), 0);
    EXPECT_EQ(ShownStone(s, "g5"), 0);
  });
  EXPECT_EQ(s.Run(), 3);
}

TEST(WholeGame, TwoPairsWithOneStone) {
  Session s;
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  s.driver.Play("e5 f5 k5 g5 a20 i5 c20 j5 h5");
  s.driver.Then([&s](Game& g) {
    const int a = s.first_mover, b = 3 - a;
    EXPECT_EQ(g.Captures[a], 2);
    EXPECT_EQ(g.MoveCount, 5);
    EXPECT_EQ(g.FreeCount, 611);
    for (const char* p : {"f5", "g5", "i5", "j5"}) EXPECT_EQ(ShownStone(s, p), 0) << p;
    for (int x : {108, 120}) {
      EXPECT_TRUE(ShowsImage(g.platform, x, 49 + 15 * a, g.images.SmallStoneImages[b])) << x;
      EXPECT_TRUE(ShowsImage(g.platform, x, 55 + 15 * a, g.images.SmallStoneImages[b])) << x;
    }
  });
  EXPECT_EQ(s.Run(), 3);
}

// Four pairs taken in rows 2, 4, 6 and 8; then a stone that flanks two pairs takes only
// the first (to its left), reaches five pairs and wins; the pair to its right stays.
TEST(WholeGame, FifthPairWinsAndASecondFlankedPairStays) {
  std::vector<std::string> moves;
  const char* first_fillers[] = {"a20", "c20", "e20", "g20", "i20", "k20"};
  const char* second_fillers[] = {"a22", "c22", "e22", "g22"};
  int fa = 0, fb = 0;
  for (int r : {2, 4, 6, 8}) {
    const std::string row = std::to_string(r);
    for (const std::string& m : {"e" + row, "f" + row, std::string(first_fillers[fa++]), "g" + row,
                                 "h" + row, std::string(second_fillers[fb++])})
      moves.push_back(m);
  }
  const std::string last_fillers[] = {first_fillers[fa], first_fillers[fa + 1]};
  for (const std::string& m : std::vector<std::string>{"e14", "f14", "k14", "g14", last_fillers[0],
                                                       "i14", last_fillers[1], "j14", "h14"})
    moves.push_back(m);

  Session s;
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  for (const std::string& m : moves) s.driver.PlaceAt(m);
  s.driver.Keys("Space Enter").Then([&s](Game& g) {
    const int a = s.first_mover, b = 3 - a;
    EXPECT_EQ(g.CaptureWin, 1);
    EXPECT_EQ(g.FiveInRow, 0);
    EXPECT_EQ(g.Captures[a], 5);
    EXPECT_EQ(ShownStone(s, "f14"), 0);
    EXPECT_EQ(ShownStone(s, "g14"), 0);
    EXPECT_EQ(ShownStone(s, "i14"), b);
    EXPECT_EQ(ShownStone(s, "j14"), b);
    for (int n = 1; n <= 5; ++n)
      EXPECT_TRUE(ShowsImage(g.platform, 96 + 12 * n, 49 + 15 * a, g.images.SmallStoneImages[b]))
          << n;
  });
  s.driver.Keys("F7");
  EXPECT_EQ(s.RunToQuit(), 0);
  EXPECT_EQ(s.placements, static_cast<int>(moves.size()));
}

// Seven players on a colouring where no stone has one of its own three points away and
// no two neighbours match: 616 stones, no capture, no five; the game ends silently and
// the menu comes back.
int QuietPlayerAt(int column, int row) {
  return (column + 2 * row) % 7 + 1;
}

TEST(WholeGame, FullBoardWithoutAWinEndsSilently) {
  Session s;
  s.driver.Keys(
      "Enter \"7\" \"A\" Enter \"B\" Enter \"C\" Enter \"D\" Enter \"E\" Enter \"F\" "
      "Enter \"G\" Enter");
  for (int turn = 0; turn < kPoints; ++turn) {
    s.driver.PlaceWhere([](const Game& g) {
      for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
          if (QuietPlayerAt(c, r) == g.CurrentPlayer &&
              ProbeColour(g, ColumnX[c], RowY[r]) == EmptyColour)
            return Point{ColumnX[c], RowY[r]};
      ADD_FAILURE() << "player " << g.CurrentPlayer << " has no point left";
      return Point{};
    });
  }
  size_t tones_at_end = 0;
  s.driver.Then([&](Game& g) {
    EXPECT_EQ(g.MoveCount, kPoints);
    EXPECT_EQ(g.FreeCount, 0);
    EXPECT_EQ(g.GameOver, 1);
    EXPECT_EQ(g.FiveInRow + g.CaptureWin, 0);
    tones_at_end = s.host.Tones().size();
  });
  EXPECT_EQ(s.RunToQuit(), 0);
  EXPECT_EQ(s.placements, kPoints);
  std::set<int> heard;
  for (size_t i = 0; i < tones_at_end; ++i) heard.insert(s.host.Tones()[i].hz);
  // the clicks and the roster questions' chirps, no siren
  EXPECT_EQ(heard.count(899), 0u);
  EXPECT_EQ(heard.count(200), 1u);
}

}  // namespace
}  // namespace quill
