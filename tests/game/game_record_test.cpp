// The record of every game through the menu loop: real keys for the menu, the roster and
// every placement, then games.txt and games.sgf as the game left them, for each way a
// whole game can end.
#include <gtest/gtest.h>

#include <string>

#include "rules/point_names.h"
#include "savegame/game_log.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;

constexpr const char* kTwoPlayers = "Enter \"2\" \"ANN\" Enter \"BO\" Enter";
constexpr const char* kQuit = "Up Enter";

struct RecordSession : GameSession {
  RecordSession() { driver.Keys(kTwoPlayers); }
  // Remembers who moves first once the first turn has begun.
  void NoteFirstMover() {
    driver.Then([this](Game& g) { first = g.CurrentPlayer; });
  }
  // "F:e5 O:e7" with F the first mover and O the other.
  std::string Moves(std::string text) const {
    for (char& c : text) {
      if (c == 'F') c = static_cast<char>('0' + first);
      if (c == 'O') c = static_cast<char>('0' + 3 - first);
    }
    return text;
  }
  ParsedGameLogs Records() const {
    if (!directory.Exists("games.txt")) return {};
    return ParseGameLogs(directory.Read("games.txt"));
  }
  int first = 0;
};

TEST(GameRecord, AGameWonByFiveIsRecordedAtTheWinInBothFiles) {
  RecordSession s;
  s.NoteFirstMover();
  s.driver.Play("e5 e7 f5 f7 g5 g7 h5 h7 i5");
  s.driver.Keys("Space F7");  // the panel, then leave the finished game: no second record
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  const std::string text = s.directory.Read("games.txt");
  const std::string winner = s.first == 1 ? "1 ANN" : "2 BO";
  EXPECT_NE(text.find("[Result \"" + winner + " wins by five in a row\"]"), std::string::npos)
      << text;
  EXPECT_NE(
      text.find(s.Moves("\n1. F:e5 O:e7\n2. F:f5 O:f7\n3. F:g5 O:g7\n4. F:h5 O:h7\n5. F:i5\n")),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("[Player 2 Name \"BO\"]\n[Player 2 Type \"person\"]"), std::string::npos);
  EXPECT_NE(text.find("[Date \"2026.12.22\"]"), std::string::npos);
  EXPECT_EQ(s.Records().games.size(), 1u);
  const std::string sgf = s.directory.Read("games.sgf");
  EXPECT_NE(sgf.find(s.first == 1 ? "RE[B+]" : "RE[W+]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find(std::string(";") + (s.first == 1 ? "B" : "W") + "[ie]\n)"), std::string::npos)
      << sgf;
}

TEST(GameRecord, ACapturingMoveIsFollowedByTheCapturedPoints) {
  RecordSession s;
  s.NoteFirstMover();
  s.driver.Play("e5 f5 k10 g5 h5 m12");
  s.driver.Keys("F7 \"Y\"");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  const std::string text = s.directory.Read("games.txt");
  EXPECT_NE(text.find(s.Moves("\n1. F:e5 O:f5\n2. F:k10 O:g5\n3. F:h5 x g5 f5 O:m12\n")),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[Result \"no winner: left with F7\"]"), std::string::npos) << text;
  const std::string sgf = s.directory.Read("games.sgf");
  EXPECT_NE(sgf.find("[he];AE[ge][fe]\n"), std::string::npos) << sgf;
}

TEST(GameRecord, ATakenBackMoveIsLeftOut) {
  RecordSession s;
  s.driver.Then([](Game& g) { g.TakeBackOn = 1; });
  s.NoteFirstMover();
  s.driver.PlaceAt("e5");
  // The next player takes it back; the first mover's cursor starts on e5 again.
  s.driver.Keys("\"S\"").Do([](test::KeyDriver& d, Game& g) {
    std::vector<KeyStroke> keys =
        test::CursorPath(g, Point{g.CursorX, g.CursorY}, *ParsePointName("f6"));
    keys.push_back(KeyStroke{13, 0});
    d.InsertKeysNext(keys);
  });
  s.driver.Play("e7");
  s.driver.Keys("F7 \"Y\"");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  const std::string text = s.directory.Read("games.txt");
  EXPECT_NE(text.find(s.Moves("\n1. F:f6 O:e7\n\n")), std::string::npos) << text;
  EXPECT_EQ(text.find("e5"), std::string::npos) << text;
}

TEST(GameRecord, F2InATurnRecordsTheGameLeftAndTheNewGameStartsItsOwn) {
  RecordSession s;
  s.NoteFirstMover();
  s.driver.Play("e5 e7");
  s.driver.Keys("F2 \"Y\" \"N\" \"N\"");  // a new game, no save, the same players
  s.driver.Play("a1");
  s.driver.Keys("F7 \"Y\"");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  const ParsedGameLogs records = s.Records();
  ASSERT_EQ(records.error, "");
  ASSERT_EQ(records.games.size(), 2u);
  EXPECT_EQ(records.games[0].end, GameEnd::kLeftForNewGame);
  EXPECT_EQ(records.games[0].moves.size(), 2u);
  EXPECT_EQ(records.games[1].end, GameEnd::kLeftWithF7);
  ASSERT_EQ(records.games[1].moves.size(), 1u);
  EXPECT_EQ(PointName(records.games[1].moves[0].point), "a1");
}

TEST(GameRecord, AGameLeftWithoutAMoveIsNotRecorded) {
  RecordSession s;
  s.driver.Keys("F7");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_FALSE(s.directory.Exists("games.txt"));
  EXPECT_FALSE(s.directory.Exists("games.sgf"));
}

TEST(GameRecord, TheWindowClosingInAGameRecordsItAsLeft) {
  RecordSession s;
  s.NoteFirstMover();
  s.driver.Play("e5 e7 f5");
  // The host's quit, as the sdl host throws it where the program waits for a key.
  s.driver.Do([](test::KeyDriver&, Game&) { throw ProgramExit{0}; });
  EXPECT_EQ(s.Run(), 0);
  const ParsedGameLogs records = s.Records();
  ASSERT_EQ(records.games.size(), 1u);
  EXPECT_EQ(records.games[0].end, GameEnd::kWindowClosed);
  EXPECT_EQ(records.games[0].moves.size(), 3u);
}

TEST(GameRecord, ARunEndingOtherwiseWritesNoRecord) {
  // The script running out (code 3) is no window closing: nothing is recorded.
  RecordSession s;
  s.driver.Play("e5 e7");
  EXPECT_EQ(s.Run(), kScriptEndedExitCode);
  EXPECT_FALSE(s.directory.Exists("games.txt"));
}

// A game replaced by F4's load is recorded as left; the loaded game, won, is recorded from
// a Setup of the stones it was loaded with.
TEST(GameRecord, ALoadedGameIsRecordedFromItsSetupAndTheOneItReplacedAsLeft) {
  RecordSession s;
  s.NoteFirstMover();
  s.driver.Play("e5 e7 f5 f7 g5 g7");
  s.driver.Keys("F5 \"y\"").Play("h5 h7");
  s.driver.Keys("F4 \"y\"").Then([](Game& g) { EXPECT_EQ(g.MoveCount, 6); });
  s.driver.Play("h5 h7 i5");
  s.driver.Keys("Space F7");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  const std::string text = s.directory.Read("games.txt");
  const ParsedGameLogs records = s.Records();
  ASSERT_EQ(records.games.size(), 2u) << text;
  const size_t left = text.find("[Result \"no winner: left with F4 for a saved game\"]");
  const size_t setup = text.find(s.Moves("[Setup \"F:e5 O:e7 F:f5 O:f7 F:g5 O:g7\"]"));
  const size_t won = text.find(" wins by five in a row\"]");
  EXPECT_NE(left, std::string::npos) << text;
  EXPECT_NE(setup, std::string::npos) << text;
  EXPECT_NE(won, std::string::npos) << text;
  EXPECT_LT(left, setup) << "the game replaced comes first";
  EXPECT_NE(text.find(s.Moves("\n1. F:h5 O:h7\n2. F:i5\n"), setup), std::string::npos) << text;
}

}  // namespace
}  // namespace quill
