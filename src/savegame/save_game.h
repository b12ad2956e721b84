// Writing the game in progress to gamesave.001.
#pragma once

#include "savegame/world.h"

namespace quill {

// Saves the game (asking first whether to overwrite a saved game that exists).
void SaveGame(World& w);

}  // namespace quill
