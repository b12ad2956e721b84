// The strong computer's search with two players, on a board of its own that keeps, for every
// empty point and both players, the shapes a stone there would make in its four lines (read
// from a table of nine-point lines and brought up to date as stones come and go). From
// those it knows at once who has a four, an open three or a double threat, so it orders
// and limits the moves: against a four only the blocks and the captures that break it,
// against an open three the blocks, captures and own fours. Wins by continuous fours and
// by fours and threes (play/threat_search.h) are looked for at the root for both sides;
// the rest is a principal-variation alpha-beta search, deepened step by step, with a
// transposition table and killer moves, within a budget of search nodes (the clock cap is
// only a safeguard). In the first stones one of the moves near the best is played at random.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "play/board_model.h"

namespace quill {

struct DuelFigures {
  int nodes = 0;
  int threat_nodes = 0;  // of the threat searches, within `nodes`
  bool threat_budget_spent = false;
  int depth = 0;  // of the last search completed
  bool clock_cap_hit = false;
};

// Search nodes of the alpha-beta search for one move (the threat searches have their own).
constexpr int kDuelNodeBudget = 20'000;

// The cell the player chooses among `allowed` (empty cells) on a board of two players; -1
// when none is allowed or the board has more players. `random_below(n)` gives 0 .. n - 1;
// `clock_ms` caps the thinking time as a safeguard, the node budget decides.
int ChooseDuelMove(const BoardModel& board, int player,
                   const std::array<bool, BoardModel::kCells>& allowed,
                   const std::function<int(int)>& random_below,
                   const std::function<uint64_t()>& clock_ms, DuelFigures* figures = nullptr,
                   int node_budget = kDuelNodeBudget);

}  // namespace quill
