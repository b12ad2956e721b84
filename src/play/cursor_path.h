// The cursor's ways over the board as it stands: where one cursor key takes it, stones
// skipped, and the fewest keys that bring it to a point. The in-process key driver of
// the tests and the replay tool steer the real cursor with them.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/game.h"

namespace quill {

// The cursor's walk from `from` by one cursor key (the scan code), stones skipped, as
// the board on the screen stands. `from` is taken as empty (the cursor's own point).
Point CursorDestination(const Game& g, Point from, uint8_t key);
// The scan codes of the fewest cursor keys that bring the cursor from `from` to the
// empty point `to`. Empty when no way exists (or from == to).
std::vector<uint8_t> CursorKeyPath(const Game& g, Point from, Point to);

}  // namespace quill
