// What must hold between placements of every game: each stone on the screen has exactly
// one MoveLog entry, each empty point is in FreePoints once, FreeCount + MoveCount is
// 616, and no player holds more than five pairs.
#pragma once

#include <gtest/gtest.h>

#include "rules/game.h"

namespace quill::test {

::testing::AssertionResult GameInvariantsHold(const Game& g);

// Checks the invariants after every placement of the game (through its TestSeamAfterPlacement
// hook) with a non-fatal failure naming the placement; counts the placements.
void CheckInvariantsAfterEveryPlacement(Game& g, int* placements = nullptr);

}  // namespace quill::test
