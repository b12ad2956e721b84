// build/replay SCRIPT: runs the whole program on the scripted host in the current
// directory and exits with the program's exit code (3 when the script ran out).
// What the program writes to its console goes to standard output. The tool's own
// failures have codes the program never uses, as sysexits.h names them: 64 for a bad
// script or command line, 74 for a shot or tone log it cannot write.
//
// build/replay --record FILE N [--shot SHOT.png]: plays the N-th game of a games.txt
// file on the scripted host, typing the keys a player would: the menu's new game, the
// player count and the names (a resumed game: the resume item, over a gamesave.001
// written from its setup in the current directory), then for every move Enter to start the cursor
// and the fewest cursor keys from wherever the cursor starts to the recorded point, and Enter. It
// stops where the last move leaves the game (a win: in its end-of-game panel) and writes the shown
// page to SHOT.png. Exit 0 when every move was played; 65 when the game went otherwise than the
// record (a point taken, a game over too soon); 64 for a file that holds no such game.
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
#include "platform/scripted/scripted_host.h"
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

// The whole file; false with errno set when it cannot be read (a directory, say).
bool ReadWholeFile(const char* path, std::string& text) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  char block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  const bool failed = std::ferror(file) != 0;
  const int error_number = errno;
  std::fclose(file);
  errno = error_number;
  return !failed;
}

bool ReportWriteErrors(const quill::ScriptedHost& host) {
  for (const std::string& message : host.WriteErrors())
    std::fprintf(stderr, "replay: %s\n", message.c_str());
  return !host.WriteErrors().empty();
}

// Types the keys of one recorded game as the program asks for them, one key a look.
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

  bool NextKey(quill::ScriptedHost& host) {
    while (keys_.empty()) {
      if (!error_.empty() || !Decide()) return false;
    }
    host.AddKey(keys_.front(), host.NowMs());
    keys_.pop_front();
    return true;
  }

  bool AllPlayed() const {
    return error_.empty() && next_move_ == game_.moves.size() && !in_cursor_;
  }
  const std::string& Error() const { return error_; }

 private:
  static quill::KeyStroke Key(uint8_t ascii) { return quill::KeyStroke{ascii, 0}; }
  static quill::KeyStroke Extended(uint8_t scan) { return quill::KeyStroke{0, scan}; }
  void Keys(std::initializer_list<quill::KeyStroke> keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }
  bool Fail(const std::string& message) {
    error_ = "move " + std::to_string(next_move_ + 1) + ": " + message;
    return false;
  }

  // Called when the keys typed so far are used up: at a turn's start (roster stone
  // blinking) or in its cursor phase.
  bool Decide() {
    const quill::World& g = world_;
    if (!in_cursor_) {
      if (next_move_ == game_.moves.size()) return false;  // done: the run ends here
      const quill::LoggedMove& move = game_.moves[next_move_];
      if (g.FiveInRow || g.CaptureWin || g.GameOver) return Fail("the game is over already");
      if (g.CurrentPlayer != move.player) {
        if (next_move_ > 0 || game_.resumed)
          return Fail("player " + std::to_string(g.CurrentPlayer) + " is to move");
        // The first mover was drawn otherwise: a new game with the same players draws again.
        if (++redraws_ > kMostRedraws)
          return Fail("player " + std::to_string(move.player) + " never came to move first");
        Keys({Extended(quill::kKeyF2), Key('Y'), Key('N')});
        return true;
      }
      Keys({Key(quill::kKeyEnter)});
      in_cursor_ = true;
      return true;
    }
    const quill::LoggedMove& move = game_.moves[next_move_];
    const quill::Point from{g.CursorX, g.CursorY};
    if (!(from == move.point) &&
        quill::ProbeColour(g, move.point.x, move.point.y) != quill::EmptyColour)
      return Fail(quill::PointName(move.point) + " is not empty");
    const std::vector<uint8_t> path = quill::CursorKeyPath(g, from, move.point);
    if (path.empty() && !(from == move.point))
      return Fail("no way for the cursor to " + quill::PointName(move.point));
    for (uint8_t scan : path) Keys({Extended(scan)});
    Keys({Key(quill::kKeyEnter)});
    in_cursor_ = false;
    ++next_move_;
    return true;
  }

  const quill::GameLog& game_;
  quill::World& world_;
  std::deque<quill::KeyStroke> keys_;
  size_t next_move_ = 0;
  bool in_cursor_ = false;
  int redraws_ = 0;
  std::string error_;
};

