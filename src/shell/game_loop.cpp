#include "shell/game_loop.h"

#include "play/record_keeping.h"
#include "play/turn.h"
#include "play/turn_end.h"
#include "play/turn_keys.h"

namespace quill {

namespace {

void BeginRecord(World& g, GameStart start) {
  if (start == GameStart::kResumed) {
    BeginResumedGameLog(g);
  } else {
    BeginGameLog(g);
  }
}

// The turn's end for the record of games and what follows it: a win is written before
// its panel, so that the window closing or F4 there cannot change how it is recorded.
TurnEnd FollowTurnEnd(World& g, TurnEnd end) {
  if (IsWin(end)) {
    FinishGameLog(g, end == TurnEnd::kWonByFive ? GameEnd::kFiveInRow : GameEnd::kFifthPair);
    end = PlayEndOfGame(g);
  }
  switch (end) {
    case TurnEnd::kBoardFull:
      FinishGameLog(g, GameEnd::kFullBoard);
      break;
    case TurnEnd::kLeftWithF7:
      FinishGameLog(g, GameEnd::kLeftWithF7);
      break;
    case TurnEnd::kNewGameWithF2:
      // Written before the players are asked: a window closed then leaves it as left
      // with F2.
      FinishGameLog(g, GameEnd::kLeftForNewGame);
      SetUpNewGame(g);
      BeginRecord(g, GameStart::kNew);
      break;
    case TurnEnd::kLoadedWithF4:
      // After a won game its record is written already; this ends nothing then.
      FinishGameLog(g, GameEnd::kLeftForLoadedGame);
      BeginRecord(g, GameStart::kResumed);
      break;
    default:
      // Placed, taken back, the after-game's ends (written at the win), no point left.
      break;
  }
  return end;
}

}  // namespace

void PlayGames(World& g, GameStart start) {
  BeginRecord(g, start);
  try {
    TurnEnd end = TurnEnd::kPlaced;
    do {
      // A stone taken back is placed again by its own player.
      if (end != TurnEnd::kTakenBack && ++g.CurrentPlayer > g.PlayerCount) g.CurrentPlayer = 1;
      end = FollowTurnEnd(g, PlayTurn(g));
      NoteTurnEnd(g, end);
    } while (!g.GameOver);
  } catch (const ProgramExit& exit) {
    // The window closed (the host's quit, code 0): the game is left, and recorded.
    if (exit.code == 0) FinishGameLog(g, GameEnd::kWindowClosed);
    throw;
  }
}

}  // namespace quill
