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

#include "platform/png_file.h"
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
    const std::string record = s.directory.Read("games.txt");
    const fs::path in_process_shot = fs::path(s.directory.Path()) / "in-process.png";
    ASSERT_TRUE(
        WritePagePng(in_process_shot.string(), s.host.LastShownPage().plane(0), s.host.Palette()));
    const RecordRun run = ReplayRecord("games.txt 1 --shot replayed.png");
    EXPECT_EQ(run.code, 0) << run.errors << record;
    EXPECT_EQ(run.errors, "");
    const std::string replayed = ReadFile("replayed.png");
    ASSERT_FALSE(replayed.empty());
    EXPECT_TRUE(replayed == ReadFile(in_process_shot)) << "the final screens differ";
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
  const fs::path in_process_shot = fs::path(s.directory.Path()) / "in-process.png";
  ASSERT_TRUE(
      WritePagePng(in_process_shot.string(), s.host.LastShownPage().plane(0), s.host.Palette()));
  const RecordRun run = ReplayRecord("games.txt 2 --shot replayed.png");
  EXPECT_EQ(run.code, 0) << run.errors << record;
  const std::string replayed = ReadFile("replayed.png");
  ASSERT_FALSE(replayed.empty());
  EXPECT_TRUE(replayed == ReadFile(in_process_shot)) << "the final screens differ";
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

}  // namespace
}  // namespace quill
