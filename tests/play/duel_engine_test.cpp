// The two-player search on positions where one move matters: its own win by fours, the
// other side's win by fours stopped, a capture that breaks a four, the fifth pair; and
// its choices: the same position and random numbers give the same move, and games from
// the empty board differ.
#include "play/duel_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "play/board_model.h"
#include "play/computer_search.h"
#include "play/threat_search.h"
#include "tests/play/played_positions.h"
#include "tests/support/platform/case_names.h"

namespace quill::test {
namespace {

struct DuelCase {
  const char* name;
  const char* moves;
  int mover;
  int pairs_mover;  // -1: as played
  int pairs_other;
  const char* want;  // the acceptable points
  int own_moves;     // > 0: the mover, playing on against the search, wins within these
  bool safe_after;   // a defence that leaves the other no win by fours either
};

constexpr DuelCase kDuelCases[] = {
    {"its own five at once", "1:e5 f5 g5 h5 2:e6 f6 g6 q9", 1, 0, 0, "d5 i5", 1, false},
    {"block a four", "1:e5 f5 g5 h5 k9 2:i5 f6 g6 q9", 2, 0, 0, "d5", 0, true},
    {"block a four at its open end", "1:e5 f5 g5 h5 2:d5 f7 g7 q9", 2, 0, 0, "i5", 0, true},
    {"a four and an open three at once", "1:e5 f5 g5 h6 h7 2:d5 q9 r14 s3", 1, 0, 0, "", 4, false},
    {"win by fours along a row", "1:q9 2:k10 1:q14 2:n8 1:q11 2:q8 1:s11 2:p8 1:r8 2:n7 1:q10", 2,
     -1, -1, "m8", 8, false},
    {"stop a win by fours before it starts", "1:l15 2:p8 1:o15 2:n9 1:l16 2:o9 1:l14 2:l13 1:n16",
     2, -1, -1, "p14 l17 m17 l18", 0, true},
    {"capture a pair out of an open four", "1:f4 k9 m12 2:e5 f5 g5 h5 f6", 1, 0, 0, "f7", 0, false},
    {"block or capture out of a four", "1:e5 f5 g5 h5 f6 2:i5 f7 k12 q3", 2, 0, 0, "d5 f4", 0,
     true},
    {"the fifth pair rather than a block", "1:e5 2:f5 g5 m9 n9 o9 p9", 1, 4, 0, "h5", 1, false},
    {"keep a pair from becoming the other's fifth", "1:e5 f5 s3 2:g5 q9 r14 t17", 1, 0, 4, "d5", 0,
     true},
};

class Duel : public ::testing::TestWithParam<DuelCase> {};

TEST_P(Duel, FindsTheMove) {
  const DuelCase& c = GetParam();
  BoardModel b = Played(c.moves, 2);
  if (c.pairs_mover >= 0) b.SetPairs(c.mover, c.pairs_mover);
  if (c.pairs_other >= 0) b.SetPairs(3 - c.mover, c.pairs_other);
  uint32_t seed = 7;
  const auto random_below = FixedRandom(seed);
  int cell = ChooseDuelMove(b, c.mover, AllEmptyCells(b), random_below, StillClock);
  ASSERT_GE(cell, 0);
  if (*c.want) {
    EXPECT_TRUE(InList(c.want, cell)) << "played " << NameOf(cell);
  }
  if (c.own_moves == 0) {
    // A defence: afterwards the other side has no win at once (and no win by fours).
    const auto undo = b.Play(cell, c.mover);
    ASSERT_FALSE(undo.five || undo.pair_win);
    EXPECT_FALSE(CanWinAtOnce(b, 3 - c.mover)) << "after " << NameOf(cell);
    ThreatSearch threats(20000);
    if (c.safe_after) {
      EXPECT_LT(threats.FindFourWin(b, 3 - c.mover, 14), 0) << "after " << NameOf(cell);
    }
    return;
  }
  std::string game = NameOf(cell);
  for (int own = 1, player = c.mover;; player = 3 - player) {
    const auto undo = b.Play(cell, player);
    if (undo.five || undo.pair_win) {
      EXPECT_EQ(player, c.mover) << game;
      return;
    }
    if (player == c.mover && ++own > c.own_moves) break;
    cell = ChooseDuelMove(b, 3 - player, AllEmptyCells(b), random_below, StillClock);
    ASSERT_GE(cell, 0);
    game += " " + NameOf(cell);
  }
  ADD_FAILURE() << "no win within " << c.own_moves << " moves: " << game;
}

INSTANTIATE_TEST_SUITE_P(Positions, Duel, ::testing::ValuesIn(kDuelCases),
                         [](const ::testing::TestParamInfo<DuelCase>& param_info) {
                           return CaseName(param_info.param.name);
                         });

TEST(DuelChoice, TheSameRandomNumbersGiveTheSameMove) {
  const BoardModel b = Played("1:k10 2:l11 1:m10 2:k12 1:l10", 2);
  uint32_t first_seed = 5, second_seed = 5;
  const auto first = FixedRandom(first_seed), second = FixedRandom(second_seed);
  EXPECT_EQ(ChooseDuelMove(b, 2, AllEmptyCells(b), first, StillClock),
            ChooseDuelMove(b, 2, AllEmptyCells(b), second, StillClock));
}

TEST(DuelChoice, OnlyAllowedCellsArePlayed) {
  const BoardModel b = Played("1:e5 f5 g5 h5 2:e6 f6 g6 q9", 2);
  CellSet allowed{};
  allowed[static_cast<size_t>(CellAt("a1"))] = true;  // the five at d5 or i5 is out of reach
  uint32_t seed = 3;
  EXPECT_EQ(ChooseDuelMove(b, 1, allowed, FixedRandom(seed), StillClock), CellAt("a1"));
  EXPECT_EQ(ChooseDuelMove(b, 1, CellSet{}, FixedRandom(seed), StillClock), -1);
}

// The first stones are chosen among near-best moves at random: the openings of games from
// the empty board with different random numbers are not all alike.
TEST(DuelChoice, OpeningsFromTheEmptyBoardDiffer) {
  constexpr int kGames = 12;
  constexpr int kStones = 5;
  std::set<std::string> openings;
  for (int game = 0; game < kGames; ++game) {
    uint32_t seed = static_cast<uint32_t>(1000 + 17 * game);
    const auto random_below = FixedRandom(seed);
    BoardModel b(2);
    std::string opening;
    for (int stone = 0; stone < kStones; ++stone) {
      const int player = 1 + stone % 2;
      const int cell = ChooseDuelMove(b, player, AllEmptyCells(b), random_below, StillClock);
      ASSERT_GE(cell, 0);
      b.Play(cell, player);
      opening += NameOf(cell) + " ";
    }
    openings.insert(opening);
  }
  EXPECT_EQ(openings.size(), static_cast<size_t>(kGames));
}

}  // namespace
}  // namespace quill::test
