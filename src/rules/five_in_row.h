// Five in a row: whether the stone just placed at (CursorX, CursorY) completes an unbroken
// line of five or more of its colour across, down or on either diagonal.
#pragma once

#include "rules/game.h"

namespace quill {

// Tries across, down, the falling and the rising diagonal in that order and stops at the
// first holding five. Sets FiveInRow to 1 exactly when one does; then blinks the first
// five stones of that run from its back end (left, or top for the column) with the
// current player's stone image, 25 times off 100 ms and on 50 ms, and pauses 200 ms.
void CheckFiveInRow(Game& g);

}  // namespace quill
