// Entering the players: how many play, and each one's name, drawn into the roster as it
// is typed.
#pragma once

#include "rules/game.h"

namespace quill {

// Asks for the player count (2..8) and each player's name, drawing the roster stones
// and names as they are typed. Esc on player 3's or a later player's empty name ends
// the entry there. The caller has cleared the roster column.
void EnterPlayers(Game& g);

// Asks whether new players come (the board under the panel is clean, so no copy is taken:
// the clean dialog area goes back over it); on Y clears the roster column and enters the
// players, on N they stay as they were.
void AskForNewPlayers(Game& g);

}  // namespace quill
