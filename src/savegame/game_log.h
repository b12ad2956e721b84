// The record of one game, kept while it is played and written when it ends: who placed
// where and what each placement captured, the stones a resumed game started from, the
// roster, and how the game ended. games.txt holds such records as tagged text, one after
// another (the README shows one); a two-player game also goes to games.sgf.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "rules/game_record.h"

namespace quill {

inline constexpr std::string_view kGamesFileName = "games.txt";
inline constexpr std::string_view kGamesSgfFileName = "games.sgf";

struct LoggedStone {
  int player = 0;
  Point point;
  friend bool operator==(const LoggedStone&, const LoggedStone&) = default;
};

struct LoggedMove {
  int player = 0;
  Point point;
  std::vector<Point> captured;  // in the order the capture took them
  friend bool operator==(const LoggedMove&, const LoggedMove&) = default;
};

enum class GameEnd {
  kFiveInRow,
  kFifthPair,
  kFullBoard,
  kLeftWithF7,
  kLeftForNewGame,     // F2 during a turn
  kLeftForLoadedGame,  // F4's load replaced it
  kWindowClosed,
};

struct GameLog {
  bool recording = false;  // a game is under way and not yet written
  CalendarDate date;
  uint32_t start_hundredths = 0;  // time of day the game began
  int player_count = 0;
  std::array<std::string, 9> names{};  // players 1..8
  bool resumed = false;                // started from a saved game: `setup` holds its stones
  std::vector<LoggedStone> setup;
  // A resumed game's captured pairs at its start: for player k, each pair's two small
  // stones (the players whose stones were taken).
  std::array<std::vector<std::array<int, 2>>, 9> setup_pairs{};
  std::vector<LoggedMove> moves;
  GameEnd end = GameEnd::kLeftWithF7;
  int winner = 0;  // 0 when nobody won
};

// "person", or "COMPUTER" / "ROBOT" for a seat of that name.
std::string_view SeatType(std::string_view name);

// The tagged text record, ending in a blank line.
std::string GameLogText(const GameLog& log);
// One SGF game tree (two players only): player 1 plays black, player 2 white.
std::string GameLogSgf(const GameLog& log);

// Appends the record to games.txt and, for two players, to games.sgf, each file read
// and written again whole. A game without a move is not recorded. A file that cannot be
// read or written is left as it was and the game goes on; false then.
bool AppendGameLog(Platform& p, const GameLog& log);

// games.txt read back: every record, or the first fault with its line.
struct ParsedGameLogs {
  std::vector<GameLog> games;
  std::string error;  // empty when the whole text is records
  int error_line = 0;
};
ParsedGameLogs ParseGameLogs(std::string_view text);

}  // namespace quill