// A resumed game starts from a saved game made of its setup: its stones in their order,
// its captured pairs, the first recorded mover to move; written as gamesave.001 in the
// current directory. False when it cannot be written.
bool WriteSetupAsSavedGame(const quill::GameLog& game) {
  quill::GameRecord g;
  g.PlayerCount = game.player_count;
  g.CurrentPlayer = game.moves.empty() ? 1 : game.moves.front().player;
  for (int k = 1; k <= game.player_count; ++k) {
    quill::PlayerName& name = g.PlayerNames[k];
    for (char c : game.names[k]) name.letters[name.length++] = c;
    const auto& pairs = game.setup_pairs[k];
    g.Captures[k] = static_cast<int>(pairs.size());
    for (int n = 1; n <= g.Captures[k]; ++n)
      for (int m = 1; m <= 2; ++m) g.CapturedStones[k][n][m] = pairs[n - 1][m - 1];
  }
  std::array<bool, quill::kPoints> taken{};
  for (const quill::LoggedStone& s : game.setup) {
    const int i = ++g.MoveCount;
    g.MoveX[i] = s.point.x;
    g.MoveY[i] = s.point.y;
    g.MovePlayer[i] = s.player;
    taken[quill::GridIndex(s.point)] = true;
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
  if (!file) return false;
  const bool written =
      std::fwrite(record.bytes.data(), 1, record.bytes.size(), file) == record.bytes.size();
  return std::fclose(file) == 0 && written;
}

int ReplayRecord(int argc, char** argv) {
  const bool shot_asked = argc == 6 && std::strcmp(argv[4], "--shot") == 0;
  if (argc != 4 && !shot_asked) {
    std::fprintf(stderr, "usage: replay --record FILE N [--shot SHOT.png]\n");
    return kBadScriptExitCode;
  }
  const char* path = argv[2];
  char* number_end = nullptr;
  const long number = std::strtol(argv[3], &number_end, 10);
  if (*argv[3] == 0 || *number_end != 0 || number < 1) {
    std::fprintf(stderr, "replay: the game number must be 1 or more, not %s\n", argv[3]);
    return kBadScriptExitCode;
  }
  std::string text;
  errno = 0;
  if (!ReadWholeFile(path, text)) {
    std::fprintf(stderr, "replay: cannot read %s: %s\n", path,
                 errno ? std::strerror(errno) : "read failed");
    return kBadScriptExitCode;
  }
  const quill::ParsedGameLogs logs = quill::ParseGameLogs(text);
  if (!logs.error.empty()) {
    std::fprintf(stderr, "replay: %s:%d: %s\n", path, logs.error_line, logs.error.c_str());
    return kBadScriptExitCode;
  }
  if (static_cast<size_t>(number) > logs.games.size()) {
    std::fprintf(stderr, "replay: %s holds %zu games, not %ld\n", path, logs.games.size(), number);
    return kBadScriptExitCode;
  }
  const quill::GameLog& game = logs.games[number - 1];
  if (game.resumed && !WriteSetupAsSavedGame(game)) {
    std::fprintf(stderr, "replay: cannot write the saved game of game %ld's setup: %s\n", number,
                 std::strerror(errno));
    return kCannotWriteExitCode;
  }
  quill::ScriptedHost host{quill::KeyScript{}};
  host.EchoConsoleTo(stdout);
  quill::Platform platform(host);
  auto world = std::make_unique<quill::World>(platform);
  RecordPlayer player(game, *world);
  host.SetKeySource([&player](quill::ScriptedHost& h) { return player.NextKey(h); });
  const int code = quill::RunProgram(*world);
  if (shot_asked) {
    const quill::DisplayPage& page = host.LastShownPage();
    if (!quill::WritePagePng(argv[5], page.plane(0), host.Palette())) {
      std::fprintf(stderr, "replay: cannot write the shot %s\n", argv[5]);
      return kCannotWriteExitCode;
    }
  }
  if (!player.Error().empty()) {
    std::fprintf(stderr, "replay: %s: game %ld, %s\n", path, number, player.Error().c_str());
    return kOtherwiseExitCode;
  }
  if (!player.AllPlayed() || code != quill::kScriptEndedExitCode) {
    std::fprintf(stderr, "replay: %s: game %ld ended before its last move (exit code %d)\n", path,
                 number, code);
    return kOtherwiseExitCode;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--record") == 0) return ReplayRecord(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay SCRIPT\n       replay --record FILE N [--shot SHOT.png]\n");
    return kBadScriptExitCode;
  }
  const char* script_path = argv[1];
  std::string text;
  errno = 0;
  if (!ReadWholeFile(script_path, text)) {
    std::fprintf(stderr, "replay: cannot read %s: %s\n", script_path,
                 errno ? std::strerror(errno) : "read failed");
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
