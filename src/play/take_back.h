// Taking back the last placement: S while the next player's roster stone blinks, when
// take-back is on, hands the turn back to the player who placed it, cursor on the point.
#pragma once

#include "rules/game.h"

namespace quill {

// The player before CurrentPlayer in the order: PlayerCount before player 1.
int PreviousPlayer(const Game& g);

// A placement with take-back on arms its player and keeps the point in the take-back
// record: the point, its FreePoints index before it went, and the roster-stone y.
void ArmTakeBack(Game& g);
// The next player's first accepted key other than S withdraws the previous player's
// take-back, and a capture's block on it ends with it.
void WithdrawTakeBack(Game& g);

// The S key. Refused (a buzz when SoundOn, nothing else changes) unless take-back is on,
// a stone is on the board, the last placement captured nothing and the previous player
// is armed. Otherwise the move is undone in the lists, the point goes back to its old
// FreePoints index, the previous player becomes CurrentPlayer with the cursor index and
// roster-stone y of that placement, and TakeBackPending sends the turn straight to the
// cursor phase on the point. The stone stays on the screen: the cursor blink takes it.
void TakeBack(Game& g);

}  // namespace quill
