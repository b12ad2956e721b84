// The function keys in whole games through the menu loop: a new game with new players
// from within a turn, and leaving.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;

constexpr const char* kFourPlayers =
    "Enter \"4\" \"ANN\" Enter \"BO\" Enter \"CY\" Enter \"DI\" Enter";
constexpr const char* kQuit = "Up Enter";

// F2, Y, N to the save, Y to new players, two of them: the first mover was drawn from
// the four players before, so a draw past the new roster makes player 1 the first.
// F7 then leaves the empty new game at once.
TEST(FunctionKeysInGame, NewGameWithFewerNewPlayers) {
  bool drew_past_the_roster = false;
  for (const char* clock :
       {"10:00:00", "10:00:01", "10:00:02", "10:00:03", "11:11:11", "12:34:56", "23:59:58"}) {
    SCOPED_TRACE(clock);
    GameSession s(std::string("clock ") + clock);
    s.driver.Keys(kFourPlayers).Play("e5 f6");
    int drawn = -1;
    s.driver.Keys("F2 \"y\" \"n\" \"y\" \"2\" \"EVE\" Enter \"FAY\"").Then([&](Game& g) {
      drawn = g.CurrentPlayer;
      EXPECT_EQ(g.MoveCount, 0);
    });
    s.driver.Keys("Enter").Then([&](Game& g) {
      EXPECT_GE(drawn, 0);
      EXPECT_LT(drawn, 4);
      EXPECT_EQ(g.PlayerCount, 2);
      EXPECT_EQ(g.CurrentPlayer, drawn + 1 > 2 ? 1 : drawn + 1);
      EXPECT_EQ(g.PlayerNames[1].view(), "EVE");
      EXPECT_EQ(g.PlayerNames[2].view(), "FAY");
      EXPECT_EQ(g.MoveCount, 0);
      EXPECT_EQ(g.FreeCount, 616);
    });
    s.driver.Keys("F7").Then([](Game& g) { EXPECT_EQ(g.MenuChoice, 1); });
    s.driver.Keys(kQuit);
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.placements, 2);
    if (drawn >= 2) drew_past_the_roster = true;
  }
  EXPECT_TRUE(drew_past_the_roster) << "no clock drew a first mover past the new roster";
}

// Leaving with unsaved moves asks; N plays on, Y goes back to the menu.
TEST(FunctionKeysInGame, LeavingWithUnsavedMovesAsks) {
  GameSession s;
  s.driver.Keys(kFourPlayers).Play("e5");
  s.driver.Keys("F7 \"n\"").Play("f6");
  s.driver.Keys("\"a\" \"y\"").Then([](Game& g) {
    EXPECT_EQ(g.MenuChoice, 1);
    EXPECT_EQ(g.MoveCount, 2);
  });
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.placements, 2);
}

// F4 during a two-player game loads a saved three-player game: the roster is drawn again
// for three, with their names, and the board shows the saved stones only.
TEST(FunctionKeysInGame, LoadingAGameOfAnotherPlayerCountRedrawsTheRoster) {
  GameSession s;
  s.driver.Keys("Enter \"3\" \"ANN\" Enter \"BO\" Enter \"CY\" Enter").Play("e5 f6 g7");
  // saved, so F7 leaves at once
  s.driver.Keys("F5 \"y\" F7").Then([](Game& g) { EXPECT_EQ(g.MenuChoice, 1); });
  s.driver.Keys("Enter \"2\" \"EVE\" Enter \"FAY\" Enter").Play("a1");
  s.driver.Keys("F4 \"y\"").Then([&](Game& g) {
    EXPECT_EQ(g.PlayerCount, 3);
    EXPECT_EQ(g.PlayerNames[1].view(), "ANN");
    EXPECT_EQ(g.PlayerNames[3].view(), "CY");
    // every roster place shows its player's stone but the blinking one of the player to move
    for (int k = 1; k <= 3; ++k) {
      if (k == g.CurrentPlayer) continue;
      EXPECT_TRUE(ShowsImage(s.platform, kRosterStoneX, RosterStoneY(k), g.images.StoneImages[k]))
          << "roster place " << k;
    }
    EXPECT_EQ(g.MoveCount, 3);
    EXPECT_EQ(StoneAt(g, "a1"), 0);
    EXPECT_NE(StoneAt(g, "e5"), 0);
    EXPECT_NE(StoneAt(g, "g7"), 0);
  });
  s.driver.Keys("F7");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
}

// F2 with unsaved moves, Y to the save, and the save fails: the players are told and the
// game in progress goes on, nothing lost.
TEST(FunctionKeysInGame, ANewGameWaitsWhenTheSaveAskedForFails) {
  GameSession s;
  s.driver.Keys(kFourPlayers).Play("e5 f6");
  s.driver.Do([&](test::KeyDriver& d, Game&) {
    s.platform.TestSeamInjectFileFault(FileFault::kWriteFails);
    d.InsertKeysNext(test::KeysOf("F2 \"y\" \"y\""));
  });
  s.driver.Then([&](Game& g) {
    EXPECT_TRUE(ShowsImage(s.platform, DialogX, DialogY, g.images.SaveFailedPanelImage));
  });
  s.driver.Keys("Space").Then([&](Game& g) {
    EXPECT_EQ(g.MoveCount, 2);
    EXPECT_EQ(g.NewGameStarted, 0);
    EXPECT_EQ(g.NothingToSave, 0);
    EXPECT_FALSE(s.directory.Exists("gamesave.001"));
  });
  s.driver.Play("g7");
  s.driver.Keys("F7 \"y\"");
  s.driver.Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.placements, 3);
}

}  // namespace
}  // namespace quill
