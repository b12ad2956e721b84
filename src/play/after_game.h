// The function keys after a won game, once the end-of-game panel has closed.
#pragma once

#include <optional>

#include "play/turn_end.h"
#include "savegame/world.h"

namespace quill {

// Acts on LastKey (59..65, F1..F7). Help, options, loading and the information picture
// work as in a turn (a load clears the win flags and ends the after-game); F2 asks
// whether to start a new game and on Y ends it for a restart; F5 only tells that a
// finished game is not saved; F7 ends it. Nothing while the after-game goes on.
std::optional<TurnEnd> AfterGameKey(World& g);

}  // namespace quill
