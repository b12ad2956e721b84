// The record of a game as games.txt and games.sgf hold it: the tags, the moves in rounds,
// the captured points, the setup of a resumed game, every way a game ends, reading it
// back, and appending to the files.
#include "savegame/game_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/scripted/scripted_host.h"
#include "rules/point_names.h"
#include "tests/savegame/saved_game_fixture.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/platform/finishes_within.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

// The parsed result is dereferenced without a test, so the name must be a point on the board, such
// as "a1" or "B22".
Point At(std::string_view name) {
  return *ParsePointName(name);
}

// The captured points keep the order they are given in, and the expected texts depend on that
// order.
LoggedMove Move(int player, std::string_view point, std::vector<std::string_view> captured = {}) {
  LoggedMove m{player, At(point), {}};
  for (std::string_view c : captured) m.captured.push_back(At(c));
  return m;
}

// ANN and BO: BO moves first, ANN's second stone captures two of BO's.
GameLog KnownGame() {
  GameLog log;
  log.date = CalendarDate{2026, 12, 22};
  // The time of day is counted in hundredths of a second: 14:05:00.37 becomes 5070037. The odd 37
  // shows that the Time tag drops the fraction instead of rounding it or printing it.
  log.start_hundredths = ((14 * 60 + 5) * 60 + 0) * 100 + 37;
  log.player_count = 2;
  log.names[1] = "ANN";
  log.names[2] = "BO";
  // Player 2 opens, so a round does not have to begin with player 1. Five moves between two
  // players also leave the third round half filled.
  log.moves = {Move(2, "g5"), Move(1, "e5"), Move(2, "h5"), Move(1, "i5", {"h5", "g5"}),
               Move(2, "B22")};
  log.end = GameEnd::kLeftWithF7;
  return log;
}

TEST(GameLogText, AKnownGameIsTaggedThenNumberedInRounds) {
  EXPECT_EQ(GameLogText(KnownGame()),
            "[Game \"Quillenbrascott\"]\n"
            "[Date \"2026.12.22\"]\n"
            "[Time \"14:05:00\"]\n"
            "[Board \"28x22\"]\n"
            "[Players \"2\"]\n"
            "[Player 1 Name \"ANN\"]\n"
            "[Player 1 Type \"person\"]\n"
            "[Player 2 Name \"BO\"]\n"
            "[Player 2 Type \"person\"]\n"
            "[Result \"no winner: left with F7\"]\n"
            "\n"
            "1. 2:g5 1:e5\n"
            "2. 2:h5 1:i5 x h5 g5\n"
            "3. 2:B22\n"
            "\n");
}

TEST(GameLogText, AResumedGameNamesItsStonesInASetupTag) {
  GameLog log = KnownGame();
  log.resumed = true;
  log.setup = {{1, At("a1")}, {1, At("b2")}, {2, At("A22")}, {1, At("c3")}};
  const std::string text = GameLogText(log);
  // Neighbouring stones of one player share a prefix, but the order of the setup is kept: c3 comes
  // after player 2's stone and so needs a second "1:". Searching up to "[Result" also pins the
  // place of the tag.
  EXPECT_NE(text.find("[Setup \"1:a1 b2 2:A22 1:c3\"]\n[Result"), std::string::npos) << text;
}

