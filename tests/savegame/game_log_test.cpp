// The record of a game as games.txt and games.sgf hold it: the tags, the moves in rounds,
// the captured points, the setup of a resumed game, every way a game ends, reading it
// back, and appending to the files.
#include "savegame/game_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted_host.h"
#include "rules/point_names.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

// name must be a point of the board, because the parse result is dereferenced straight away.
// Columns run from a to z and then A and B, so a1 and A1 are different points.
Point At(std::string_view name) {
  return *ParsePointName(name);
}

// The captured points keep the order given, and the written text follows it: h5 before g5 gives "x
// h5 g5", unsorted.
LoggedMove Move(int player, std::string_view point, std::vector<std::string_view> captured = {}) {
  LoggedMove m{player, At(point), {}};
  for (std::string_view c : captured) m.captured.push_back(At(c));
  return m;
}

// ANN and BO: BO moves first, ANN's second stone captures two of BO's.
GameLog KnownGame() {
  GameLog log;
  log.date = CalendarDate{2026, 12, 22};
  // 14:05:00.37 as hundredths of a second since midnight: 845 minutes, 50700 seconds, 5070037
  // hundredths. The 37 is dropped in the Time tag, which stops at whole seconds.
  log.start_hundredths = ((14 * 60 + 5) * 60 + 0) * 100 + 37;
  log.player_count = 2;
  log.names[1] = "ANN";
  log.names[2] = "BO";
  log.moves = {Move(2, "g5"), Move(1, "e5"), Move(2, "h5"), Move(1, "i5", {"h5", "g5"}),
               Move(2, "B22")};
  log.end = GameEnd::kLeftWithF7;
  return log;
}

// A round holds player_count moves and starts with whoever moved first, so five moves by two
// players give rounds of 2, 2 and 1, each led by player 2. One blank line closes the tags and
// another the moves, which lets records follow one another in a file.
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

// A player number is written when the owner changes: a1 and b2 share one "1:", and c3 needs its
// own because player 2's A22 stands between. The stones are not grouped by player, so the order of
// setup survives.
TEST(GameLogText, AResumedGameNamesItsStonesInASetupTag) {
  GameLog log = KnownGame();
  log.resumed = true;
  log.setup = {{1, At("a1")}, {1, At("b2")}, {2, At("A22")}, {1, At("c3")}};
  const std::string text = GameLogText(log);
  EXPECT_NE(text.find("[Setup \"1:a1 b2 2:A22 1:c3\"]\n[Result"), std::string::npos) << text;
}

// Player 3 opens, so 3, 1, 2 fill the first round and d1 starts the second. A seat's type follows
// from its name: ROBOT and COMPUTER are repeated as the type, while BO is a person.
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

struct EndingCase {
  const char* name;
  GameEnd end;
  int winner;
  const char* result;  // the Result tag's value
  // Player 1 is Black in SGF and player 2 White, so a win is B+ or W+. A full board is a draw, 0,
  // and a game left early is Void.
  const char* sgf_result;
};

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

// The moves are the same for every ending, so the result has to come from end and winner, not from
// the stones. Reading back recovers both from the words of the tag: "2 BO wins by the fifth pair"
// gives winner 2 and kFifthPair.
TEST_P(GameEndings, TheResultNamesTheWinnerAndHowAndReadsBack) {
  const EndingCase& c = GetParam();
  GameLog log = KnownGame();
  log.end = c.end;
  log.winner = c.winner;
  const std::string text = GameLogText(log);
  EXPECT_NE(text.find(std::string("[Result \"") + c.result + "\"]\n"), std::string::npos) << text;
  EXPECT_NE(GameLogSgf(log).find(c.sgf_result), std::string::npos) << GameLogSgf(log);

  const ParsedGameLogs parsed = ParseGameLogs(text);
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.games.size(), 1u);
  EXPECT_EQ(parsed.games[0].end, c.end);
  EXPECT_EQ(parsed.games[0].winner, c.winner);
}

INSTANTIATE_TEST_SUITE_P(Each, GameEndings, ::testing::ValuesIn(kEndings),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.name);
                         });

