// The arena's sparring partner: a threat-based alpha-beta searcher with its own board,
// written apart from the game's computer so that the computer is measured against a
// player it was not tuned against. Not part of the game.
#pragma once

#include "play/board_model.h"
#include "play/computer_search.h"

namespace quill::sparring {

// Thinking time per move, or a number of search nodes when `nodes` is set (the same moves
// on any machine and under any load).
struct Budget {
  int ms = 8;
  int nodes = 0;
};

// The cell the player chooses among `allowed` within its budget; -1 when none is allowed.
int ChooseSparringMove(const BoardModel& board, int player, const CellSet& allowed,
                       const RandomBelowFn& random_below, Budget budget = {});

// Whether the player, to move, wins by continuous fours (each answered by the next player,
// with a block or a capture out of the line) within `node_budget` nodes; the first move in
// `first`. For looking at games.
bool FindFourWin(const BoardModel& board, int player, int node_budget, int* first);

}  // namespace quill::sparring
