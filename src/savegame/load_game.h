// Reading the saved game back into the game in progress.
#pragma once

#include "savegame/world.h"

namespace quill {

// Rebuilds the game state and the board from gamesave.001. The caller sets BoardShown
// first (1 when stones are on the screen, 0 when the board picture was just shown).
// False, with nothing changed (the screen included), when the file cannot be read or its
// record is no game.
bool LoadGame(World& w);

}  // namespace quill