// A round is as many moves as there are players, counted from the first move of the game. With
// player 3 opening, four moves give "3 1 2" and then a second round holding a single move. The
// type is taken from the name: ROBOT and COMPUTER stand as they are, and BO becomes a person.
TEST(GameLogText, ThreePlayersMakeRoundsOfThreeAndComputerSeatsAreNamed) {
  GameLog log = KnownGame();
  log.player_count = 3;
  log.names[3] = "COMPUTER";
  log.names[1] = "ROBOT";
  log.moves = {Move(3, "a1"), Move(1, "b1"), Move(2, "c1"), Move(3, "d1")};
  const std::string text = GameLogText(log);
  EXPECT_NE(text.find("[Player 1 Type \"ROBOT\"]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Player 2 Type \"person\"]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Player 3 Type \"COMPUTER\"]"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1. 3:a1 1:b1 2:c1\n2. 3:d1\n\n"), std::string::npos) << text;
}

// A winner of 0 means nobody won. The result column is the bare value of the tag, to which the
// test adds the quotes and brackets, while sgf_result is a piece to look for anywhere in the SGF
// text.
struct EndingCase {
  const char* name;
  GameEnd end;
  int winner;
  const char* result;  // the Result tag's value
  const char* sgf_result;
};

// Player 1 is Black in the SGF and player 2 White, hence B+ for ANN and W+ for BO. A full board is
// written as a draw, and a game that was left as void.
const EndingCase kEndings[] = {
    {"FiveInARow", GameEnd::kFiveInRow, 1, "1 ANN wins by five in a row", "RE[B+]"},
    {"FifthPair", GameEnd::kFifthPair, 2, "2 BO wins by the fifth pair", "RE[W+]"},
    {"FullBoard", GameEnd::kFullBoard, 0, "no winner: the board is full", "RE[0]"},
    {"LeftWithF7", GameEnd::kLeftWithF7, 0, "no winner: left with F7", "RE[Void]"},
    {"LeftWithF2", GameEnd::kLeftForNewGame, 0, "no winner: left with F2 for a new game",
     "RE[Void]"},
    {"ReplacedByF4sLoad", GameEnd::kLeftForLoadedGame, 0,
     "no winner: left with F4 for a saved game", "RE[Void]"},
    {"WindowClosed", GameEnd::kWindowClosed, 0, "no winner: left when the window closed",
     "RE[Void]"},
};

class GameEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(GameEndings, TheResultNamesTheWinnerAndHowAndReadsBack) {
  const EndingCase& c = GetParam();
  GameLog log = KnownGame();
  log.end = c.end;
  // The end and the winner are set by hand although the moves of the known game contain no five.
  // Writer and reader both take the result as given and do not work it out from the moves.
  log.winner = c.winner;
  const std::string text = GameLogText(log);
  EXPECT_NE(text.find(std::string("[Result \"") + c.result + "\"]\n"), std::string::npos) << text;
  EXPECT_NE(GameLogSgf(log).find(c.sgf_result), std::string::npos) << GameLogSgf(log);

  const ParsedGameLogs parsed = ParseGameLogs(text);
  // These two stop the test on failure because games[0] is used right after them.
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.games.size(), 1u);
  EXPECT_EQ(parsed.games[0].end, c.end);
  EXPECT_EQ(parsed.games[0].winner, c.winner);
}

INSTANTIATE_TEST_SUITE_P(Each, GameEndings, ::testing::ValuesIn(kEndings),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.name);
                         });

TEST(GameLogSgf, TwoPlayersGoOutWithTheCapturedStonesRemovedInANodeOfTheirOwn) {
  GameLog log = KnownGame();
  log.resumed = true;
  log.setup = {{1, At("a1")}, {2, At("B22")}, {2, At("A1")}};
  // The last move is B22, which the setup above already fills, so it is taken out of the game.
  log.moves.pop_back();
  // A point is written as its column letter followed by a letter for the row, counted from a: g5
  // becomes "ge" and B22 becomes "Bv", v being the 22nd letter. PL[W] says that White opens, as BO
  // does here. The captures get a node to themselves because SGF keeps setup properties such as AE
  // out of a node that holds a move.
  EXPECT_EQ(GameLogSgf(log),
            "(;FF[4]GM[4]SZ[28:22]CA[UTF-8]AP[Quillenbrascott]DT[2026-12-22]PB[ANN]PW[BO]"
            "RE[Void]C[no winner: left with F7]AB[aa]AW[Bv][Aa]PL[W]\n"
            ";W[ge]\n"
            ";B[ee]\n"
            ";W[he]\n"
            ";B[ie];AE[he][ge]\n"
            ")\n");
}

TEST(ParseGameLogs, WhatIsWrittenReadsBackTheSame) {
  GameLog first = KnownGame();
  GameLog second = KnownGame();
  second.resumed = true;
  second.setup = {{2, At("k11")}, {1, At("l12")}};
  second.end = GameEnd::kFifthPair;
  second.winner = 1;
  // Two records are joined with nothing added between them, as they lie in the file. One has a
  // setup and the other has none, so a setup carried over from one record to the next would show.
  const ParsedGameLogs parsed = ParseGameLogs(GameLogText(first) + GameLogText(second));
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.games.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const GameLog& want = i == 0 ? first : second;
    const GameLog& got = parsed.games[i];
    EXPECT_EQ(got.player_count, 2);
    EXPECT_EQ(got.names[1], "ANN");
    EXPECT_EQ(got.names[2], "BO");
    EXPECT_EQ(got.moves, want.moves) << i;
    EXPECT_EQ(got.resumed, want.resumed) << i;
    EXPECT_EQ(got.setup, want.setup) << i;
  }
}

