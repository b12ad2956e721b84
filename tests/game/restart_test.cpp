// A new game after a finished one: F2 and Y after the win, then the new-players
// question; the first player is drawn at random again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "shell/main_menu.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;

// The first mover captures a pair in row 5 and then wins down column k.
constexpr const char* kQuitFromMenu = "Up Enter";
constexpr const char* kCaptureThenFive = "e5 f5 k9 g5 h5 a1 k10 c1 k11 e1 k12 g1 k13";

// The roster places, 15 apart from y 67, as the program looks for a key in the
// first-mover's blink: every player's stone, but the mover's in its blank phase.
void ExpectRosterWithTheMoverBlinking(GameSession& s, const Game& g) {
  constexpr int kRosterY[] = {0, 67, 82, 97, 112, 127, 142, 157, 172};
  for (int k = 1; k <= g.PlayerCount; ++k) {
    const Image& shown = k == g.CurrentPlayer ? g.images.StoneBlankImage : g.images.StoneImages[k];
    EXPECT_TRUE(ShowsImage(s.platform, 10, kRosterY[k], shown))
        << "player " << k << ", mover " << g.CurrentPlayer;
  }
}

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
    ExpectRosterWithTheMoverBlinking(s, g);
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
        ExpectRosterWithTheMoverBlinking(s, g);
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

// A new game after a finished resumed one follows the 90 Hz tone (even with sound off)
// and starts with the player after the winner: nobody is drawn.
TEST(Restart, AfterAResumedGameTheToneAndTheWinnersSuccessor) {
  for (int winner : {1, 2}) {
    GameSession s;
    World& g = s.game;
    g.SoundOn = 0;
    g.CurrentPlayer = winner;
    g.RestartRequested = 1;  // as F2 and Y after the win leave it
    uint64_t turn_began_ms = 0;
    s.driver.Keys("\"n\"").Then([&](Game& game) {
      turn_began_ms = s.host.NowMs();
      EXPECT_EQ(game.CurrentPlayer, winner % 2 + 1) << "the player after the winner moves";
      EXPECT_EQ(game.RestartRequested, 0);
      EXPECT_EQ(game.MoveCount, 0);
    });
    try {
      ResumeSession(g);
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, kScriptEndedExitCode);
    }
    std::vector<ToneRecord> tones = s.host.Tones();
    ASSERT_EQ(tones.size(), 2u) << "only the restart tone with sound off";
    EXPECT_EQ(tones[0].hz, 90);
    EXPECT_EQ(tones[1].hz, 0);
    EXPECT_EQ(tones[1].ms - tones[0].ms, 500u);
    EXPECT_GE(turn_began_ms, tones[1].ms + 1000) << "a second of silence before the turn";
  }
}

// A saved game that cannot be read (here an empty file, which still exists) is found out
// before the game screen is shown: the menu stays with its notice, and the lists of the
// last game are left alone.
TEST(Restart, UnreadableSavedGameGoesBackToTheMenu) {
  GameSession s;
  s.directory.Write("gamesave.001", "");
  s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter").Play(kCaptureThenFive);
  s.driver.Keys("Space F7 Down Enter").Then([&s](Game& g) {
    EXPECT_TRUE(ShowsImage(s.platform, kMenuNoticeX, kMenuNoticeY, g.images.NoSavedGamePanelImage));
    const auto& tones = s.host.Tones();
    EXPECT_EQ(tones[tones.size() - 2].hz, 40);
  });
  s.driver.Keys("Enter").Then([&s](Game& g) {
    EXPECT_EQ(g.MenuChoice, 1);
    EXPECT_EQ(s.placements, 13) << "no turn after the finished game";
  });
  s.driver.Keys(kQuitFromMenu);
  EXPECT_EQ(s.Run(), 0);
}

}  // namespace
}  // namespace quill
