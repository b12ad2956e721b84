// The roster and the scoreboard drawn again from the saved-game record after a load.
#pragma once

#include "savegame/world.h"

namespace quill {

// The roster stones, and the names copied from the saved-game record and drawn, for
// players 1..PlayerCount.
void RedrawRoster(World& w);
// Captures and the captured stones of every counted pair copied from the saved-game
// record and drawn, for players 1..PlayerCount.
void RedrawCaptures(World& w);

}  // namespace quill