// A row is one replacement in an otherwise good record, so a refusal can be put down to that
// single change. An empty to deletes the text.
struct DamageCase {
  const char* name;
  const char* from;  // a part of the known game's text
  const char* to;    // what it becomes
};

// Some rows sit just past a limit: row 23 on a board of 22, column C when the capitals end at B,
// player 3 of two, a name of nine letters when eight is the most. CutShort damages its own line
// only; the rounds still follow it.
const DamageCase kDamages[] = {
    {"PointOffTheBoard", "1:e5", "1:e23"},
    {"ColumnLetterC", "1:e5", "1:C5"},
    {"PlayerOutsideTheRoster", "1:e5", "3:e5"},
    {"PlayerNine", "1:e5", "9:e5"},
    {"CaptureWithNoMove", "1. 2:g5", "1. x g5"},
    {"WordThatIsNoMove", "2:h5", "2:h5 hello"},
    {"OnePlayer", "[Players \"2\"]", "[Players \"1\"]"},
    {"NoPlayerCount", "[Players \"2\"]\n", ""},
    {"NameInLowerCase", "\"ANN\"", "\"ann\""},
    {"NameTooLong", "\"ANN\"", "\"ANNABELLA\""},
    {"NoResult", "[Result \"no winner: left with F7\"]\n", ""},
    {"UnknownResult", "left with F7", "left on foot"},
    {"WinnerOutsideTheRoster", "no winner: left with F7", "5 EVE wins by five in a row"},
    {"BrokenTag", "[Board \"28x22\"]", "[Board 28x22"},
    {"CutShort", "[Result \"no winner: left with F7\"]", "[Result \"no winner: le"},
};

class DamagedRecords : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecords, AreRefusedWithTheLineAtFault) {
  const DamageCase& c = GetParam();
  std::string text = GameLogText(KnownGame());
  const size_t at = text.find(c.from);
  // A row whose text no longer occurs in the known game fails here. Without this stop, replace
  // would be called with npos and throw.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string_view(c.from).size(), c.to);
  const ParsedGameLogs parsed = ParseGameLogs(text);
  EXPECT_NE(parsed.error, "") << text;
  // Lines count from 1, so a 0 would mean that the error came without a place.
  EXPECT_GT(parsed.error_line, 0);
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedRecords, ::testing::ValuesIn(kDamages),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.name);
                         });

TEST(ParseGameLogs, MovesBeforeAnyTagAreRefused) {
  EXPECT_NE(ParseGameLogs("1. 1:e5\n").error, "");
  // Text without any record is not an error: an empty string gives no games, and blank lines alone
  // give no message.
  EXPECT_EQ(ParseGameLogs("").games.size(), 0u);
  EXPECT_EQ(ParseGameLogs("\n\n").error, "");
}

// AppendGameLog is not told a path, so the directory object has to be in place before anything is
// appended. It is declared first and is therefore built before the host and the platform and
// destroyed after them.
struct FilesFixture : ::testing::Test {
  test::GameDirectory dir{false};
  ScriptedHost host;
  Platform platform{host};
};

TEST_F(FilesFixture, EachEndedGameIsAppendedToBothFiles) {
  GameLog first = KnownGame();
  GameLog second = KnownGame();
  second.end = GameEnd::kFiveInRow;
  second.winner = 2;
  ASSERT_TRUE(AppendGameLog(platform, first));
  ASSERT_TRUE(AppendGameLog(platform, second));
  // The file must equal the two texts joined, which shows that the second append neither rewrites
  // the first record nor puts anything between them.
  EXPECT_EQ(dir.Read("games.txt"), GameLogText(first) + GameLogText(second));
  EXPECT_EQ(dir.Read("games.sgf"), GameLogSgf(first) + GameLogSgf(second));
}

TEST_F(FilesFixture, AGameWithoutAMoveIsNotRecorded) {
  GameLog log = KnownGame();
  log.moves.clear();
  // True here means that nothing went wrong, not that a record was written. A caller cannot
  // conclude from it that the files exist.
  EXPECT_TRUE(AppendGameLog(platform, log));
  EXPECT_FALSE(dir.Exists("games.txt"));
  EXPECT_FALSE(dir.Exists("games.sgf"));
}

