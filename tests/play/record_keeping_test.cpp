// Keeping the record of the game under way as turns are played: a resumed game's stones
// become its setup, and the record is written once however often the game is said to end.
#include "play/record_keeping.h"

#include <gtest/gtest.h>

#include "tests/play/key_world.h"
#include "tests/support/rules/board_position.h"

namespace quill {
namespace {

TEST(RecordKeeping, AResumedGameStartsWithItsStonesAsTheSetup) {
  test::KeyWorld w;
  w.game.PlayerNames[1] = PlayerName{3, {'A', 'N', 'N'}};
  w.game.PlayerNames[2] = PlayerName{2, {'B', 'O'}};
  Place(w.game, "1:e5 f5 2:h5");
  BeginResumedGameLog(w.game);
  w.driver.PlaceAt("k10");
  w.PlayTurns(1);  // player 2
  FinishGameLog(w.game, GameEnd::kLeftWithF7);
  FinishGameLog(w.game, GameEnd::kWindowClosed);  // the same game ends only once
  const std::string text = w.directory.Read("games.txt");
  EXPECT_NE(text.find("[Setup \"1:e5 f5 2:h5\"]\n[Result \"no winner: left with F7\"]\n\n"
                      "1. 2:k10\n\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("window"), std::string::npos) << text;
  EXPECT_NE(w.directory.Read("games.sgf").find("AB[ee][fe]AW[he]PL[W]"), std::string::npos);
}

}  // namespace
}  // namespace quill
