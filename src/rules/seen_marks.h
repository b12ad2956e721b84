// What the host marks over the board for the player's eye (see platform/seen_layer.h):
// every player's newest stone, the last stone placed, the roster row of the player to
// move, and every stone's owner, read from the move log and the captured pairs.
#pragma once

#include "platform/seen_layer.h"
#include "rules/game.h"

namespace quill {

// The layer for the game as it stands, while the game screen is on show.
SeenLayer SeenMarksOf(const Game& g);

// Hands SeenMarksOf to the host.
void ShowSeenMarks(Game& g);

}  // namespace quill
