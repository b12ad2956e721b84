// The game loop: the turn handed on from player to player, and the one place where the
// record of a game is begun and written, as each turn says how it ended.
#pragma once

#include "savegame/world.h"

namespace quill {

enum class GameStart { kNew, kResumed };

// Plays from the first turn of a game just set up (new, or resumed from the saved game)
// until GameOver: through the games that take its place on the way (F2 and F4 in a turn,
// F4 after a win). RestartRequested says on return that F2 after a win asked for
// another. The window closing leaves the game recorded as left, and goes on out.
void PlayGames(World& g, GameStart start);

}  // namespace quill
