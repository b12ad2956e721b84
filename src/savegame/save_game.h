// Writing the game in progress to gamesave.001.
#pragma once

#include "savegame/world.h"

namespace quill {

// Saves the game (asking first whether to overwrite a saved game that exists). False when
// the save could not be written: the players have been told, NothingToSave keeps its
// value and the old saved game is as it was. A declined overwrite is no failure.
bool SaveGame(World& w);

}  // namespace quill
