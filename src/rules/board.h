// The board on the screen and the two lists kept beside it: the free points and the
// moves in play order. The rules and the cursor read the board from the probe pixels;
// these operations are the only changes ever made to FreePoints and MoveLog.
#pragma once

#include "rules/game.h"

namespace quill {

// Empties the lists for a new game: when BoardShown is set, first repaints the board,
// the captured-stones area and the roster column; then fills FreePoints row by row with
// all 616 points and sets every player's Captures to 0. MoveCount, MoveLog,
// CapturedStones, the names and the flags are left alone.
void ResetBoard(Game& g);

// FreePoints entry i (1..FreeCount) goes; the entries after it close the gap in order.
void RemoveFreePoint(Game& g, int i);
// The point becomes entry FreeCount + 1 (freed points go to the end, out of row order).
void AppendFreePoint(Game& g, Point point);
// The point is put back at entry i (1..FreeCount + 1); entries from i on move up one.
// An i outside that range puts the point first or last, whichever is nearer.
void InsertFreePoint(Game& g, int i, Point point);

// The move becomes entry MoveCount + 1 of MoveLog.
void AppendMove(Game& g, int x, int y, int player);
// Removes the first entry among 1..MoveCount - 1 whose point is (x, y); later entries,
// up to MoveCount, close the gap. The last entry (the move just made) is never searched.
// Returns false, changing nothing, when no such entry exists.
bool RemoveMoveAt(Game& g, int x, int y);
// MoveCount - 1 (take-back); the entry's values stay behind unread.
void DropLastMove(Game& g);

// The colour at the probe pixel (x + 7, y + 3) of the point (x, y): EmptyColour for an
// empty point, PlayerColour[k] for player k's stone, 0 beyond the screen.
int ProbeColour(const Game& g, int x, int y);
// The same, kept in the shared probe variables (ProbeX, ProbeY, ProbeColour) as the rules
// read the board.
int ReadProbe(Game& g, int x, int y);
// Shows the point (x, y) empty again: its board tile, put with PutCopy.
void ClearPoint(Game& g, int x, int y);

}  // namespace quill
