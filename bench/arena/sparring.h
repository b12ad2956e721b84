// The arena's sparring partner: a threat-based alpha-beta searcher with its own board,
// written apart from the game's computer so that the computer is measured against a
// player it was not tuned against. Not part of the game.
#pragma once

#include "play/board_model.h"
#include "play/computer_search.h"

namespace quill::sparring {

constexpr int kDefaultBudgetMs = 8;

// The cell the player chooses among `allowed` within about `budget_ms` of thinking;
// -1 when none is allowed.
int ChooseSparringMove(const BoardModel& board, int player, const CellSet& allowed,
                       const RandomBelowFn& random_below, int budget_ms = kDefaultBudgetMs);

}  // namespace quill::sparring
