// The function keys F1..F7: during a turn while the roster stone blinks, and the keys the
// after-game column shares with it.
#pragma once

#include "savegame/world.h"

namespace quill {

// Acts on LastKey (59..65) during a turn. F2 (a new game, Y) and F4 (a game loaded)
// set NewGameStarted, F7 (leaving) sets GameOver; otherwise the turn goes on.
void TurnFunctionKey(World& g);

// F1: the help pages over the whole screen, which comes back as it was.
void VisitHelpPages(World& g);
// F3: the options screen over its picture; the screen comes back as it was.
void VisitOptions(World& g);
// F6: the information picture until any key.
void VisitInformationPicture(World& g);

// F4: with gamesave.001 present, asks whether to load it and on Y loads it and sets
// NewGameStarted; after a won game the win flags are cleared first. A saved game that
// cannot be read, or no file at all, gives the no-saved-game notice and play goes on as
// it was.
enum class LoadAsked { kDuringTurn, kAfterGame };
void AskToLoad(World& g, LoadAsked when);

}  // namespace quill
