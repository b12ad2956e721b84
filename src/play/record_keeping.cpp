/*
 * Keeps one log per game in World. Either Begin call wipes it and sets the recording flag;
 * placements and take-backs then edit its move list. FinishGameLog clears the flag first, so later
 * calls change nothing until another log begins.
 */
#include "play/record_keeping.h"

#include <cstdio>

#include "screens/show_notice.h"

namespace quill {

void BeginGameLog(World& g) {
  GameLog& log = g.Log;
  log = GameLog{};
  log.recording = true;
  log.date = g.platform.Today();
  log.start_hundredths = g.platform.TimeOfDayHundredths();
  log.player_count = g.PlayerCount;
  for (int k = 1; k <= g.PlayerCount && k <= 8; ++k)
    log.names[k] = std::string(g.PlayerNames[k].view());
}

void BeginResumedGameLog(World& g) {
  BeginGameLog(g);
  g.Log.resumed = true;
  // Stones already on the board go into setup, not moves, so LogTakeBack cannot pop them.
  for (int m = 1; m <= g.MoveCount; ++m) {
    g.Log.setup.push_back(LoggedStone{g.MovePlayer[m], Point{g.MoveX[m], g.MoveY[m]}});
  }
  for (int k = 1; k <= g.PlayerCount && k <= 8; ++k) {
    auto& pairs = g.Log.setup_pairs[k];
    pairs.clear();
    // Pairs and their two stones are counted from 1; no more than four are copied, as a fifth ends
    // the game.
    for (int n = 1; n <= g.Captures[k] && n <= 4; ++n) {
      const auto& stones = g.CapturedStones[k][n];
      pairs.push_back({stones[1], stones[2]});
    }
  }
}

void LogPlacement(World& g, const std::vector<Point>& captured) {
  if (!g.Log.recording) return;
  g.Log.moves.push_back(LoggedMove{g.CurrentPlayer, Point{g.CursorX, g.CursorY}, captured});
}

void LogTakeBack(World& g) {
  if (g.Log.recording && !g.Log.moves.empty()) g.Log.moves.pop_back();
}

void FinishGameLog(World& g, GameEnd end) {
  GameLog& log = g.Log;
  if (!log.recording) return;
  log.recording = false;
  log.end = end;
  // The winner is read from CurrentPlayer, so this must run before the turn passes; other endings
  // record 0.
  log.winner = (end == GameEnd::kFiveInRow || end == GameEnd::kFifthPair) ? g.CurrentPlayer : 0;
  if (!g.KeepGameRecords) return;
  const RecordAppend append = AppendGameLog(g.platform, log);
  if (append) return;
  // The game goes on; the player hears of it, and the error output says where and why.
  std::fprintf(stderr, "quillenbrascott: the record of this game was not kept: %s\n",
               append.failure.c_str());
  // A closed window takes no more keys.
  if (end != GameEnd::kWindowClosed) ShowNotice(g, g.images.RecordFailedPanelImage);
}

}  // namespace quill
