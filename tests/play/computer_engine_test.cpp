// The computer's board model against the game's rules on the screen, its forced moves
// on a fixed suite of positions, and its cursor walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/key_codes.h"
#include "play/board_model.h"
#include "play/computer_search.h"
#include "play/computer_turn.h"
#include "play/turn.h"
#include "rules/board.h"
#include "tests/play/key_world.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"

namespace quill::test {
namespace {

int CellAt(std::string_view point_name) {
  return BoardModel::CellOfPoint(ParsePoint(point_name));
}

BoardModel ModelOf(std::string_view position, int players) {
  BoardModel b(players);
  for (const PlacedStone& s : ParsePosition(position))
    b.SetStone(BoardModel::CellOfPoint(s.point), s.player);
  return b;
}

// Seats named ROBOT play random-looking games on the real screen; after every placement
// the model, given the same move, must find the same five, captures and pairs, and hold
// the same stone on every point as the screen.
// Each game starts from its own clock, so its random numbers differ from the others'.
void PlayDifferentialGames(int games) {
  int placements = 0, captures = 0, fives = 0, pair_wins = 0;
  for (int game_number = 0; game_number < games; ++game_number) {
    const int players = 2 + game_number % 7;
    const int second = 10 * 3600 + 7 * game_number;
    char clock[32];
    std::snprintf(clock, sizeof clock, "clock %02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    KeyWorld w(players, clock);
    for (int k = 1; k <= players; ++k) {
      w.game.PlayerNames[k] = PlayerName{};
      for (const char c : kEasyComputerName)
        w.game.PlayerNames[k].letters[w.game.PlayerNames[k].length++] = c;
    }
    w.game.CurrentPlayer = players;
    BoardModel model(players);
    const auto check = w.game.TestSeamAfterPlacement;
    w.game.TestSeamAfterPlacement = [&](Game& g) {
      if (check) check(g);
      ++placements;
      const int cell = BoardModel::CellOfPoint(Point{g.CursorX, g.CursorY});
      const int pairs_before = model.Pairs(g.CurrentPlayer);
      const auto undo = model.Play(cell, g.CurrentPlayer);
      EXPECT_EQ(undo.five, g.FiveInRow != 0) << "move " << placements;
      EXPECT_EQ(undo.pair_win, g.CaptureWin != 0) << "move " << placements;
      EXPECT_EQ(undo.captured_count / 2, g.Captures[g.CurrentPlayer] - pairs_before);
      EXPECT_EQ(undo.captured_count > 0, g.CaptureThisMove != 0 && undo.captured_count > 0);
      for (int k = 1; k <= players; ++k) EXPECT_EQ(model.Pairs(k), g.Captures[k]);
      for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
          const Point p{ColumnX[c + 1], RowY[r + 1]};
          ASSERT_EQ(model.At(BoardModel::CellOf(c, r)), PlayerOfColour(ProbeColour(g, p.x, p.y)))
              << PointName(p) << " after move " << placements;
        }
      captures += undo.captured_count / 2;
      fives += undo.five;
      pair_wins += undo.pair_win;
      if (undo.five || undo.pair_win) {
        // The end-of-game panel's key and the after-game F7.
        g.platform.Keys().Push(Extended(kKeyF7));
        g.platform.Keys().Push(Extended(kKeyF7));
      }
    };
    for (int turn = 0;
         turn < kPoints && !w.game.GameOver && !w.game.FiveInRow && !w.game.CaptureWin; ++turn) {
      w.PlayTurns(1);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  EXPECT_GT(placements, 200);
  EXPECT_GT(captures, 0) << "the games should have taken pairs";
  EXPECT_GT(fives, 0);
  ::testing::Test::RecordProperty("placements", placements);
  std::printf("%d placements, %d pairs taken, %d fives, %d fifth pairs\n", placements, captures,
              fives, pair_wins);
}

TEST(BoardModelDifferential, AgreesWithTheRulesOnTheScreenThroughRandomGames) {
  PlayDifferentialGames(12);
}

// The long run (about 30 s under the sanitizers): 120 games, or QUILL_DIFFERENTIAL_GAMES for
// a longer one beside the benchmarks.
TEST(LongDifferential, ManyMoreRandomGames) {
  const char* asked = std::getenv("QUILL_DIFFERENTIAL_GAMES");
  PlayDifferentialGames(asked != nullptr ? std::max(1, std::atoi(asked)) : 120);
}

// h5 takes f5 g5 (across) and h6 h7 (down) at once; taking it back restores everything.
TEST(BoardModel, TakingBackTwoCapturesRestoresThePositionAndItsScores) {
  const BoardModel before = ModelOf("1:e5 h8 2:f5 g5 3:h6 h7 2:m9 m10", 3);
  BoardModel b = before;
  const auto undo = b.Play(CellAt("h5"), 1);
  EXPECT_EQ(undo.captured_count, 4);
  EXPECT_EQ(b.Pairs(1), 2);
  EXPECT_TRUE(b.IsEmpty(CellAt("f5")) && b.IsEmpty(CellAt("h7")));
  b.Take(undo);
  for (int cell = 0; cell < BoardModel::kCells; ++cell) ASSERT_EQ(b.At(cell), before.At(cell));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(b.Pairs(k), before.Pairs(k));
    EXPECT_EQ(b.LineScore(k), before.LineScore(k));
    EXPECT_EQ(b.CaptureThreats(k), before.CaptureThreats(k));
    EXPECT_EQ(b.StonesUnderThreat(k), before.StonesUnderThreat(k));
  }
}

// A five takes no pairs, and a player with four pairs takes only the fifth.
TEST(BoardModel, AFiveTakesNothingAndTheFifthPairEndsTheTaking) {
  BoardModel five = ModelOf("1:a5 b5 c5 d5 e8 2:e6 e7", 2);
  const auto u = five.Play(CellAt("e5"), 1);
  EXPECT_TRUE(u.five);
  EXPECT_EQ(u.captured_count, 0);
  BoardModel pairs = ModelOf("1:e5 h8 2:f5 g5 h6 h7", 2);
  pairs.SetPairs(1, 4);
  const auto v = pairs.Play(CellAt("h5"), 1);
  EXPECT_TRUE(v.pair_win);
  EXPECT_EQ(v.captured_count, 2);
  EXPECT_FALSE(pairs.IsEmpty(CellAt("h6")));
}

// Positions where one move is required. `want` lists the acceptable points.
struct ForcedCase {
  const char* name;
  const char* position;
  int players;
  int mover;
  int pairs_mover;    // captured pairs of the mover before
  int pairs_other;    // captured pairs of every other player before
  const char* want;   // blank-separated acceptable points ("" for any)
  const char* avoid;  // a point the move must not be ("" for none)
};

class ForcedMove : public ::testing::TestWithParam<std::tuple<ForcedCase, ComputerKind>> {};

TEST_P(ForcedMove, IsPlayed) {
  const ForcedCase& c = std::get<0>(GetParam());
  BoardModel b = ModelOf(c.position, c.players);
  for (int k = 1; k <= c.players; ++k) b.SetPairs(k, k == c.mover ? c.pairs_mover : c.pairs_other);
  uint32_t seed = 12345;  // unsigned: the generator wraps around on purpose
  const RandomBelowFn random_below = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) & 0x7fffff) % n;
  };
  const int cell =
      ChooseComputerMove(b, c.mover, std::get<1>(GetParam()), AllEmptyCells(b), random_below);
  std::string list = c.want;
  bool found = list.empty();
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find(' ', at), list.size());
    if (end > at && CellAt(list.substr(at, end - at)) == cell) found = true;
    at = end + 1;
  }
  if (*c.avoid) {
    EXPECT_NE(cell, CellAt(c.avoid)) << "walked into the fifth pair";
  }
  EXPECT_TRUE(found) << "played " << PointName(BoardModel::PointOfCell(cell)) << ", wanted one of "
                     << c.want;
}

