// One turn as the game loop plays it, the record of games aside: a win's end of game,
// F2's new players, a stone taken back placed again by its player, and the flags set
// from how the turn ended. Returns the last end.
#pragma once

#include "play/turn_end.h"
#include "savegame/world.h"

namespace quill::test {

TurnEnd PlayTurnAsTheLoopDoes(World& g);

}  // namespace quill::test
