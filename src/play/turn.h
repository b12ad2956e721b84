// One player's turn: the roster stone blinks until a key comes, then the player's stone
// blinks on the board as a cursor over the empty points until Enter places it. Placing
// runs the rules; a win shows the end-of-game panel and serves the after-game keys.
#pragma once

#include "savegame/world.h"

namespace quill {

// Plays the turn of CurrentPlayer. Returns when a stone was placed and the game goes
// on, when the board is full, or when GameOver or NewGameStarted was set (by a
// function key or the after-game keys). LastKey is 0 on return.
void PlayTurn(World& g);

// The codes accepted while the roster stone blinks, and in the cursor phase.
bool IsRosterPhaseKey(uint8_t code);
bool IsCursorPhaseKey(uint8_t code);

// Where the cursor goes from `from` by one cursor key, before skipping stones: each
// part of a diagonal key wraps by itself, across within the row and down within the
// column.
Point StepCursor(Point from, uint8_t key);

}  // namespace quill