// SGF does not allow a move and a setup property in one node, so the stones taken by i5 follow as
// AE in the next node. A point is column then row: B22 becomes Bv, v being the 22nd letter. PL is
// W because BO moves first.
TEST(GameLogSgf, TwoPlayersGoOutWithTheCapturedStonesRemovedInANodeOfTheirOwn) {
  GameLog log = KnownGame();
  log.resumed = true;
  log.setup = {{1, At("a1")}, {2, At("B22")}, {2, At("A1")}};
  // The last move goes to B22, which is a setup stone here, so it is dropped.
  log.moves.pop_back();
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
  // Two records in one string, as games.txt holds them: the parser has to find where the first
  // ends and keep the second's setup out of it.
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

struct DamageCase {
  const char* name;
  const char* from;  // a part of the known game's text
  // Empty takes the part out. Those cases include the line break in from, so no blank line is left
  // among the tags.
  const char* to;    // what it becomes
};

// The board has 28 columns and 22 rows and the players are 1 and 2, so row 23, column C and player
// 3 are each one step outside. ANNABELLA is one letter over the limit of eight.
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
  ASSERT_NE(at, std::string::npos);
  // Only the first occurrence changes, so the rest of the record stays readable and the refusal
  // comes from this one damage.
  text.replace(at, std::string_view(c.from).size(), c.to);
  const ParsedGameLogs parsed = ParseGameLogs(text);
  EXPECT_NE(parsed.error, "") << text;
  EXPECT_GT(parsed.error_line, 0);
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedRecords, ::testing::ValuesIn(kDamages),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.name);
                         });

TEST(ParseGameLogs, MovesBeforeAnyTagAreRefused) {
  EXPECT_NE(ParseGameLogs("1. 1:e5\n").error, "");
  EXPECT_EQ(ParseGameLogs("").games.size(), 0u);
  EXPECT_EQ(ParseGameLogs("\n\n").error, "");
}

struct FilesFixture : ::testing::Test {
  test::GameDirectory dir{false};
  ScriptedHost host;
  // Built on host, so it must stay declared after it: members are constructed in order and
  // destroyed in reverse.
  Platform platform{host};
};

TEST_F(FilesFixture, EachEndedGameIsAppendedToBothFiles) {
  GameLog first = KnownGame();
  GameLog second = KnownGame();
  // A different ending makes the records unlike, so an append that replaced or repeated the first
  // would show.
  second.end = GameEnd::kFiveInRow;
  second.winner = 2;
  ASSERT_TRUE(AppendGameLog(platform, first));
  ASSERT_TRUE(AppendGameLog(platform, second));
  EXPECT_EQ(dir.Read("games.txt"), GameLogText(first) + GameLogText(second));
  EXPECT_EQ(dir.Read("games.sgf"), GameLogSgf(first) + GameLogSgf(second));
}

// Nothing to record counts as success: the call returns true and creates neither file.
TEST_F(FilesFixture, AGameWithoutAMoveIsNotRecorded) {
  GameLog log = KnownGame();
  log.moves.clear();
  EXPECT_TRUE(AppendGameLog(platform, log));
  EXPECT_FALSE(dir.Exists("games.txt"));
  EXPECT_FALSE(dir.Exists("games.sgf"));
}

// SGF has just Black and White. player_count decides, not the moves: CY has none in this log.
// Leaving out games.sgf is no failure.
TEST_F(FilesFixture, MoreThanTwoPlayersGoOnlyToTheTextRecord) {
  GameLog log = KnownGame();
  log.player_count = 3;
  log.names[3] = "CY";
  ASSERT_TRUE(AppendGameLog(platform, log));
  EXPECT_EQ(dir.Read("games.txt"), GameLogText(log));
  EXPECT_FALSE(dir.Exists("games.sgf"));
}

// A directory cannot be opened for appending, so the call returns false. It must also clear the
// I/O result, or a later check would take this error for its own.
TEST_F(FilesFixture, AGamesFileThatIsNoFileIsLeftAloneAndTheGameGoesOn) {
  dir.PutNotAFile("games.txt", test::NotAFile::kDirectory);
  EXPECT_FALSE(AppendGameLog(platform, KnownGame()));
  EXPECT_EQ(platform.FileIoResult(), 0);  // no error is left pending
}

}  // namespace
}  // namespace quill
