// The function keys in whole games through the menu loop: a new game with new players
// from within a turn, and leaving.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace quill
