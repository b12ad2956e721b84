// A new game after a finished one: F2 and Y after the win, then the new-players
// question; the first player is drawn at random again.
#include <gtest/gtest.h>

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
  test::CheckInvariantsAfterEveryPlacement(s.game);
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
  s.driver.Keys("Space F2 \"y\" \"Y\" \"3\" \"X\" Enter \"Y\" Enter \"Z\" Enter")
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

}  // namespace
}  // namespace quill
