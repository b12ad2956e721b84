// The record of one game, kept while it is played and written when it ends: who placed
// where and what each placement captured, the stones a resumed game started from, the
// roster, and how the game ended. games.txt holds such records as tagged text, one after
// another, each ending in a blank line (the README shows one); a two-player game also goes
// to games.sgf, a collection of SGF game trees.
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

// How the game ended, as its [Result] tag says: "1 ANN wins by five in a row".
std::string GameResultText(const GameLog& log);
// The tagged text record, ending in a blank line.
std::string GameLogText(const GameLog& log);
// One SGF game tree (two players only): player 1 plays black, player 2 white.
std::string GameLogSgf(const GameLog& log);

// Whether an ended game's record went to its files; when not, which file and why.
struct RecordAppend {
  bool kept = true;
  std::string failure;  // "games.txt: Permission denied"
  explicit operator bool() const { return kept; }
};

// Appends the record to the end of games.txt and, for two players, of games.sgf (each
// record whole, see Platform::AppendToFile; neither file is read). A game without a move
// is not recorded. A file that cannot be written is left as it was and the game goes on.
RecordAppend AppendGameLog(Platform& p, const GameLog& log);

// games.txt read back: every whole record, and the ones skipped because they cannot be
// read (damaged, or cut short by a kill during their writing), each with its line.
struct SkippedRecord {
  int line = 0;
  std::string error;
};
struct ParsedGameLogs {
  std::vector<GameLog> games;
  std::vector<SkippedRecord> skipped;
  std::string error;  // the first skipped record's fault, empty when none was skipped
  int error_line = 0;
};
ParsedGameLogs ParseGameLogs(std::string_view text);

// The two records hold the same game (what the text record keeps of it: not its date or
// time).
bool SameRecordedGame(const GameLog& a, const GameLog& b);

}  // namespace quill
