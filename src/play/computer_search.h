// The computer's choice of a point. With two players COMPUTER plays the duel search
// (play/duel_engine.h). With three or more it takes an immediate win first, then chooses as
// play/round_search.h says.
// ROBOT takes an immediate win, then scores the moves by an alpha-beta search within a
// budget of search nodes (so a slow machine makes the same moves), made shallow, with noise
// on its scores and a chance of not seeing a forced reply. All chance comes from the
// caller's random source.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "play/board_model.h"

namespace quill {

enum class ComputerKind { kStrong, kEasy };

// A number 0 .. n - 1 (the game's own generator: Platform::RandomBelow).
using RandomBelowFn = std::function<int(int n)>;

// Milliseconds on the clock that caps a search's thinking time. The game passes its
// host's clock, which stands still on the scripted host: there the node budgets alone
// decide, so a run is the same on a fast machine and a slow one.
using ClockMsFn = std::function<uint64_t()>;
uint64_t SteadyClockMs();

// The cells the mover may choose (the cursor can reach them); empty cells only.
using CellSet = std::array<bool, BoardModel::kCells>;

struct SearchFigures {
  int nodes = 0;
  int threat_nodes = 0;  // of the threat searches, within `nodes`
  bool threat_budget_spent = false;
  int depth = 0;
  bool clock_cap_hit = false;
};

// The cell the player chooses among `allowed`; -1 when none is allowed.
int ChooseComputerMove(const BoardModel& board, int player, ComputerKind kind,
                       const CellSet& allowed, const RandomBelowFn& random_below,
                       SearchFigures* figures = nullptr, const ClockMsFn& clock_ms = SteadyClockMs);

// The best local move: a win at once, else a block of an immediate win, else the
// highest pattern score (the arena's "greedy" player).
int ChooseGreedyMove(const BoardModel& board, int player, const CellSet& allowed,
                     const RandomBelowFn& random_below);

// Every empty cell of the board.
CellSet AllEmptyCells(const BoardModel& board);

}  // namespace quill
