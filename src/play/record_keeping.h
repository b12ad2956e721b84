// Keeping the record of the game under way (World::Log): begun when a game starts or is
// resumed, a move added by every placement with what it captured, the last one dropped
// by a take-back, and written to games.txt (and games.sgf) when the game ends.
#pragma once

#include <vector>

#include "savegame/world.h"

namespace quill {

// A new game with the roster as it stands.
void BeginGameLog(World& g);
// A game resumed from a saved one: the stones on the board are its setup.
void BeginResumedGameLog(World& g);
// The placement just made by CurrentPlayer at the cursor, with the points it captured.
void LogPlacement(World& g, const std::vector<Point>& captured);
// The last placement was taken back: it leaves the record.
void LogTakeBack(World& g);
// The game ended so: the record is written once (later ends of the same game are no
// news) unless it holds no move. A record that cannot be written is told: a line on
// standard error names the file and why, and a notice waits for a key (not once the
// window has closed).
void FinishGameLog(World& g, GameEnd end);

}  // namespace quill