TEST_F(FilesFixture, MoreThanTwoPlayersGoOnlyToTheTextRecord) {
  GameLog log = KnownGame();
  log.player_count = 3;
  log.names[3] = "CY";
  ASSERT_TRUE(AppendGameLog(platform, log));
  EXPECT_EQ(dir.Read("games.txt"), GameLogText(log));
  // The SGF form has just Black and White, so a game of three is left out of it, and the append
  // still counts as a success.
  EXPECT_FALSE(dir.Exists("games.sgf"));
}

TEST_F(FilesFixture, AGamesFileThatIsNoFileIsLeftAloneAndTheGameGoesOn) {
  dir.PutNotAFile("games.txt", test::NotAFile::kDirectory);
  EXPECT_FALSE(AppendGameLog(platform, KnownGame()));
  EXPECT_EQ(platform.FileIoResult(), 0);  // no error is left pending
}

// Nothing of the old text is read or written again: a file without its last newline gets
// one before the record, and a link is written through to its target. The old record that
// lost its ending is not taken for whole; the new one is read.
TEST_F(FilesFixture, TheRecordGoesAtTheEndOnANewLineThroughALink) {
  const std::string old_text = GameLogText(KnownGame());
  // The record ends in two newlines. Dropping both leaves "3. 2:B22" as an unfinished last line
  // and also takes away the blank line that closes the record.
  const std::string cut = old_text.substr(0, old_text.size() - 2);
  dir.Write("records.txt", cut);
  // The target is a relative path, which is resolved from the directory the link is in, so it
  // means the records.txt just written there.
  std::filesystem::create_symlink("records.txt", std::filesystem::path(dir.Path()) / "games.txt");
  ASSERT_TRUE(AppendGameLog(platform, KnownGame()));
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(dir.Path()) / "games.txt"));
  // The one extra newline finishes the old last line. It does not restore the closing blank line,
  // which is why the old record is still reported below as cut short.
  EXPECT_EQ(dir.Read("records.txt"), cut + "\n" + GameLogText(KnownGame()));
  const ParsedGameLogs parsed = ParseGameLogs(dir.Read("games.txt"));
  ASSERT_EQ(parsed.games.size(), 1u) << parsed.error;
  EXPECT_TRUE(SameRecordedGame(parsed.games[0], KnownGame()));
  ASSERT_EQ(parsed.skipped.size(), 1u);
  EXPECT_EQ(parsed.skipped[0].line, 1);
  EXPECT_EQ(parsed.skipped[0].error, "a record cut short before the next one");
}

// Whatever stops the record leaves the files as they were and says which and why.
struct RefusedAppendCase {
  const char* name;
  // Sets up the obstacle, either as something in the directory or as a fault injected into the
  // platform. It runs after any old record is written and just before the append.
  std::function<void(test::GameDirectory&, Platform&)> put;
  const char* failure;  // a part of it
  bool old_records;     // a games.txt with a record is there first
};

const RefusedAppendCase kRefusedAppends[] = {
    {"a directory",
     [](test::GameDirectory& d, Platform&) {
       d.PutNotAFile("games.txt", test::NotAFile::kDirectory);
     },
     "games.txt: not a regular file", false},
    {"a FIFO",
     [](test::GameDirectory& d, Platform&) { d.PutNotAFile("games.txt", test::NotAFile::kFifo); },
     "games.txt: not a regular file", false},
    {"a link to the full device",
     [](test::GameDirectory& d, Platform&) {
       // Writing to /dev/full would fail for lack of space. The expected message speaks of the
       // kind of file instead, so the link is followed and its target judged before any record is
       // written.
       std::filesystem::create_symlink("/dev/full", std::filesystem::path(d.Path()) / "games.txt");
     },
     "games.txt: not a regular file", false},
    {"a directory that takes no new file",
     [](test::GameDirectory&, Platform& p) {
       p.TestSeamInjectFileFault(FileFault::kCreateRefused);
     },
     "games.txt: Permission denied", true},
    {"a disk full half way",
     [](test::GameDirectory&, Platform& p) { p.TestSeamInjectFileFault(FileFault::kWriteFails); },
     "games.txt: No space left on device", true},
};

