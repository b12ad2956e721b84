// The board on the screen and the lists of free points and moves.
#include "rules/board.h"

namespace quill {

void ResetBoard(Game& g) {
  Platform& p = g.platform;
  if (g.BoardShown != 0) {
    p.DrawImage(kBoardArea.left, kBoardArea.top, g.images.BoardImage, PutCopy);
    p.DrawImage(kCaptureArea.left, kCaptureArea.top, g.images.CaptureAreaImage, PutCopy);
    p.DrawImage(kRosterArea.left, kRosterArea.top, g.images.RosterAreaImage, PutCopy);
  }
  g.FreeCount = kPoints;
  // Row r, column c becomes entry 28 * (r - 1) + c: row 1 fills 1..28, row 2 starts at 29, and the
  // last point is entry 616.
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      g.FreePoints[kColumns * (r - 1) + c] = Point{ColumnX[c], RowY[r]};
    }
  }
  // CapturedStones can keep old values because SeenMarksOf reads a player's pairs only up to this
  // count.
  g.Captures.fill(0);
}

void RemoveFreePoint(Game& g, int i) {
  if (i < 1 || i > g.FreeCount) return;
  // Entry k + 1 never passes FreeCount, so the shift stays inside the list; with i == FreeCount
  // nothing moves and only the count drops.
  for (int k = i; k < g.FreeCount; ++k) {
    g.FreePoints[k] = g.FreePoints[k + 1];
  }
  --g.FreeCount;
}

void AppendFreePoint(Game& g, Point point) {
  if (g.FreeCount >= kPoints) return;
  ++g.FreeCount;
  g.FreePoints[g.FreeCount] = point;
}

void InsertFreePoint(Game& g, int i, Point point) {
  if (g.FreeCount >= kPoints) return;
  // An index outside the list still puts the point in it, at the nearer end: a free
  // point must never be lost.
  if (i < 1) i = 1;
  // Must come before the count rises: FreeCount + 1 is the append position here.
  if (i > g.FreeCount + 1) i = g.FreeCount + 1;
  ++g.FreeCount;
  // Runs downwards so that each entry is copied before it is overwritten. With three entries and i
  // = 2, entry 3 goes to 4, then 2 to 3, and slot 2 is free for the point.
  for (int k = g.FreeCount; k > i; --k) {
    g.FreePoints[k] = g.FreePoints[k - 1];
  }
  g.FreePoints[i] = point;
}

void AppendMove(Game& g, int x, int y, int player) {
  if (g.MoveCount >= kPoints) return;
  ++g.MoveCount;
  g.MoveX[g.MoveCount] = x;
  g.MoveY[g.MoveCount] = y;
  g.MovePlayer[g.MoveCount] = player;
}

bool RemoveMoveAt(Game& g, int x, int y) {
  // With no move or a single one the loop does not run and the result is false. TakePair relies on
  // that result to decide whether the point returns to FreePoints.
  for (int i = 1; i < g.MoveCount; ++i) {
    if (g.MoveX[i] != x || g.MoveY[i] != y) continue;
    for (int k = i; k < g.MoveCount; ++k) {
      g.MoveX[k] = g.MoveX[k + 1];
      g.MoveY[k] = g.MoveY[k + 1];
      g.MovePlayer[k] = g.MovePlayer[k + 1];
    }
    --g.MoveCount;
    return true;
  }
  return false;
}

void DropLastMove(Game& g) {
  if (g.MoveCount > 0) --g.MoveCount;
}

// Leaves ProbeX, ProbeY and ProbeColour as they were, unlike ReadProbe.
int ProbeColour(const Game& g, int x, int y) {
  return g.platform.ReadPixel(x + kProbeDx, y + kProbeDy);
}

int ReadProbe(Game& g, int x, int y) {
  g.ProbeX = x + kProbeDx;
  g.ProbeY = y + kProbeDy;
  g.ProbeColour = ProbeColour(g, x, y);
  return g.ProbeColour;
}

// Repainting also changes the probe pixel, so later reads find the point empty.
void ClearPoint(Game& g, int x, int y) {
  g.platform.DrawImage(x, y, g.images.BoardTileImages[BoardTileFor(x, y)], PutCopy);
}

}  // namespace quill
