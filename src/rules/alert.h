// The three-and-four alert: tones when the stone just placed at (CursorX, CursorY) has
// made an open line of exactly four or exactly three of the mover's stones.
#pragma once

#include "rules/game.h"

namespace quill {

// Looks for an open four, then an open three, through the new stone: an unbroken run of
// exactly that length with an empty point beyond each end (the board edge is not open).
// Sounds four beeps at 1500 Hz for a four and three at 1250 Hz for a three, each 125 ms on
// and 50 ms off, and pauses 200 ms after each length whether or not it sounded. Changes
// nothing in the game. The caller runs it only when AlertOn and SoundOn are both set.
void CheckAlert(Game& g);

}  // namespace quill