// FilesFixture is already a gtest Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class RefusedAppends : public FilesFixture,
                       public ::testing::WithParamInterface<RefusedAppendCase> {};

TEST_P(RefusedAppends, LeaveTheFileAsItWasAndSayWhy) {
  const std::string old_text = GameLogText(KnownGame());
  if (GetParam().old_records) dir.Write("games.txt", old_text);
  GetParam().put(dir, platform);
  // Opening a FIFO for writing can wait for a reader that is not there. The time limit turns such
  // a hang into a failed test.
  test::FinishesWithin(std::chrono::seconds(10), "appending", [&] {
    const RecordAppend append = AppendGameLog(platform, KnownGame());
    EXPECT_FALSE(append.kept);
    EXPECT_NE(append.failure.find(GetParam().failure), std::string::npos) << append.failure;
  });
  if (GetParam().old_records) {
    EXPECT_EQ(dir.Read("games.txt"), old_text);
  }
  EXPECT_EQ(platform.FileIoResult(), 0);  // no error is left pending
}

INSTANTIATE_TEST_SUITE_P(Each, RefusedAppends, ::testing::ValuesIn(kRefusedAppends),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.name);
                         });

// As the player nobody (root writes anywhere): a record file the player may not write, and
// a directory the player may not write in.
TEST_F(FilesFixture, AProtectedFileOrDirectoryIsRefusedForReal) {
  const std::string old_text = GameLogText(KnownGame());
  dir.Write("games.txt", old_text);
  namespace fs = std::filesystem;
  fs::permissions(fs::path(dir.Path()) / "games.txt",
                  fs::perms::owner_read | fs::perms::others_read);
  // The directory is opened to everyone, so a refusal in the first half can only come from the
  // mode of the file itself.
  fs::permissions(dir.Path(), fs::perms::all);
  // The child answers with a number: 0 for the refusal that is wanted, 1 if the record was kept
  // after all, 2 if it was refused for some other reason. Both halves of the test expect 0.
  const auto append_in_child = [this] {
    return test::RunInChild(geteuid() == 0, [this] {
      const RecordAppend append = AppendGameLog(platform, KnownGame());
      return append.kept                                                     ? 1
             : append.failure.find("Permission denied") == std::string::npos ? 2
                                                                             : 0;
    });
  };
  EXPECT_EQ(append_in_child(), 0) << "a read-only games.txt";
  EXPECT_EQ(dir.Read("games.txt"), old_text);
  // The file has to go before the directory is made read-only, since removing it needs write
  // permission there. With it gone, the second append must create a file, and that is what gets
  // refused.
  fs::remove(fs::path(dir.Path()) / "games.txt");
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(append_in_child(), 0) << "a read-only directory";
  // The owner gets full rights back, without which nothing in the directory could be changed or
  // removed later.
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_FALSE(dir.Exists("games.txt"));
}

// A kill half way through the write leaves a torn record at the end: the reader skips it
// and only it, and the next record starts on a line of its own and is read whole.
TEST_F(FilesFixture, ARecordTornByAKillCostsOnlyItself) {
  GameLog first = KnownGame();
  GameLog second = KnownGame();
  second.end = GameEnd::kFiveInRow;
  second.winner = 1;
  ASSERT_TRUE(AppendGameLog(platform, first));
  platform.TestSeamInjectFileFault(FileFault::kStopMidWrite);
  // The injected stop arrives as a ProgramExit exception, so the test lives on and can look at the
  // file. Returning normally from the append would mean that the fault did not strike.
  try {
    (void)AppendGameLog(platform, second);
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kStoppedExitCode);
  }
  ParsedGameLogs parsed = ParseGameLogs(dir.Read("games.txt"));
  ASSERT_EQ(parsed.games.size(), 1u);
  EXPECT_TRUE(SameRecordedGame(parsed.games[0], first));
  EXPECT_EQ(parsed.skipped.size(), 1u);
  // The same platform is used again: the fault struck once, and this append must go through. That
  // is the state after a restart, with a torn record at the end of the file.
  ASSERT_TRUE(AppendGameLog(platform, second));
  parsed = ParseGameLogs(dir.Read("games.txt"));
  ASSERT_EQ(parsed.games.size(), 2u);
  EXPECT_TRUE(SameRecordedGame(parsed.games[1], second));
  ASSERT_EQ(parsed.skipped.size(), 1u);
  // a line of the torn record, which starts on line 16
  EXPECT_GE(parsed.skipped[0].line, 16) << parsed.skipped[0].error;
  EXPECT_LT(parsed.skipped[0].line, 31) << parsed.skipped[0].error;
}

