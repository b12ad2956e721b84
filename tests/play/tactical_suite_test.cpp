// Tactical positions for the strong computer, each a game's moves as played ("1:l15 2:p8
// ..."): wins by continuous fours, the defences against them, four-three and double
// three, and the captures that break a four or give the fifth pair.
// A win is checked by playing it out: the computer moves for both sides, and the side
// that had the win must make five or take the fifth pair within a few of its own moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "play/board_model.h"
#include "play/computer_search.h"
#include "play/duel_engine.h"
#include "play/threat_search.h"
#include "tests/play/played_positions.h"
#include "tests/support/platform/case_names.h"

namespace quill::test {
namespace {

struct TacticalCase {
  const char* name;
  const char* moves;
  int players;
  int mover;
  int pairs_mover;  // captured pairs of the mover, and of every other player (-1: as played)
  int pairs_other;
  const char* want;  // acceptable points, blank-separated; "" when the play-out decides
  int own_moves;     // for a win: the mover wins within this many of its own moves
};

// A chooser of moves: ChooseComputerMove's strong player, or the two-player search.
using ChooseFn = int (*)(const BoardModel&, int, const RandomBelowFn&);

int StrongMove(const BoardModel& b, int player, const RandomBelowFn& random_below) {
  return ChooseComputerMove(b, player, ComputerKind::kStrong, AllEmptyCells(b), random_below);
}

int DuelMove(const BoardModel& b, int player, const RandomBelowFn& random_below) {
  return ChooseDuelMove(b, player, AllEmptyCells(b), random_below, StillClock);
}

void CheckSolved(const TacticalCase& c, ChooseFn choose) {
  BoardModel b = Played(c.moves, c.players);
  for (int k = 1; k <= c.players; ++k) {
    const int pairs = k == c.mover ? c.pairs_mover : c.pairs_other;
    if (pairs >= 0) b.SetPairs(k, pairs);
  }
  uint32_t seed = 99;
  const auto random_below = FixedRandom(seed);
  const int cell = choose(b, c.mover, random_below);
  ASSERT_GE(cell, 0);
  if (*c.want) {
    EXPECT_TRUE(InList(c.want, cell)) << "played " << NameOf(cell) << ", wanted one of " << c.want;
  }
  if (c.own_moves == 0) return;
  std::string game = NameOf(cell);
  int player = c.mover;
  int next_cell = cell;
  for (int own = 1;; player = player % c.players + 1) {
    const auto undo = b.Play(next_cell, player);
    if (undo.five || undo.pair_win) {
      EXPECT_EQ(player, c.mover) << game;
      return;
    }
    if (player == c.mover && ++own > c.own_moves) break;
    const int to_move = player % c.players + 1;
    next_cell = choose(b, to_move, random_below);
    ASSERT_GE(next_cell, 0);
    game += " " + NameOf(next_cell);
  }
  ADD_FAILURE() << "no win within " << c.own_moves << " moves: " << game;
}

class Tactical : public ::testing::TestWithParam<TacticalCase> {};

TEST_P(Tactical, IsSolved) {
  CheckSolved(GetParam(), StrongMove);
}

// The two-player search plays both sides of the two-player positions.
class DuelTactical : public ::testing::TestWithParam<TacticalCase> {};

TEST_P(DuelTactical, IsSolved) {
  CheckSolved(GetParam(), DuelMove);
}

// The wins by fours come from games of the earlier computer against ROBOT (bench/arena's
// tactics program finds them with a large search); some are answered by captures.
constexpr TacticalCase kTacticalCases[] = {
    // Two players.
    {"defend against fours starting with a four",
     "1:l15 2:p8 1:o15 2:n9 1:l16 2:o9 1:l14 2:l13 1:n16", 2, 2, -1, -1, "p14 l17 m17 l18", 0},
    {"win by fours along a row", "1:q9 2:k10 1:q14 2:n8 1:q11 2:q8 1:s11 2:p8 1:r8 2:n7 1:q10", 2,
     2, -1, -1, "m8", 8},
    {"win by two fours", "1:n8 2:p8 1:n11 2:m11 1:m10 2:l12 1:n10 2:l10", 2, 1, -1, -1, "", 8},
    {"win by three fours",
     "1:r10 2:l13 1:p12 2:k13 1:q11 2:s9 1:n14 2:o13 1:m13 2:o15 1:p10 2:l12 1:q10", 2, 2, -1, -1,
     "", 9},
    {"win by four fours past captures",
     "1:n10 2:p14 1:r8 2:m12 1:p8 2:n12 1:l12 2:m11 1:o12 2:q15 1:m12 2:n12 1:o13 2:k9 1:l10 "
     "2:n12",
     2, 1, -1, -1, "", 10},
    {"win by five fours",
     "1:o14 2:p9 1:n12 2:q13 1:m12 2:n13 1:p12 2:l12 1:q12 2:o12 1:r11 2:r12 1:p13 2:q12 1:p12 "
     "2:p11 1:m14",
     2, 2, -1, -1, "", 11},
    {"win by six fours",
     "1:n9 2:q9 1:p13 2:o10 1:n13 2:o13 1:n11 2:o12 1:n12 2:n10 1:n15 2:n14 1:o14 2:m16 1:o11 "
     "2:m10",
     2, 1, -1, -1, "", 12},
    {"defend an open three", "1:k10 2:k13 1:n13 2:q8 1:m12", 2, 2, -1, -1, "", 0},
    {"four and three at once", "1:e5 f5 g5 h6 h7 2:d5 q9 r14 s3", 2, 1, 0, 0, "", 4},
    {"two open threes at once", "1:e5 f5 g6 g7 2:q9 r14 s3 t17", 2, 1, 0, 0, "", 5},
    {"capture out of an open four", "1:f4 k9 m12 2:e5 f5 g5 h5 f6", 2, 1, 0, 0, "f7", 0},
    {"the fifth pair rather than a block", "1:e5 2:f5 g5 m9 n9 o9 p9", 2, 1, 4, 0, "h5", 1},
    // Three to eight players.
    {"three players: block the next player's open three", "2:k10 k11 k12 1:a1 3:t5", 3, 1, 0, 0,
     "k9 k13", 0},
    {"three players: a four and an open four the others cannot all stop",
     "1:j10 k10 l10 m11 m12 m13 2:c3 d3 e3 3:t18 t19 t20", 3, 1, 0, 0, "m10", 2},
    {"four players: block the four of the player after next", "3:e5 f5 g5 h5 1:d5 2:k9 4:q15", 4, 1,
     0, 0, "i5", 0},
    {"five players: the fifth pair", "1:e5 2:f5 3:g5 4:m9 5:q15", 5, 1, 4, 0, "h5", 1},
    {"six players: block a broken four", "2:e5 f5 h5 i5 1:e7 3:k9 4:m12 5:q3 6:t9", 6, 1, 0, 0,
     "g5", 0},
    {"eight players: capture a pair of two players out of a four",
     "2:e5 f5 g5 h5 3:f6 1:d5 f4 4:k9 5:m12 6:q3 7:t9 8:w15", 8, 1, 0, 0, "i5 f7", 0},
};

std::string NameOfCase(const ::testing::TestParamInfo<TacticalCase>& param_info) {
  return CaseName(param_info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Suite, Tactical, ::testing::ValuesIn(kTacticalCases), NameOfCase);

std::vector<TacticalCase> TwoPlayerCases() {
  std::vector<TacticalCase> two;
  for (const TacticalCase& c : kTacticalCases)
    if (c.players == 2) two.push_back(c);
  return two;
}

INSTANTIATE_TEST_SUITE_P(Suite, DuelTactical, ::testing::ValuesIn(TwoPlayerCases()), NameOfCase);

}  // namespace
}  // namespace quill::test
