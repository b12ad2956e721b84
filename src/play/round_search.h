// The strong computer's search with three to eight players. Between two of its turns every
// other player moves, so each of them is modelled: in seat order, each takes its own win,
// else most likely blocks a win of another player, else plays one of its best line moves
// (the best two or three with their chances). The computer's score is what it can expect
// over those replies, then over its best next move: its lines and pairs against the best
// of the others', the wins each player is heading for and how many players move before
// them to block, and the pairs each player can take before the computer moves again.
#pragma once

#include <vector>

#include "play/board_model.h"
#include "play/computer_search.h"

namespace quill {

// The cell the player chooses among `moves` (empty cells near stones, any order); `moves`
// is not empty. `random_below(n)` gives 0 .. n - 1; it is called only in the opening, to
// vary among moves scored near the best.
int ChooseRoundMove(BoardModel& b, int player, const std::vector<int>& moves,
                    const RandomBelowFn& random_below, const ClockMsFn& clock_ms,
                    SearchFigures* figures);

// The whole choice with this search for three or more players (the board's first stone,
// a win at once, the search), ChooseComputerMove's strong choice with two.
int ChooseRoundComputerMove(const BoardModel& board, int player, const CellSet& allowed,
                            const RandomBelowFn& random_below, SearchFigures* figures = nullptr,
                            const ClockMsFn& clock_ms = SteadyClockMs);

}  // namespace quill
