// The function keys F1..F7: during a turn while the roster stone blinks, and the keys the
// after-game column shares with it.
#pragma once

#include <optional>

#include "play/turn_end.h"
#include "savegame/world.h"

namespace quill {

// Acts on LastKey (59..65) during a turn. F2 answered Y (and the unsaved moves saved when
// asked) ends the turn for a new game, F4's load for the loaded one, F7 for leaving;
// nothing when the turn goes on.
std::optional<TurnEnd> TurnFunctionKey(World& g);

// After F2 in a turn, once the game left is recorded: the board and the captured stones
// cleared, the lists of a new game, a first mover drawn, and the players asked again.
void SetUpNewGame(World& g);

// F1: the help pages over the whole screen, which comes back as it was.
void VisitHelpPages(World& g);
// F3: the options screen over its picture; the screen comes back as it was.
void VisitOptions(World& g);
// F6: the information picture until any key.
void VisitInformationPicture(World& g);

// F4: with gamesave.001 present, asks whether to load it and on Y loads it: true then;
// after a won game the win flags are cleared first. A saved game that cannot be read, or
// no file at all, gives the no-saved-game notice and play goes on as it was.
enum class LoadAsked { kDuringTurn, kAfterGame };
bool AskToLoad(World& g, LoadAsked when);

}  // namespace quill
