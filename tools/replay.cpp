// build/replay SCRIPT: runs the whole program on the scripted host in the current
// directory and exits with the program's exit code (3 when the script ran out).
// What the program writes to its console goes to standard output. The tool's own
// failures have codes the program never uses, as sysexits.h names them: 64 for a bad
// script or command line, 74 for a shot or tone log it cannot write.
//
// build/replay --record FILE N [--shot SHOT.png] [--keep-record]: plays the N-th whole
// game of a games.txt file on the scripted host, typing the keys a player would: the menu's
// new game, the player count and the names (a resumed game: the resume item, over a
// gamesave.001 written from its setup in the current directory), then for every move of a
// person Enter to start the cursor and the fewest cursor keys from wherever the cursor
// starts to the recorded point, and Enter; a computer seat places the recorded stone as its
// own choice. Records that cannot be read are reported with their line and skipped (N counts
// only whole ones). It stops where the last move leaves the game (a win: in its end-of-game
// panel) and writes the shown page to SHOT.png. Every placement, its captures, and how the
// game ended (the result and the winner) are compared with the record. Exit 0 when the game
// went as recorded; 65 when it went otherwise (naming the move); 64 for a file that holds no
// such game or cannot be read (a device, a file over kMostRecordBytes). The replayed game
// goes to games.txt only with --keep-record.
//
// build/replay --list FILE: the whole games of FILE with their numbers, players and results.
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/regular_file.h"
#include "platform/scripted/scripted_host.h"
#include "play/computer_turn.h"
#include "play/cursor_path.h"
#include "rules/board.h"
#include "rules/point_names.h"
#include "savegame/game_log.h"
#include "savegame/saved_game_record.h"
#include "savegame/world.h"
#include "shell/startup.h"

namespace {

constexpr int kBadScriptExitCode = 64;    // EX_USAGE
constexpr int kCannotWriteExitCode = 74;  // EX_IOERR
constexpr int kOtherwiseExitCode = 65;    // EX_DATAERR: the game did not follow the record
// The first mover is drawn at random: F2 draws again, this many times at most.
constexpr int kMostRedraws = 200;

// A key script or a record of games longer than these is none.
constexpr size_t kMostScriptBytes = 16u << 20;
constexpr size_t kMostRecordBytes = 256u << 20;
// A game number of more digits is more games than any record holds.
constexpr size_t kMostGameNumberDigits = 9;

// The whole of a regular file of at most `most` bytes; otherwise false and why.
bool ReadWholeFile(const char* path, size_t most, std::string& text, std::string& why) {
  const quill::OpenedForReading opened = quill::OpenRegularFileForReading(path);
  if (opened.not_a_file) {
    why = opened.directory ? std::strerror(EISDIR) : "not a regular file (a device or a FIFO)";
    return false;
  }
  if (!opened.file) {
    why = std::strerror(opened.error);
    return false;
  }
  std::FILE* file = opened.file;
  struct stat info {};
  if (::fstat(::fileno(file), &info) == 0 && static_cast<uint64_t>(info.st_size) > most) {
    std::fclose(file);
    why = "longer than " + std::to_string(most >> 20) + " MB";
    return false;
  }
  char block[65536];
  size_t got = 0;
  while (text.size() <= most && (got = std::fread(block, 1, sizeof block, file)) > 0)
    text.append(block, got);
  const bool failed = std::ferror(file) != 0;
  const int error_number = errno;
  std::fclose(file);
  if (failed) {
    why = std::strerror(error_number);
    return false;
  }
  if (text.size() > most) {
    why = "longer than " + std::to_string(most >> 20) + " MB";
    return false;
  }
  return true;
}

// "1" to "999999999": plain digits only, no sign or space.
bool ReadGameNumber(const char* text, long& number) {
  const size_t length = std::strlen(text);
  if (length == 0 || length > kMostGameNumberDigits) return false;
  number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  return number >= 1;
}

bool ReportWriteErrors(const quill::ScriptedHost& host) {
  for (const std::string& message : host.WriteErrors())
    std::fprintf(stderr, "replay: %s\n", message.c_str());
  return !host.WriteErrors().empty();
}

std::string PointsText(const std::vector<quill::Point>& points) {
  if (points.empty()) return "nothing";
  std::string text;
  for (const quill::Point& p : points) text += (text.empty() ? "" : " ") + quill::PointName(p);
  return text;
}

// Types the keys of one recorded game as the program asks for them, one key a look, and
// checks each placement against the record as the program's own record of the game has it.
class RecordPlayer {
 public:
  RecordPlayer(const quill::GameLog& game, quill::World& world) : game_(game), world_(world) {
    if (game.resumed) {
      // the title, then the menu's resume item: the saved game written from the setup
      Keys({Key(quill::kKeyEnter), Extended(quill::kKeyDown), Key(quill::kKeyEnter)});
      return;
    }
    Keys({Key(quill::kKeyEnter), Key(quill::kKeyEnter)});  // the title, the menu's new game
    Keys({Key(static_cast<uint8_t>('0' + game.player_count))});
    for (int k = 1; k <= game.player_count; ++k) {
      for (char c : game.names[k]) Keys({Key(static_cast<uint8_t>(c))});
      Keys({Key(quill::kKeyEnter)});
    }
  }

