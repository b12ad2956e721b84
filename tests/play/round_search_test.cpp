// The round search of three to eight players: positions where one move (or one of a few)
// is right, each a position string with the mover and its captured pairs; and that the
// choice is the same for the same position and random source, varied only in the opening.
#include "play/round_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "play/board_model.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"

namespace quill::test {
namespace {

// The position after the moves, played by the rules (captures come off).
BoardModel Played(std::string_view moves, int players) {
  BoardModel b(players);
  for (const PlacedStone& s : ParsePosition(moves))
    b.Play(BoardModel::CellOfPoint(s.point), s.player);
  return b;
}

std::function<int(int)> FixedRandom(uint32_t& seed) {
  return [&seed](int n) {
    seed = seed * 1103515245u + 12345u;  // unsigned: wraps around on purpose
    return static_cast<int>((seed >> 8) & 0x7fffff) % n;
  };
}

// The mover's choice among the empty points near stones, with a clock that stands still
// (as on the scripted host: the node budget alone decides).
int Choose(const BoardModel& position, int mover, const std::function<int(int)>& random_below,
           RoundFigures* figures = nullptr) {
  BoardModel b = position;
  std::vector<int> moves;
  for (int cell = 0; cell < BoardModel::kCells; ++cell)
    if (b.IsEmpty(cell) && b.Neighbours(cell) > 0) moves.push_back(cell);
  return ChooseRoundMove(
      b, mover, moves, random_below, [] { return uint64_t{0}; }, figures);
}

std::string NameOf(int cell) {
  return PointName(BoardModel::PointOfCell(cell));
}

struct RoundCase {
  const char* name;
  const char* moves;
  int players;
  int mover;
  int pairs_mover;  // captured pairs of the mover, and of every other player
  int pairs_other;
  const char* want;  // acceptable points, blank-separated
};

bool InList(const std::string& list, int cell) {
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find(' ', at), list.size());
    if (end > at && BoardModel::CellOfPoint(ParsePoint(list.substr(at, end - at))) == cell)
      return true;
    at = end + 1;
  }
  return false;
}

class RoundPosition : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundPosition, ChoosesTheRightPoint) {
  const RoundCase& c = GetParam();
  BoardModel b = Played(c.moves, c.players);
  for (int k = 1; k <= c.players; ++k) b.SetPairs(k, k == c.mover ? c.pairs_mover : c.pairs_other);
  uint32_t seed = 7;
  RoundFigures figures;
  const int cell = Choose(b, c.mover, FixedRandom(seed), &figures);
  ASSERT_GE(cell, 0);
  EXPECT_TRUE(InList(c.want, cell)) << "played " << NameOf(cell) << ", wanted one of " << c.want;
  EXPECT_FALSE(figures.clock_cap_hit);
}

const RoundCase kRoundCases[] = {
    {"three players: make five", "1:e5 f5 g5 h5 2:k9 k10 3:q15 r15", 3, 1, 0, 0, "d5 i5"},
    {"three players: block the next player's four", "1:c3 d4 2:k10 k11 k12 k13 3:k9 q15", 3, 1, 0,
     0, "k14"},
    {"three players: block the next player's open three before making one's own",
     "1:n11 2:p12 3:q12 1:n10 2:o13 3:q11 1:n9 2:n7", 3, 3, 0, 0, "n8 n12 n13"},
    {"four players: the five rather than a block", "1:e5 f5 g5 h5 2:k10 k11 k12 k13 3:q3 4:t9", 4,
     1, 0, 0, "d5 i5"},
    {"five players: save an own pair from capture", "1:k10 l10 2:j10 3:q3 4:t15 5:c18", 5, 1, 0, 0,
     "m10"},
    {"six players: the fifth pair", "1:e5 2:f5 3:g5 4:m9 5:q15 6:t3", 6, 1, 4, 0, "h5"},
    {"six players: stop the next player's fifth pair", "2:e5 1:f5 g5 3:m12 4:q3 5:t15 6:c18", 6, 1,
     0, 4, "h5"},
    {"eight players: block the four of the next player",
     "1:c3 2:e5 f5 g5 h5 3:d5 4:m12 5:q3 "
     "6:t15 7:c18 8:x9",
     8, 1, 0, 0, "i5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundPosition, ::testing::ValuesIn(kRoundCases),
                         [](const ::testing::TestParamInfo<RoundCase>& param_info) {
                           return CaseName(param_info.param.name);
                         });

TEST(RoundSearch, SamePositionAndRandomSourceSameMove) {
  const BoardModel b = Played("1:k10 l11 2:m12 k12 3:j9 n13 4:l9", 4);
  std::vector<int> cells;
  for (int run = 0; run < 2; ++run) {
    uint32_t seed = 3;
    cells.push_back(Choose(b, 1, FixedRandom(seed)));
  }
  EXPECT_EQ(cells[0], cells[1]);
}

TEST(RoundSearch, OpeningMovesVaryWithTheRandomSource) {
  const BoardModel b = Played("1:n11 2:m12", 3);
  std::set<int> cells;
  for (uint32_t start = 1; start <= 20; ++start) {
    uint32_t seed = start;
    cells.insert(Choose(b, 3, FixedRandom(seed)));
  }
  EXPECT_GE(cells.size(), 2u);
}

TEST(RoundSearch, LaterMovesDoNotUseTheRandomSource) {
  const BoardModel b = Played("1:k10 l11 2:m12 k12 3:j9 n13", 3);
  int calls = 0;
  const std::function<int(int)> counting = [&calls](int) {
    ++calls;
    return 0;
  };
  Choose(b, 1, counting);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quill::test
