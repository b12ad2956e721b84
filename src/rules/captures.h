// Pair capture: the stone just placed at (CursorX, CursorY) takes two adjacent stones of
// other players that lie between it and another of the mover's stones.
#pragma once

#include "rules/game.h"

namespace quill {

// Looks in the eight directions (left, up-left, up, up-right, right, down-right, down,
// down-left). For each pair taken: the points are cleared, their MoveLog entries removed
// and the points appended to FreePoints, Captures[CurrentPlayer] rises by one, the pair
// is drawn as two small stones in the mover's scoreboard row and kept in CapturedStones,
// CaptureThisMove is set and the program pauses 200 ms. Once the mover has five pairs,
// CaptureWin is set and the remaining directions are not examined. A point whose probe
// colour is no player's stone colour (damaged pictures) is not a stone and is never
// taken.
void CheckCaptures(Game& g);

}  // namespace quill
