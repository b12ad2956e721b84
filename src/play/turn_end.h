// How a turn ended, as PlayTurn and the end of a won game return it. The game loop acts
// on it (the record of games, the next player) and NoteTurnEnd sets the flags from it.
#pragma once

#include "savegame/world.h"

namespace quill {

enum class TurnEnd {
  kPlaced,           // a stone placed and the game goes on: the next player's turn
  kTakenBack,        // S took the last stone back: its player places it again
  kWonByFive,        // the end-of-game panel follows (PlayEndOfGame)
  kWonByFifthPair,   // the same
  kBoardFull,        // the 616th stone, no win
  kLeftWithF7,       // F7 in a turn
  kNewGameWithF2,    // F2 in a turn, answered Y: the board is cleared and players asked next
  kLoadedWithF4,     // F4's load replaced the game, in a turn or after a win
  kLeftAfterWin,     // F7 after a won game (any function key after a win that filled the board)
  kRestartAfterWin,  // F2 after a won game, answered Y
  kNoPointLeft,      // a turn with no free point (only a damaged saved game gets here)
  kWindowClosed,     // the host's quit: thrown (ProgramExit 0) wherever the program waited,
                     // never returned; the game loop records the game as left
};

constexpr bool IsWin(TurnEnd end) {
  return end == TurnEnd::kWonByFive || end == TurnEnd::kWonByFifthPair;
}

// The flags the rest of the game reads, set from how the turn ended: GameOver when the
// games of this session end, RestartRequested when F2 after a win asked for another,
// NewGameStarted when another game took the board's place in the middle of this one.
void NoteTurnEnd(World& g, TurnEnd end);

}  // namespace quill
