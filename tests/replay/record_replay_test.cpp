// build/replay --record: a game recorded by a whole game in-process, played again by the
// tool from games.txt, ends on the same screen pixel for pixel; a damaged or disagreeing
// record is refused with a message and a code of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "savegame/game_log.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct RecordRun {
  int code = -1;
  std::string errors;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// build/replay --record with the arguments, in the current directory.
RecordRun ReplayRecord(const std::string& arguments) {
  const std::string command =
      "'" QUILL_BUILD_DIR "/replay' --record " + arguments + " >/dev/null 2>replay-errors.txt";
  const int status = std::system(command.c_str());
  RecordRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadFile("replay-errors.txt");
  return run;
}

// The session's last screen, and the replay of record N of its games.txt: the same pixels.
void ExpectTheReplayEndsOnTheSameScreen(test::GameSession& s, int number) {
  const std::string record = s.directory.Read("games.txt");
  const fs::path in_process_shot = fs::path(s.directory.Path()) / "in-process.png";
  ASSERT_TRUE(
      WritePagePng(in_process_shot.string(), s.host.LastShownPage().plane(0), s.host.Palette()));
  const RecordRun run =
      ReplayRecord("games.txt " + std::to_string(number) + " --shot replayed.png");
  EXPECT_EQ(run.code, 0) << run.errors << record;
  EXPECT_EQ(run.errors, "");
  const std::string replayed = ReadFile("replayed.png");
  ASSERT_FALSE(replayed.empty());
  EXPECT_TRUE(replayed == ReadFile(in_process_shot)) << "the final screens differ";
}

struct WholeGameCase {
  const char* name;
  const char* roster;  // the keys from the menu's first item to the first turn
  const char* moves;   // in play order; the last one wins
};

const WholeGameCase kWholeGames[] = {
    {"FiveAcrossOfTwoPlayers", "Enter \"2\" \"ANN\" Enter \"BO\" Enter",
     "e5 e7 f5 f7 g5 g7 h5 h7 i5"},
    {"FiveDownAfterACaptureOfThreePlayers", "Enter \"3\" \"ANN\" Enter \"BO\" Enter \"CY\" Enter",
     "e5 f5 a1 k10 g5 a3 h5 a22 a5 h6 B22 a7 h7 A10 a9 h8 A12 a11 h9"},
};

class RecordReplay : public ::testing::TestWithParam<WholeGameCase> {};

