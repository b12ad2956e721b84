// The computer player as it was before the threat search (the arena's COMPUTER-1).
#pragma once

#include "play/board_model.h"
#include "play/computer_search.h"

namespace quill::arena_one {

int ChooseComputerOneMove(const BoardModel& board, int player, const CellSet& allowed,
                          const RandomBelowFn& random_below, SearchFigures* figures);

}  // namespace quill::arena_one
