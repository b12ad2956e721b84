// The function keys after a won game, once the end-of-game panel has closed.
#pragma once

#include "savegame/world.h"

namespace quill {

// Acts on LastKey (59..65, F1..F7). Help, options, loading and the information picture
// work as in a turn (a loaded game clears the win flags and sets NewGameStarted); F2
// asks whether to start a new game and on Y sets RestartRequested and GameOver; F5 only
// tells that a finished game is not saved; F7 sets GameOver.
void AfterGameKey(World& g);

}  // namespace quill
