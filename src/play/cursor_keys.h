// The keys of a turn: which codes each phase takes, and where a cursor key moves the
// cursor. The turn, the computer's key paths and the cursor's shortest paths use them.
#pragma once

#include <cstdint>

#include "rules/board_geometry.h"

namespace quill {

// The codes accepted while the roster stone blinks, and in the cursor phase.
bool IsRosterPhaseKey(uint8_t code);
bool IsCursorPhaseKey(uint8_t code);

// Where the cursor goes from `from` by one cursor key, before skipping stones: each
// part of a diagonal key wraps by itself, across within the row and down within the
// column.
Point StepCursor(Point from, uint8_t key);

}  // namespace quill