TEST_P(RecordReplay, AWholeGamesRecordReplaysToTheSameFinalScreen) {
  const WholeGameCase& c = GetParam();
  test::GameSession s;
  {
    s.driver.Keys(c.roster);
    s.driver.Play(c.moves);
    // The run ends in the end-of-game panel, where the program waits for a key.
    ASSERT_EQ(s.Run(), kScriptEndedExitCode);
    ASSERT_TRUE(s.game.FiveInRow);
    ASSERT_TRUE(s.directory.Exists("games.txt"));
    ExpectTheReplayEndsOnTheSameScreen(s, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, RecordReplay, ::testing::ValuesIn(kWholeGames),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A game saved after a capture and replaced by its own load (F4): the loaded game, won,
// has a record from its setup (stones and the captured pair), which replays from a saved
// game written from that setup to the same final screen.
TEST(RecordReplay, AResumedGamesRecordReplaysToTheSameFinalScreen) {
  test::GameSession s;
  s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter");
  s.driver.Play("e5 f5 a1 g5 h5 k10");  // h5 takes f5 g5
  s.driver.Keys("F5 \"y\" F4 \"y\"");
  s.driver.Play("a2 k11 a3 k12 a4 k13 a5");
  ASSERT_EQ(s.Run(), kScriptEndedExitCode);
  ASSERT_TRUE(s.game.FiveInRow);
  const std::string record = s.directory.Read("games.txt");
  ASSERT_EQ(ParseGameLogs(record).games.size(), 2u) << record;
  EXPECT_NE(record.find("[SetupPairs \""), std::string::npos) << record;
  ExpectTheReplayEndsOnTheSameScreen(s, 2);
}

// Seats the computer plays: its moves are replayed as its own choices, whoever moves first.
struct ComputerSeatsCase {
  const char* name;
  const char* roster;
};

const ComputerSeatsCase kComputerSeats[] = {
    {"ComputerAgainstRobot", "Enter \"2\" Tab Enter Tab Tab Enter"},
    {"RobotAgainstComputer", "Enter \"2\" Tab Tab Enter Tab Enter"},
};

class ComputerSeatsReplay : public ::testing::TestWithParam<ComputerSeatsCase> {};

TEST_P(ComputerSeatsReplay, AGameTheComputerPlayedReplaysToTheSameFinalScreen) {
  test::GameSession s;
  s.driver.Keys(GetParam().roster);
  // The seats play to the end by themselves; the run ends in the end-of-game panel.
  ASSERT_EQ(s.Run(), kScriptEndedExitCode);
  ASSERT_TRUE(s.game.FiveInRow || s.game.CaptureWin || s.game.GameOver);
  const std::string record = s.directory.Read("games.txt");
  ASSERT_NE(record.find("Type \"COMPUTER\"]"), std::string::npos);
  ASSERT_NE(record.find("ROBOT"), std::string::npos);
  ExpectTheReplayEndsOnTheSameScreen(s, 1);
  EXPECT_EQ(s.directory.Read("games.txt"), record) << "the replay added to the record";
}

INSTANTIATE_TEST_SUITE_P(Each, ComputerSeatsReplay, ::testing::ValuesIn(kComputerSeats),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Every record the corpus of whole games keeps (persons, computers, resumed games, a full
// board, games left every way) replays as recorded.
TEST(RecordReplay, EveryRecordOfTheCorpusReplays) {
  test::GameDirectory dir;
  int replayed = 0;
  for (const auto& game : fs::directory_iterator(QUILL_SOURCE_DIR "/tests/corpus/expected")) {
    const fs::path record = game.path() / "games.txt";
    if (!fs::exists(record)) continue;
    const size_t games = ParseGameLogs(ReadFile(record)).games.size();
    for (size_t n = 1; n <= games; ++n, ++replayed) {
      const RecordRun run = ReplayRecord("'" + record.string() + "' " + std::to_string(n));
      EXPECT_EQ(run.code, 0) << record << " game " << n << ": " << run.errors;
    }
  }
  EXPECT_GT(replayed, 20);
}

constexpr const char* kGoodRecord =
    "[Game \"Quillenbrascott\"]\n[Players \"2\"]\n[Player 1 Name \"ANN\"]\n"
    "[Player 2 Name \"BO\"]\n[Result \"no winner: left with F7\"]\n\n1. 2:e5 1:e7\n\n";

struct BadRecordCase {
  const char* name;
  const char* file_text;
  const char* arguments;
  int code;
  const char* message;  // a part of what standard error says
};

const BadRecordCase kBadRecords[] = {
    {"PointOffTheBoard",
     "[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"B\"]\n"
     "[Result \"no winner: left with F7\"]\n\n1. 1:z99\n",
     "games.txt 1", 64, "games.txt:6: not a move: 1:z99"},
    {"BinaryRubbish", "\x01\x02\xff[[[\n\"\"\n", "games.txt 1", 64, "games.txt:1:"},
    {"CutInTheTags", "[Players \"2\"]\n[Player 1 Na", "games.txt 1", 64, "games.txt:2:"},
    {"NoSuchGame", kGoodRecord, "games.txt 2", 64, "holds 1 games, not 2"},
    {"GameNumberZero", kGoodRecord, "games.txt 0", 64, "the game number"},
    {"NoFile", nullptr, "missing.txt 1", 64, "cannot read missing.txt"},
    {"ResumedGameMovingOutOfTurn",
     "[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"B\"]\n[Setup \"1:a1\"]\n"
     "[Result \"no winner: left with F7\"]\n\n1. 2:e5 2:e6\n",
     "games.txt 1", 65, "move 2: player 1 is to move"},
    {"SetupPairOfNoPlayer",
     "[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"B\"]\n[Setup \"1:a1\"]\n"
     "[SetupPairs \"1:29\"]\n[Result \"no winner: left with F7\"]\n\n1. 2:e5\n",
     "games.txt 1", 64, "not a captured pair: 1:29"},
    {"ThePointIsTaken",
     "[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"B\"]\n"
     "[Result \"no winner: left with F7\"]\n\n1. 1:e5 2:e5\n",
     "games.txt 1", 65, "move 2: e5 is not empty"},
    {"MovesOutOfTurn",
     "[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"B\"]\n"
     "[Result \"no winner: left with F7\"]\n\n1. 1:e5 1:e6\n",
     "games.txt 1", 65, "move 2: player 2 is to move"},
};

class BadRecords : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(BadRecords, AreRefusedWithAClearMessage) {
  const BadRecordCase& c = GetParam();
  test::GameDirectory dir;
  if (c.file_text) dir.Write("games.txt", c.file_text);
  const RecordRun run = ReplayRecord(c.arguments);
  EXPECT_EQ(run.code, c.code) << run.errors;
  EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Each, BadRecords, ::testing::ValuesIn(kBadRecords),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Hostile record files: each is refused (64), found to disagree with the game (65), or
// has its damaged record skipped with its line while the whole ones still replay (0).
constexpr const char* kTwoTags =
    "[Game \"Quillenbrascott\"]\n[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"B\"]\n";
constexpr const char* kLeft = "[Result \"no winner: left with F7\"]\n\n";

std::string TwoPlayerRecord(const std::string& extra_tags, const std::string& result,
                            const std::string& moves) {
  return kTwoTags + extra_tags + "[Result \"" + result + "\"]\n\n" + moves + "\n\n";
}

// Every point of the board in the setup once, and one of them again.
std::string SetupOfTheWholeBoardAndOneMore() {
  std::string setup = "[Setup \"1:";
  for (int row = 1; row <= 22; ++row)
    for (char column : std::string("abcdefghijklmnopqrstuvwxyzAB"))
      setup += std::string(1, column) + std::to_string(row) + " ";
  return setup + "a1\"]\n";
}

struct HostileRecordCase {
  std::string name;
  std::string file_text;
  std::string arguments;
  int code;
  std::string message;  // a part of what standard error says
};

std::vector<HostileRecordCase> HostileRecordCases() {
  const std::string good = std::string(kGoodRecord);
  const std::string five_by_a = "1. 1:e5 2:e7 2. 1:f5 2:f7 3. 1:g5 2:g7 4. 1:h5 2:h7 5. 1:i5";
  return {
      {"AFileWithoutItsLastNewlineGluedToTheNextRecord", good.substr(0, good.size() - 2) + good,
       "games.txt 1", 0, "games.txt:7: not a move: 1:e7[Game (that record is skipped)"},
      {"OneBadLineLeavesTheRecordsAroundIt", good + TwoPlayerRecord("", "left", "1. 1:e5") + good,
       "games.txt 2", 0, "games.txt:13: not a result: left"},
      {"ARecordTornByAKill", good + good.substr(0, 60), "games.txt 1", 0,
       "games.txt:9: a record cut short at the end of the file"},
      {"TheTornRecordIsNotCounted", good + good.substr(0, 60), "games.txt 2", 64,
       "holds 1 games, not 2"},
      {"AnEmptyName",
       "[Players \"2\"]\n[Player 1 Name \"A\"]\n[Player 2 Name \"\"]\n" + std::string(kLeft) +
           "1. 1:e5\n\n",
       "games.txt 1", 64, "games.txt:3: a name is 1 to 8 letters A to Z: "},
      {"ASetupOfMoreStonesThanPoints",
       TwoPlayerRecord(SetupOfTheWholeBoardAndOneMore(), "no winner: left with F7", "1. 2:e5"),
       "games.txt 1", 64, "games.txt:5: a1 is listed twice in the setup"},
      {"AStoneListedTwiceInTheSetup",
       TwoPlayerRecord("[Setup \"1:a1 2:e5 a1\"]\n", "no winner: left with F7", "1. 1:e6"),
       "games.txt 1", 64, "games.txt:5: a1 is listed twice in the setup"},
      {"ACaptureThatDidNotHappen",
       TwoPlayerRecord("", "no winner: left with F7", "1. 1:a1 2:b1 x c1 d1"), "games.txt 1", 65,
       "move 2: it captured nothing, the record says c1 d1"},
      {"AWinByFiveAfterTwoMoves", TwoPlayerRecord("", "1 A wins by five in a row", "1. 1:e5 2:e7"),
       "games.txt 1", 65,
       "move 2: the game goes on, the record says \"1 A wins by five in a row\""},
      {"TheWrongWinner", TwoPlayerRecord("", "2 B wins by five in a row", five_by_a), "games.txt 1",
       65,
       "move 9: the game ended \"1 A wins by five in a row\", the record says \"2 B wins by five "
       "in a row\""},
      {"AWinThatIsRecordedAsLeft", TwoPlayerRecord("", "no winner: left with F7", five_by_a),
       "games.txt 1", 65, "move 9: the game ended \"1 A wins by five in a row\""},
      {"AFalseFullBoard", TwoPlayerRecord("", "no winner: the board is full", "1. 1:e5 2:e7"),
       "games.txt 1", 65, "move 2: the game goes on, the record says \"no winner: the board is"},
      {"PairsOfAPlayerWhoDoesNotExist",
       TwoPlayerRecord("[Setup \"1:a1\"]\n[SetupPairs \"3:11\"]\n", "no winner: left with F7",
                       "1. 2:e5"),
       "games.txt 1", 64, "captured pairs of player 3, who is no player"},
      {"ARecordWithNoMoves", std::string(kTwoTags) + kLeft + "\n", "games.txt 1", 64,
       "games.txt:1: a game without a move"},
      {"TheZeroDevice", "", "/dev/zero 1", 64, "cannot read /dev/zero: not a regular file"},
      {"AGameNumberWithASpace", good, "games.txt ' 1'", 64, "the game number must be"},
      {"AGameNumberWithASign", good, "games.txt +1", 64, "the game number must be"},
      {"AHugeGameNumber", good, "games.txt 9223372036854775808", 64, "not \"9223372036854775808\""},
      {"ANumberBeyondTheGames", good, "games.txt 999999999", 64, "holds 1 games, not 999999999"},
  };
}

class HostileRecords : public ::testing::TestWithParam<HostileRecordCase> {};

TEST_P(HostileRecords, AreRefusedOrSkippedWithTheirLineAndCode) {
  const HostileRecordCase& c = GetParam();
  test::GameDirectory dir;
  dir.Write("games.txt", c.file_text);
  const RecordRun run = ReplayRecord(c.arguments);
  EXPECT_EQ(run.code, c.code) << run.errors;
  EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  // The replayed game goes nowhere: games.txt is as it was.
  EXPECT_EQ(dir.Read("games.txt"), c.file_text);
}

INSTANTIATE_TEST_SUITE_P(Each, HostileRecords, ::testing::ValuesIn(HostileRecordCases()),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(HostileRecordFiles, AFileOverTheSizeLimitIsRefusedUnread) {
  test::GameDirectory dir;
  dir.Write("games.txt", "");
  fs::resize_file(fs::path(dir.Path()) / "games.txt", 300u << 20);  // sparse: nothing written
  const RecordRun run = ReplayRecord("games.txt 1");
  EXPECT_EQ(run.code, 64);
  EXPECT_NE(run.errors.find("cannot read games.txt: longer than 256 MB"), std::string::npos)
      << run.errors;
}

// Two programs ending games at the same moment, round after round: each keeps its record
// whole (the appends take turns under the lock), and both files hold every game. Four
// rounds here; bench/record_stress.sh runs it a hundred times.
TEST(RecordAppends, TwoProgramsEndingGamesAtOnceLoseNoRecord) {
  test::GameDirectory dir;
  dir.Write("win.txt",
            TwoPlayerRecord("", "1 A wins by five in a row",
                            "1. 1:e5 2:e7 2. 1:f5 2:f7 3. 1:g5 2:g7 4. 1:h5 2:h7 5. 1:i5"));
  const std::string one =
      "'" QUILL_BUILD_DIR "/replay' --record win.txt 1 --keep-record >/dev/null";
  constexpr int kRounds = 4;
  for (int round = 1; round <= kRounds; ++round) {
    ASSERT_EQ(std::system((one + " & " + one + " & wait").c_str()), 0);
    const ParsedGameLogs logs = ParseGameLogs(dir.Read("games.txt"));
    ASSERT_EQ(logs.games.size(), static_cast<size_t>(2 * round)) << "round " << round;
    ASSERT_TRUE(logs.skipped.empty()) << logs.error;
  }
  const std::string sgf = dir.Read("games.sgf");
  size_t trees = 0;
  for (size_t at = sgf.find("(;FF[4]"); at != std::string::npos; at = sgf.find("(;FF[4]", at + 1))
    ++trees;
  EXPECT_EQ(trees, static_cast<size_t>(2 * kRounds));
  EXPECT_EQ(sgf.back(), '\n');
}

// `--list` numbers the whole records with their players and results; a damaged one is
// reported with its line and not counted.
TEST(RecordAppends, TheListShowsTheWholeRecords) {
  test::GameDirectory dir;
  dir.Write("games.txt", std::string(kGoodRecord) + "[Players \"2\"]\n\n" +
                             TwoPlayerRecord("[Setup \"1:a1\"]\n", "2 B wins by the fifth pair",
                                             "1. 2:e5 1:e6"));
  const int status =
      std::system("'" QUILL_BUILD_DIR "/replay' --list games.txt >list.txt 2>list-errors.txt");
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_EQ(ReadFile("list.txt"),
            "1. ANN, BO; 2 moves; no winner: left with F7\n"
            "2. A, B; 2 moves from a saved game; 2 B wins by the fifth pair\n");
  EXPECT_EQ(ReadFile("list-errors.txt"),
            "replay: games.txt:9: a record cut short before the next one (that record is "
            "skipped)\n");
}

}  // namespace
}  // namespace quill
