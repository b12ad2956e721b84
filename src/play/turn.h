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

}  // namespace quill
