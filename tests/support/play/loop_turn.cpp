/*
 * Plays turns until one ends other than taken back; a win is replaced by PlayEndOfGame's result
 * before F2 is tested and the end noted.
 */
#include "tests/support/play/loop_turn.h"

#include "play/turn.h"
#include "play/turn_keys.h"

namespace quill::test {

TurnEnd PlayTurnAsTheLoopDoes(World& g) {
  TurnEnd end = TurnEnd::kPlaced;
  do {
    end = PlayTurn(g);
    if (IsWin(end)) end = PlayEndOfGame(g);
    if (end == TurnEnd::kNewGameWithF2) SetUpNewGame(g);
    NoteTurnEnd(g, end);
  } while (end == TurnEnd::kTakenBack);
  return end;
}

}  // namespace quill::test
