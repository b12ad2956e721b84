// Reading the saved game back into the game in progress.
#pragma once

#include "savegame/world.h"

namespace quill {

// Reads gamesave.001 into record and checks that it is a game; changes nothing else.
// False when the file cannot be read, is shorter than a record or its record is no game.
bool ReadSavedGame(World& w, SavedGameRecord& record);

// Takes a record that ReadSavedGame accepted into the saved-game buffer and rebuilds the
// game state and the board from it: the board reset, the roster and the captured pairs
// drawn, a 500 ms wait, the stones drawn in log order, the free list and the options
// taken, the take-back state cleared, another 500 ms wait. The caller sets BoardShown
// first (1 when stones are on the screen, 0 when the board picture was just shown).
void TakeSavedGame(World& w, const SavedGameRecord& record);

// Both: rebuilds the game from gamesave.001. False, with nothing changed (the screen
// included), when the file cannot be read or its record is no game; the caller then
// shows the no-saved-game notice, as for a missing file.
bool LoadGame(World& w);

}  // namespace quill
