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

#include "play/board_model.h"
#include "play/computer_search.h"

namespace quill {

// Search nodes of the alpha-beta search for one move (the threat searches have their own).
constexpr int kDuelNodeBudget = 20'000;

// The cell the player chooses among `allowed` on a board of two players; -1 when none is
// allowed. With more players the strong computer's own choice is returned.
int ChooseDuelMove(const BoardModel& board, int player, const CellSet& allowed,
                   const RandomBelowFn& random_below, SearchFigures* figures = nullptr,
                   const ClockMsFn& clock_ms = SteadyClockMs, int node_budget = kDuelNodeBudget);

}  // namespace quill
