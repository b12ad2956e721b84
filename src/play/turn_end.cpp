/*
 * Rewrites all three flags from the end value on each call, so none keeps an earlier turn's
 * setting.
 */
#include "play/turn_end.h"

namespace quill {

void NoteTurnEnd(World& g, TurnEnd end) {
  // A win alone leaves this false.
  const bool game_over = end == TurnEnd::kBoardFull || end == TurnEnd::kLeftWithF7 ||
                         end == TurnEnd::kLeftAfterWin || end == TurnEnd::kRestartAfterWin ||
                         end == TurnEnd::kNoPointLeft || end == TurnEnd::kWindowClosed;
  g.GameOver = game_over ? 1 : 0;
  g.NewGameStarted = (end == TurnEnd::kNewGameWithF2 || end == TurnEnd::kLoadedWithF4) ? 1 : 0;
  // A restart also sets GameOver, so both are 1.
  g.RestartRequested = end == TurnEnd::kRestartAfterWin ? 1 : 0;
}

}  // namespace quill
