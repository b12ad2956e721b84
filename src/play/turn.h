// One player's turn: the roster stone blinks until a key comes, then the player's stone
// blinks on the board as a cursor over the empty points until Enter places it. Placing
// runs the rules; a win shows the end-of-game panel and serves the after-game keys.
#pragma once

#include "play/turn_end.h"
#include "savegame/world.h"

namespace quill {

// Plays the turn of CurrentPlayer and says how it ended: a stone placed (a win returns
// before its panel, so that the game's record is written first), a stone taken back, or
// a function key that ended the game (F7) or put another in its place (F2, F4). The
// flags are left to NoteTurnEnd. LastKey is 0 on return.
TurnEnd PlayTurn(World& g);

// After a win: erases the saved game a resumed game came from, shows the end-of-game
// panel with the winner's stone blinking until a key, then serves the after-game keys
// until one ends the game (F7), asks for another (F2, Y) or loads one (F4, Y). A win with
// the last free point serves one function key only. LastKey is 0 on return.
TurnEnd PlayEndOfGame(World& g);

}  // namespace quill