  // A computer seat's stone: the recorded one of the move it is to make. A computer drawn
  // to move first in another's place plays too (its turn takes no key), and its F2 starts
  // the game again: the function key is kept for the next turn, the questions are
  // answered once the program asks them.
  quill::Point ComputerChoice(quill::ScriptedHost& host) {
    const size_t made = world_.Log.moves.size();
    if (made == 0 && !game_.resumed && !game_.moves.empty() &&
        world_.CurrentPlayer != game_.moves.front().player && !redraw_pending_ &&
        ++redraws_ <= kMostRedraws) {
      host.AddKey(Extended(quill::kKeyF2), host.NowMs());
      redraw_pending_ = true;
    }
    // Every recorded move is made: the run ends here, before the computer plays on.
    if (made >= game_.moves.size()) throw quill::ProgramExit{quill::kScriptEndedExitCode};
    return game_.moves[made].point;
  }

  bool NextKey(quill::ScriptedHost& host) {
    while (keys_.empty()) {
      if (!error_.empty()) return false;
      const Step step = Decide();
      if (step == Step::kDone) return false;
      // A computer's turn takes no key: the program goes on without one.
      if (step == Step::kNoKey) return true;
    }
    host.AddKey(keys_.front(), host.NowMs());
    keys_.pop_front();
    return true;
  }

  // After the run: every move made as recorded, and the game ended (or not) as recorded.
  void CheckTheEnd() {
    if (!error_.empty() || !CheckPlacements()) return;
    if (world_.Log.moves.size() < game_.moves.size() || in_cursor_) {
      Fail(world_.Log.moves.size(), "the game ended before it");
      return;
    }
    const quill::GameLog& log = world_.Log;
    const bool recorded_end = game_.end == quill::GameEnd::kFiveInRow ||
                              game_.end == quill::GameEnd::kFifthPair ||
                              game_.end == quill::GameEnd::kFullBoard;
    const std::string recorded = quill::GameResultText(game_);
    if (!log.recording && (log.end != game_.end || log.winner != game_.winner)) {
      Fail(game_.moves.size() - 1, "the game ended \"" + quill::GameResultText(log) +
                                       "\", the record says \"" + recorded + "\"");
    } else if (log.recording && recorded_end) {
      Fail(game_.moves.size() - 1, "the game goes on, the record says \"" + recorded + "\"");
    }
  }

  const std::string& Error() const { return error_; }

 private:
  enum class Step { kKeys, kNoKey, kDone };

