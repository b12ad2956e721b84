// A new game after a finished one: F2 and Y after the win, then the new-players
// question; the first player is drawn at random again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "tests/support/board_position.h"
#include "tests/support/invariants.h"
#include "tests/support/key_driver.h"

namespace quill {
namespace {

using test::GameSession;

// The first mover captures a pair in row 5 and then wins down column k.
constexpr const char* kCaptureThenFive = "e5 f5 k9 g5 h5 a1 k10 c1 k11 e1 k12 g1 k13";

struct Outcome {
  int winner = 0;
  int next_first = 0;
};

Outcome RestartKeepingPlayers(const std::string& clock) {
  GameSession s("clock " + clock);
  Outcome out;
  s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter").Play(kCaptureThenFive);
  s.driver.Keys("Space F2 \"y\"").Then([&](Game& g) {
    out.winner = g.CurrentPlayer;
    EXPECT_EQ(g.MoveCount, 0);
    EXPECT_EQ(g.Captures[out.winner], 0);
    // the board and the captured stones are cleared under the question
    EXPECT_TRUE(ShowsImage(s.platform, 267, 75, g.images.NewPlayersPanelImage));
    EXPECT_TRUE(ShowsImage(s.platform, 108, 64, g.images.CaptureAreaImage));
    EXPECT_EQ(StoneAt(g, "h5"), 0);
  });
  s.driver.Keys("\"x\" Enter \"n\"").Then([&](Game& g) {
    out.next_first = g.CurrentPlayer;
    EXPECT_EQ(g.PlayerCount, 2);
    EXPECT_EQ(g.PlayerNames[1].view(), "ANN");
    EXPECT_EQ(g.PlayerNames[2].view(), "BO");
    EXPECT_TRUE(ShowsImage(s.platform, 10, 67, g.images.StoneImages[1]) ||
                ShowsImage(s.platform, 10, 67, g.images.StoneBlankImage));
    EXPECT_EQ(g.RestartRequested, 0);
    EXPECT_EQ(g.FiveInRow, 0);
    EXPECT_EQ(g.GameOver, 0);
    EXPECT_TRUE(test::GameInvariantsHold(g));
  });
  EXPECT_EQ(s.Run(), 3);
  return out;
}

TEST(Restart, SamePlayersAndARandomFirstMoverAgain) {
  std::set<bool> follows_winner;
  for (const char* clock : {"10:00:00", "10:00:07", "11:23:45", "12:34:56", "13:00:01", "14:14:14",
                            "15:51:15", "16:06:06"}) {
    const Outcome out = RestartKeepingPlayers(clock);
    ASSERT_NE(out.winner, 0) << clock;
    follows_winner.insert(out.next_first == out.winner % 2 + 1);
  }
  // drawn, not handed on from the winner
  EXPECT_EQ(follows_winner.size(), 2u);
}

TEST(Restart, NewPlayersAreEnteredAgain) {
  GameSession s;
  s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter").Play(kCaptureThenFive);
  // Shift+F6 gives 0 and 89, a capital Y
  s.driver.Keys("Space F2 \"y\" Shift+F6 \"3\" \"X\" Enter \"Y\" Enter \"Z\" Enter")
      .Then([&s](Game& g) {
        EXPECT_EQ(g.PlayerCount, 3);
        EXPECT_EQ(g.PlayerNames[1].view(), "X");
        EXPECT_EQ(g.PlayerNames[3].view(), "Z");
        EXPECT_TRUE(ShowsImage(s.platform, 10, 97, g.images.StoneImages[3]) ||
                    ShowsImage(s.platform, 10, 97, g.images.StoneBlankImage));
      });
  // and the new game is played
  s.driver.Play("c3 d3 e3");
  s.driver.Then([](Game& g) { EXPECT_EQ(g.MoveCount, 3); });
  EXPECT_EQ(s.Run(), 3);
}

// N to the new-game question after the win keeps serving the after-game keys; F7 then
// leaves for the menu.
TEST(Restart, NoToTheNewGameQuestionKeepsTheFinishedGame) {
  GameSession s;
  s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter").Play(kCaptureThenFive);
  s.driver.Keys("Space F2 \"n\" Enter").Then([](Game& g) {
    EXPECT_EQ(g.RestartRequested, 0);
    EXPECT_EQ(g.FiveInRow, 1);
    EXPECT_EQ(StoneAt(g, "k11"), g.CurrentPlayer);
  });
  s.driver.Keys("F7").Then([](Game& g) { EXPECT_EQ(g.MenuChoice, 1); });
  s.driver.Keys("Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// The panels' copies of the dialog area are freed as they close: game after game in one
// pass of the menu leaves the heap where it was.
TEST(Restart, HeapStaysFlatOverManyRestarts) {
  GameSession s;
  s.game.SoundOn = 0;
  std::vector<size_t> heap_at_restart;
  s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter");
  for (int game = 0; game < 40; ++game) {
    s.driver.Play(kCaptureThenFive);
    s.driver.Keys("Space F2 \"y\" \"n\"").Then([&](Game&) {
      heap_at_restart.push_back(s.platform.HeapBytesInUse());
    });
  }
  EXPECT_EQ(s.Run(), 3);
  ASSERT_EQ(heap_at_restart.size(), 40u);
  EXPECT_EQ(heap_at_restart.front(), heap_at_restart.back());
}

// A saved game of two players, ANN and BO, with nothing on the board, player 1 to move
// and sound off.
std::string FreshSavedGame() {
  SavedGameRecord r;
  r.SetWord(SavedGameRecord::kNextPlayerMinusOne, 0);
  r.SetWord(SavedGameRecord::kMoveCount, 0);
  r.SetWord(SavedGameRecord::kFreeCount, kPoints);
  r.SetWord(SavedGameRecord::kPlayerCount, 2);
  const char* names[] = {"ANN", "BO"};
  for (int k = 1; k <= 2; ++k) {
    const std::string name = names[k - 1];
    r.bytes[SavedGameRecord::NameOffset(k)] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); ++i)
      r.bytes[SavedGameRecord::NameOffset(k) + 1 + i] = static_cast<uint8_t>(name[i]);
  }
  int i = 1;
  for (int row = 1; row <= kRows; ++row)
    for (int c = 1; c <= kColumns; ++c, ++i) {
      r.SetWord(SavedGameRecord::EntryOffset(SavedGameRecord::kFreeX, i), ColumnX[c]);
      r.SetWord(SavedGameRecord::EntryOffset(SavedGameRecord::kFreeY, i), RowY[row]);
    }
  r.bytes[SavedGameRecord::kSoundOn] = 0;
  return std::string(r.bytes.begin(), r.bytes.end());
}

// After a game resumed from the menu, the new game follows the 90 Hz tone (even with
// sound off) and starts with the player after the winner: nobody is drawn.
TEST(Restart, AfterAResumedGameTheToneAndTheWinnersSuccessor) {
  GameSession s;
  s.game.SoundOn = 0;
  s.directory.Write("gamesave.001", FreshSavedGame());
  int first_mover = 0, winner = 0;
  uint64_t answered_ms = 0;
  s.driver.Keys("Down Enter").Then([&](Game& g) { first_mover = g.CurrentPlayer; });
  s.driver.Play(kCaptureThenFive);
  s.driver.Keys("Space F2 \"y\"").Then([&](Game& g) { winner = g.CurrentPlayer; });
  s.driver.Keys("\"n\"").Then([&](Game& g) {
    answered_ms = s.host.NowMs();
    EXPECT_EQ(g.CurrentPlayer, winner % 2 + 1) << "the player after the winner moves";
  });
  EXPECT_EQ(s.Run(), 3);
  ASSERT_NE(first_mover, 0);
  EXPECT_EQ(winner, first_mover);
  std::vector<ToneRecord> tones = s.host.Tones();
  const auto on = std::find_if(tones.begin(), tones.end(), [](ToneRecord t) { return t.hz == 90; });
  ASSERT_NE(on, tones.end());
  ASSERT_NE(on + 1, tones.end());
  EXPECT_EQ((on + 1)->hz, 0);
  EXPECT_EQ((on + 1)->ms - on->ms, 500u);
  EXPECT_GE(answered_ms, (on + 1)->ms + 1000) << "a second of silence before the turn";
  for (const ToneRecord& t : tones) EXPECT_TRUE(t.hz == 90 || t.hz == 0) << t.hz;
}

}  // namespace
}  // namespace quill
