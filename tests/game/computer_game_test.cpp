// Whole games with computer seats, through the menu loop.
#include <gtest/gtest.h>

#include "tests/support/shell/game_session.h"

namespace quill::test {
namespace {

// Eight ROBOTs, seated with Tab Tab, play a game to its end by themselves.
TEST(ComputerGame, EightRobotsPlayADemoToTheEnd) {
  GameSession s;
  s.driver.Keys("Enter \"8\"");
  for (int k = 0; k < 8; ++k) s.driver.Keys("Tab Tab Enter");
  bool ended = false;
  s.driver.Then([&ended](Game& g) {
    ended = g.FiveInRow || g.CaptureWin;
    EXPECT_EQ(g.PlayerNames[8].view(), "ROBOT");
  });
  s.driver.Keys("Space F7 Up Enter");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(ended) << "the demo should end with a win";
  EXPECT_GT(s.placements, 8);
}

// Tab fills COMPUTER, then ROBOT, then clears; typed by hand the name seats it too.
TEST(ComputerGame, TabCyclesTheComputerNamesInTheNamePanel) {
  GameSession s;
  s.driver.Keys("Enter \"2\" \"AB\" Tab Enter Tab Tab Tab \"ROBOT\" Enter");
  s.driver.Then([](Game& g) {
    EXPECT_EQ(g.PlayerNames[1].view(), "COMPUTER");
    EXPECT_EQ(g.PlayerNames[2].view(), "ROBOT");
    EXPECT_EQ(g.PlayerCount, 2);
  });
  s.driver.Keys("Space F7 Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

}  // namespace
}  // namespace quill::test
