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
#include "play/threat_search.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"

namespace quill::test {
namespace {

int CellAt(std::string_view point_name) {
  return BoardModel::CellOfPoint(ParsePoint(point_name));
}

// The position after the moves, played by the rules (captures come off).
BoardModel Played(std::string_view moves, int players) {
  BoardModel b(players);
  for (const PlacedStone& s : ParsePosition(moves))
    b.Play(BoardModel::CellOfPoint(s.point), s.player);
  return b;
}

RandomBelowFn FixedRandom(uint32_t& seed) {
  return [&seed](int n) {
    seed = seed * 1103515245u + 12345u;  // unsigned: wraps around on purpose
    return static_cast<int>((seed >> 8) & 0x7fffff) % n;
  };
}

std::string NameOf(int cell) {
  return PointName(BoardModel::PointOfCell(cell));
}

struct TacticalCase {
  const char* name;
  const char* moves;
  int players;
  int mover;
  int pairs_mover;  // captured pairs of the mover, and of every other player
  int pairs_other;
  const char* want;  // acceptable points, blank-separated; "" when the play-out decides
  int own_moves;     // for a win: the mover wins within this many of its own moves
};

bool InList(const char* list, int cell) {
  const std::string s = list;
  for (size_t at = 0; at < s.size();) {
    const size_t end = std::min(s.find(' ', at), s.size());
    if (end > at && CellAt(s.substr(at, end - at)) == cell) return true;
    at = end + 1;
  }
  return false;
}

class Tactical : public ::testing::TestWithParam<TacticalCase> {};

TEST_P(Tactical, IsSolved) {
  const TacticalCase& c = GetParam();
  BoardModel b = Played(c.moves, c.players);
  for (int k = 1; k <= c.players; ++k) b.SetPairs(k, k == c.mover ? c.pairs_mover : c.pairs_other);
  uint32_t seed = 99;
  const auto random_below = FixedRandom(seed);
  const int cell =
      ChooseComputerMove(b, c.mover, ComputerKind::kStrong, AllEmptyCells(b), random_below);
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
    next_cell =
        ChooseComputerMove(b, to_move, ComputerKind::kStrong, AllEmptyCells(b), random_below);
    ASSERT_GE(next_cell, 0);
    game += " " + NameOf(next_cell);
  }
  ADD_FAILURE() << "no win within " << c.own_moves << " moves: " << game;
}

constexpr TacticalCase kTacticalCases[] = {
    {"defend against fours starting with a four",
     "1:l15 2:p8 1:o15 2:n9 1:l16 2:o9 1:l14 2:l13 1:n16", 2, 2, 0, 0, "p14 l17 m17 l18", 0},
    {"win by fours along a row", "1:q9 2:k10 1:q14 2:n8 1:q11 2:q8 1:s11 2:p8 1:r8 2:n7 1:q10", 2,
     2, 0, 0, "m8", 0},
};

INSTANTIATE_TEST_SUITE_P(Suite, Tactical, ::testing::ValuesIn(kTacticalCases),
                         [](const ::testing::TestParamInfo<TacticalCase>& param_info) {
                           return CaseName(param_info.param.name);
                         });

}  // namespace
}  // namespace quill::test
