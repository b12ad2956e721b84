/*
 * Undoes the last placement from a single saved record. ArmTakeBack has to run while CurrentPlayer
 * is still the one who placed, since the other calls look for that player one seat back. Each
 * arming overwrites the record before it.
 */
#include "play/take_back.h"

#include "rules/board.h"
#include "screens/sounds.h"

namespace quill {

int PreviousPlayer(const Game& g) {
  return g.CurrentPlayer == 1 ? g.PlayerCount : g.CurrentPlayer - 1;
}

void ArmTakeBack(Game& g) {
  g.TakeBackArmed[g.CurrentPlayer] = 1;
  g.UndoX = g.CursorX;
  g.UndoY = g.CursorY;
  g.UndoFreeIndex = g.CursorIndex;
  g.UndoMarkerY = g.MarkerY;
}

void WithdrawTakeBack(Game& g) {
  g.CaptureThisMove = 0;
  g.TakeBackArmed[PreviousPlayer(g)] = 0;
}

void TakeBack(Game& g) {
  const int previous = PreviousPlayer(g);
  const bool allowed =
      g.TakeBackOn && g.MoveCount > 0 && !g.CaptureThisMove && g.TakeBackArmed[previous];
  if (!allowed) {
    if (g.SoundOn) RefusalBuzz(g.platform);
    return;
  }
  // The seat was worked out before CurrentPlayer changes; asking PreviousPlayer after that would
  // name the seat before it.
  g.TakeBackArmed[previous] = 0;
  g.CurrentPlayer = previous;
  DropLastMove(g);
  g.CursorIndex = g.UndoFreeIndex;
  g.MarkerY = g.UndoMarkerY;
  // Back at its old index, the list is exactly what it was before the placement.
  InsertFreePoint(g, g.UndoFreeIndex, Point{g.UndoX, g.UndoY});
  g.TakeBackPending = 1;
  g.LastKey = 0;
}

}  // namespace quill