  static quill::KeyStroke Key(uint8_t ascii) { return quill::KeyStroke{ascii, 0}; }
  static quill::KeyStroke Extended(uint8_t scan) { return quill::KeyStroke{0, scan}; }
  void Keys(std::initializer_list<quill::KeyStroke> keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  // The fault of the move with this index (0 for the first).
  Step Fail(size_t move, const std::string& message) {
    error_ = "move " + std::to_string(move + 1) + ": " + message;
    return Step::kDone;
  }

  // The placements made since the last look, each against its recorded point and captures.
  bool CheckPlacements() {
    const std::vector<quill::LoggedMove>& made = world_.Log.moves;
    for (; checked_ < made.size(); ++checked_) {
      if (checked_ >= game_.moves.size()) {
        Fail(checked_, "a move the record does not have");
        return false;
      }
      const quill::LoggedMove& want = game_.moves[checked_];
      const quill::LoggedMove& got = made[checked_];
      if (got.player != want.player || !(got.point == want.point)) {
        Fail(checked_, "player " + std::to_string(got.player) + " placed at " +
                           quill::PointName(got.point) + ", the record says " +
                           std::to_string(want.player) + ":" + quill::PointName(want.point));
        return false;
      }
      if (got.captured != want.captured) {
        Fail(checked_, "it captured " + PointsText(got.captured) + ", the record says " +
                           PointsText(want.captured));
        return false;
      }
    }
    return true;
  }

  // Called when the keys typed so far are used up: at a turn's start (roster stone
  // blinking) or in its cursor phase.
  Step Decide() {
    const quill::World& g = world_;
    if (redraw_pending_) {
      // The computer's F2 is read once its question is up: a new game, its stone not
      // saved, the same players.
      if (g.LastKey != quill::kKeyF2) return Step::kNoKey;
      redraw_pending_ = false;
      checked_ = 0;  // the new game's record starts afresh
      Keys({Key('Y'), Key('N'), Key('N')});
      return Step::kKeys;
    }
    if (!CheckPlacements()) return Step::kDone;
    const size_t next = g.Log.moves.size();
    if (!in_cursor_) {
      if (next == game_.moves.size()) return Step::kDone;  // the run ends here
      const quill::LoggedMove& move = game_.moves[next];
      if (g.FiveInRow || g.CaptureWin || g.GameOver) return Fail(next, "the game is over already");
      if (g.CurrentPlayer != move.player) {
        if (next > 0 || game_.resumed)
          return Fail(next, "player " + std::to_string(g.CurrentPlayer) + " is to move");
        // The first mover was drawn otherwise: a new game with the same players draws again.
        if (++redraws_ > kMostRedraws)
          return Fail(next, "player " + std::to_string(move.player) + " never came to move first");
        Keys({Extended(quill::kKeyF2), Key('Y'), Key('N')});
        return Step::kKeys;
      }
      if (quill::IsComputerSeat(g, g.CurrentPlayer)) return Step::kNoKey;
      Keys({Key(quill::kKeyEnter)});
      in_cursor_ = true;
      return Step::kKeys;
    }
    const quill::LoggedMove& move = game_.moves[next];
    const quill::Point from{g.CursorX, g.CursorY};
    if (!(from == move.point) &&
        quill::ProbeColour(g, move.point.x, move.point.y) != quill::EmptyColour)
      return Fail(next, quill::PointName(move.point) + " is not empty");
    const std::vector<uint8_t> path = quill::CursorKeyPath(g, from, move.point);
    if (path.empty() && !(from == move.point))
      return Fail(next, "no way for the cursor to " + quill::PointName(move.point));
    for (uint8_t scan : path) Keys({Extended(scan)});
    Keys({Key(quill::kKeyEnter)});
    in_cursor_ = false;
    return Step::kKeys;
  }

  const quill::GameLog& game_;
  quill::World& world_;
  std::deque<quill::KeyStroke> keys_;
  size_t checked_ = 0;  // placements compared with the record
  bool in_cursor_ = false;
  int redraws_ = 0;
  bool redraw_pending_ = false;
  std::string error_;
};

// A resumed game starts from a saved game made of its setup: its stones in their order,
// its captured pairs, the first recorded mover to move; written as gamesave.001 in the
// current directory. Every bound is checked before anything is written: false and why.
bool WriteSetupAsSavedGame(const quill::GameLog& game, std::string& why) {
  if (game.player_count < 2 || game.player_count > 8 || game.setup.size() > quill::kPoints) {
    why = "the setup does not fit the board";
    return false;
  }
  quill::GameRecord g;
  g.PlayerCount = game.player_count;
  g.CurrentPlayer = game.moves.empty() ? 1 : game.moves.front().player;
  for (int k = 1; k <= game.player_count; ++k) {
    quill::PlayerName& name = g.PlayerNames[k];
    const std::string& letters = game.names[k];
    const auto& pairs = game.setup_pairs[k];
    if (letters.empty() || letters.size() > name.letters.size() ||
        pairs.size() > static_cast<size_t>(quill::kMaxCapturesInPlay)) {
      why = "player " + std::to_string(k) + "'s name or pairs do not fit a saved game";
      return false;
    }
    for (char c : letters) name.letters[name.length++] = c;
    g.Captures[k] = static_cast<int>(pairs.size());
    for (int n = 1; n <= g.Captures[k]; ++n)
      for (int m = 1; m <= 2; ++m) g.CapturedStones[k][n][m] = pairs[n - 1][m - 1];
  }
  std::array<bool, quill::kPoints> taken{};
  for (const quill::LoggedStone& s : game.setup) {
    const int point = quill::GridIndex(s.point);
    if (!quill::IsBoardPoint(s.point.x, s.point.y) || taken[point] || s.player < 1 ||
        s.player > game.player_count) {
      why = "setup stone " + std::to_string(s.player) + ":" + quill::PointName(s.point) +
            " is no stone of a free point";
      return false;
    }
    taken[point] = true;
    const int i = ++g.MoveCount;
    g.MoveX[i] = s.point.x;
    g.MoveY[i] = s.point.y;
    g.MovePlayer[i] = s.player;
  }
  for (int r = 0; r < quill::kRows; ++r)
    for (int c = 0; c < quill::kColumns; ++c) {
      const quill::Point p = quill::PointAt(c, r);
      if (!taken[quill::GridIndex(p)]) g.FreePoints[++g.FreeCount] = p;
    }
  g.SoundOn = 1;
  quill::SavedGameRecord record;
  quill::FillSavedGame(g, record);
  std::FILE* file = std::fopen(std::string(quill::kSavedGameFileName).c_str(), "wb");
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  const bool written =
      std::fwrite(record.bytes.data(), 1, record.bytes.size(), file) == record.bytes.size();
  if (std::fclose(file) != 0 || !written) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

// The record file read: its whole games, the skipped ones reported. False (reported) when
// the file cannot be read at all.
bool ReadRecords(const char* path, quill::ParsedGameLogs& logs) {
  std::string text;
  std::string why;
  if (!ReadWholeFile(path, kMostRecordBytes, text, why)) {
    std::fprintf(stderr, "replay: cannot read %s: %s\n", path, why.c_str());
    return false;
  }
  logs = quill::ParseGameLogs(text);
  for (const quill::SkippedRecord& skipped : logs.skipped)
    std::fprintf(stderr, "replay: %s:%d: %s (that record is skipped)\n", path, skipped.line,
                 skipped.error.c_str());
  return true;
}

int ListRecords(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: replay --list FILE\n");
    return kBadScriptExitCode;
  }
  quill::ParsedGameLogs logs;
  if (!ReadRecords(argv[2], logs)) return kBadScriptExitCode;
  for (size_t i = 0; i < logs.games.size(); ++i) {
    const quill::GameLog& game = logs.games[i];
    std::string players;
    for (int k = 1; k <= game.player_count; ++k) players += (k > 1 ? ", " : "") + game.names[k];
    std::printf("%zu. %s; %zu moves%s; %s\n", i + 1, players.c_str(), game.moves.size(),
                game.resumed ? " from a saved game" : "", quill::GameResultText(game).c_str());
  }
  return 0;
}

int ReplayRecord(int argc, char** argv) {
  const char* shot = nullptr;
  bool keep_record = false;
  bool usage = argc < 4;
  for (int i = 4; i < argc && !usage; ++i) {
    if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc && !shot) {
      shot = argv[++i];
    } else if (std::strcmp(argv[i], "--keep-record") == 0 && !keep_record) {
      keep_record = true;
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::fprintf(stderr, "usage: replay --record FILE N [--shot SHOT.png] [--keep-record]\n");
    return kBadScriptExitCode;
  }
  const char* path = argv[2];
  long number = 0;
  if (!ReadGameNumber(argv[3], number)) {
    std::fprintf(stderr, "replay: the game number must be 1 to 999999999 in digits, not \"%s\"\n",
                 argv[3]);
    return kBadScriptExitCode;
  }
  quill::ParsedGameLogs logs;
  if (!ReadRecords(path, logs)) return kBadScriptExitCode;
  if (static_cast<size_t>(number) > logs.games.size()) {
    std::fprintf(stderr, "replay: %s holds %zu games, not %ld\n", path, logs.games.size(), number);
    return kBadScriptExitCode;
  }
  const quill::GameLog& game = logs.games[number - 1];
  std::string why;
  if (game.resumed && !WriteSetupAsSavedGame(game, why)) {
    std::fprintf(stderr, "replay: cannot write the saved game of game %ld's setup: %s\n", number,
                 why.c_str());
    return kCannotWriteExitCode;
  }
  quill::ScriptedHost host{quill::KeyScript{}};
  host.EchoConsoleTo(stdout);
  quill::Platform platform(host);
  auto world = std::make_unique<quill::World>(platform);
  world->KeepGameRecords = keep_record;
  RecordPlayer player(game, *world);
  world->ComputerChoice = [&player, &host](const quill::Game&) {
    return player.ComputerChoice(host);
  };
  host.SetKeySource([&player](quill::ScriptedHost& h) { return player.NextKey(h); });
  const int code = quill::RunProgram(*world);
  if (shot) {
    const quill::DisplayPage& page = host.LastShownPage();
    if (!quill::WritePagePng(shot, page.plane(0), host.Palette())) {
      std::fprintf(stderr, "replay: cannot write the shot %s\n", shot);
      return kCannotWriteExitCode;
    }
  }
  player.CheckTheEnd();
  if (!player.Error().empty()) {
    std::fprintf(stderr, "replay: %s: game %ld, %s\n", path, number, player.Error().c_str());
    return kOtherwiseExitCode;
  }
  if (code != quill::kScriptEndedExitCode) {
    std::fprintf(stderr, "replay: %s: game %ld ended before its last move (exit code %d)\n", path,
                 number, code);
    return kOtherwiseExitCode;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--record") == 0) return ReplayRecord(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) return ListRecords(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: replay SCRIPT\n"
                 "       replay --record FILE N [--shot SHOT.png] [--keep-record]\n"
                 "       replay --list FILE\n");
    return kBadScriptExitCode;
  }
  const char* script_path = argv[1];
  std::string text;
  std::string why;
  if (!ReadWholeFile(script_path, kMostScriptBytes, text, why)) {
    std::fprintf(stderr, "replay: cannot read %s: %s\n", script_path, why.c_str());
    return kBadScriptExitCode;
  }
  quill::KeyScript script;
  try {
    script = quill::ParseKeyScript(text);
  } catch (const quill::KeyScriptError& e) {
    std::fprintf(stderr, "replay: %s:%d: %s\n", script_path, e.line, e.what());
    return kBadScriptExitCode;
  }
  quill::ScriptedHost host(std::move(script));
  host.KeepTonesInMemory(false);  // the log streams to its file
  if (ReportWriteErrors(host)) return kCannotWriteExitCode;
  host.EchoConsoleTo(stdout);
  quill::Platform platform(host);
  const int code = quill::RunProgram(platform);
  host.CloseToneLog();
  if (ReportWriteErrors(host)) return kCannotWriteExitCode;
  return code;
}