// A child appends long records as fast as it can and is killed at a random moment, round
// after round: every record read before a kill reads the same after it, and the reader
// skips at most one more record (the one the kill tore). Five rounds here;
// bench/record_stress.sh runs it a hundred times.
TEST_F(FilesFixture, KilledWhileAppendingForReal) {
  // A long game: the text of its record is more than a page.
  GameLog log = KnownGame();
  log.player_count = 8;
  // Names of eight letters are the longest allowed: player 3 is "DDDDDDDD" and player 8
  // "IIIIIIII".
  for (int k = 3; k <= 8; ++k) log.names[k] = std::string(8, static_cast<char>('A' + k));
  log.moves.clear();
  // Fills the board row by row, 22 * 28 = 616 moves. The player is worked out from the moves
  // already stored, so the first is player 1, the ninth is player 1 again, and 77 full rounds
  // result. Columns 1 to 26 are a to z; 27 and 28 are A and B.
  for (int row = 1; row <= 22; ++row)
    for (int column = 1; column <= 28; ++column)
      log.moves.push_back(Move(
          1 + static_cast<int>(log.moves.size() % 8),
          std::string(1, static_cast<char>(column <= 26 ? 'a' + column - 1 : 'A' + column - 27)) +
              std::to_string(row)));
  ASSERT_GT(GameLogText(log).size(), 4096u);
  std::random_device seed;
  std::mt19937 random(seed());
  constexpr int kRounds = 5;
  int torn = 0;
  ParsedGameLogs before;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child works on its own copies of the log and the platform but on the same file. It
    // leaves by the kill or by _exit, which skips destructors and exit handlers, so it cannot tidy
    // up things that belong to the parent.
    if (child == 0) {
      for (;;)
        if (!AppendGameLog(platform, log)) ::_exit(2);
    }
    // The wait is 2 ms to just under 22 ms, so the kill can land in the middle of a write or
    // between two.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that gave up with _exit(2) was not ended by a signal and fails here. The wait above
    // has also made sure that it is gone, so the file no longer grows while it is read.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed an append: " << status;
    const ParsedGameLogs after = ParseGameLogs(dir.Read("games.txt"));
    ASSERT_GE(after.games.size(), before.games.size()) << "round " << round;
    // Records read in the last round must still stand at the same positions, so the earlier games
    // have to be an unchanged beginning of the new list.
    for (size_t i = 0; i < before.games.size(); ++i)
      ASSERT_TRUE(SameRecordedGame(after.games[i], before.games[i])) << "round " << round;
    for (const GameLog& g : after.games) ASSERT_TRUE(SameRecordedGame(g, log));
    // Torn records from earlier rounds stay in the file and are skipped again, so the count is
    // compared with the previous round and not with zero.
    ASSERT_LE(after.skipped.size(), before.skipped.size() + 1) << "round " << round;
    // Counted for the printed summary and not checked, because whether a kill tears a record is a
    // matter of timing.
    torn += after.skipped.size() > before.skipped.size() ? 1 : 0;
    before = after;
  }
  std::printf("records kept: %zu; torn by a kill: %d of %d rounds\n", before.games.size(), torn,
              kRounds);
}

// One bad record anywhere: reported with its line, the records around it read.
TEST(ParseGameLogs, ADamagedRecordIsSkippedAndTheOthersRead) {
  const std::string good = GameLogText(KnownGame());
  std::string bad = good;
  // Old and new text are both five characters with their quotes, and no newline is touched, so the
  // line numbers of the text stay the same.
  bad.replace(bad.find("\"ANN\""), 5, "\"ann\"");
  const ParsedGameLogs parsed = ParseGameLogs(good + bad + good);
  ASSERT_EQ(parsed.games.size(), 2u);
  ASSERT_EQ(parsed.skipped.size(), 1u);
  EXPECT_EQ(parsed.skipped[0].line, 21);
  EXPECT_EQ(parsed.skipped[0].error, "a name is 1 to 8 letters A to Z: ann");
}

}  // namespace
}  // namespace quill