constexpr ForcedCase kForcedCases[] = {
    {"five across", "1:e5 f5 g5 h5 2:e7 f7 g7 h7 k9", 2, 1, 0, 0, "d5 i5", ""},
    {"five through a gap", "1:e5 f5 h5 i5 2:e7 f7 g7 h8", 2, 1, 0, 0, "g5", ""},
    {"five on a diagonal at the edge", "1:a1 b2 c3 d4 2:k9 k10 k11 k12", 2, 1, 0, 0, "e5", ""},
    {"fifth pair", "1:e5 2:f5 g5 3:m9 n9 o9 p9", 3, 1, 4, 0, "h5", ""},
    {"fifth pair rather than a block", "1:e5 2:f5 g5 m9 n9 o9 p9", 2, 1, 4, 0, "h5", ""},
    {"block a four", "2:e5 f5 g5 h5 1:d5 k9", 2, 1, 0, 0, "i5", ""},
    {"block a broken four", "2:e5 f5 h5 i5 1:e7 k9", 2, 1, 0, 0, "g5", ""},
    {"block by capturing out of the line", "2:e5 f5 g5 h5 f6 1:d5 f4 k9", 2, 1, 0, 0, "i5 f7", ""},
    {"capture out of an open four", "2:e5 f5 g5 h5 f6 1:f4 k9 m12", 2, 1, 0, 0, "f7", ""},
    {"block the next player's fifth pair", "2:e5 1:f5 g5 2:q9 q11", 2, 1, 0, 4, "h5", ""},
    {"block a four of the third seat", "3:e5 f5 g5 h5 1:d5 2:k9 m9", 3, 1, 0, 0, "i5", ""},
    {"win rather than block", "1:e5 f5 g5 h5 2:e7 f7 g7 h7", 2, 1, 0, 0, "d5 i5", ""},
    {"block among four players", "2:k10 k11 k12 k13 1:k9 3:c5 4:d7", 4, 1, 0, 0, "k14", ""},
    {"block among eight players", "5:k10 k11 k12 k13 1:k9 a1 2:b3 3:c5 6:e9 7:f11 8:g13", 8, 4, 0,
     0, "k14", ""},
    {"no walking into the fifth pair", "2:e5 g3 q2 q4 1:f5 g4 g6 g7", 2, 1, 0, 4, "", "g5"},
    {"a four and an open four the two others cannot all stop",
     "1:j10 k10 l10 m11 m12 m13 2:c3 d3 e3 3:t18 t19 t20", 3, 1, 0, 0, "m10", ""},
};

std::string ForcedName(
    const ::testing::TestParamInfo<std::tuple<ForcedCase, ComputerKind>>& param_info) {
  return CaseName(
      std::string(std::get<0>(param_info.param).name) +
      (std::get<1>(param_info.param) == ComputerKind::kStrong ? " COMPUTER" : " ROBOT"));
}

INSTANTIATE_TEST_SUITE_P(Suite, ForcedMove,
                         ::testing::Combine(::testing::ValuesIn(kForcedCases),
                                            ::testing::Values(ComputerKind::kStrong)),
                         ForcedName);

}  // namespace
}  // namespace quill::test
