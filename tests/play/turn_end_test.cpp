// How a turn says it ended, and the end of a won game after it: the value the game loop
// acts on, the flags set from it, and what has (not yet) happened when it comes back.

#include "play/turn_end.h"

#include <gtest/gtest.h>

#include <string>

#include "play/turn.h"
#include "tests/play/key_world.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"

namespace quill {
namespace {

using test::KeyWorld;

struct TurnEndCase {
  const char* what;
  const char* position;   // player 1 to move, unsaved
  int pairs;              // player 1's captured pairs
  const char* placed_by;  // a turn before: player 2 places here ("" none)
  const char* keys;       // player 1's turn
  const char* place_at;   // then player 1 places here ("" none)
  TurnEnd end;
  int game_over, new_game_started;
};

class HowATurnEnds : public ::testing::TestWithParam<TurnEndCase> {};

// The turn comes back as soon as it knows: a win before its panel, F2 before the board
// is cleared, so that the game loop writes the record of the game that was.
TEST_P(HowATurnEnds, ReturnsItsEndAndTheFlagsFollow) {
  const TurnEndCase& c = GetParam();
  KeyWorld w;
  Place(w.game, c.position);
  w.game.Captures[1] = c.pairs;
  w.game.NothingToSave = 0;
  w.game.TakeBackOn = 1;
  w.game.SoundOn = 0;
  if (*c.placed_by) {
    w.game.CurrentPlayer = 2;
    w.driver.PlaceAt(c.placed_by);
    ASSERT_EQ(PlayTurn(w.game), TurnEnd::kPlaced);
    w.game.CurrentPlayer = 1;
  }
  const int moves_before = w.game.MoveCount;
  w.driver.Keys(c.keys);
  if (*c.place_at) w.driver.PlaceAt(c.place_at);
  const TurnEnd end = PlayTurn(w.game);
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(w.game.LastKey, 0);
  if (c.end == TurnEnd::kNewGameWithF2) {
    EXPECT_EQ(w.game.MoveCount, moves_before) << "the board waits for the record";
  }
  if (IsWin(c.end)) {
    EXPECT_FALSE(
        test::ShowsImage(w.platform, kTallPanelX, kTallPanelY, w.game.images.GameOverPanelImage));
  }
  NoteTurnEnd(w.game, end);
  EXPECT_EQ(w.game.GameOver, c.game_over);
  EXPECT_EQ(w.game.NewGameStarted, c.new_game_started);
  EXPECT_EQ(w.game.RestartRequested, 0);
}

const TurnEndCase kTurnEnds[] = {
    {"placed", "1:e5 2:f6", 0, "", "Enter Enter", "", TurnEnd::kPlaced, 0, 0},
    // Player 1 takes back player 2's stone: player 2 is to place again.
    {"taken back", "1:e5", 0, "k10", "\"S\"", "", TurnEnd::kTakenBack, 0, 0},
    {"won by five", "1:a5 b5 c5 d5 2:a7 b7 c7 d7", 0, "", "", "e5", TurnEnd::kWonByFive, 0, 0},
    {"won by the fifth pair", "1:a1 2:b1 c1 m9", 4, "", "", "d1", TurnEnd::kWonByFifthPair, 0, 0},
    {"left with F7", "1:e5 2:f6", 0, "", "F7 \"y\"", "", TurnEnd::kLeftWithF7, 1, 0},
    {"F2 for a new game", "1:e5 2:f6", 0, "", "F2 \"y\" \"n\"", "", TurnEnd::kNewGameWithF2, 0, 1},
    {"F4 loading the saved game", "1:e5 2:f6", 0, "", "F5 \"y\" F4 \"y\"", "",
     TurnEnd::kLoadedWithF4, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(TurnEnds, HowATurnEnds, ::testing::ValuesIn(kTurnEnds),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

struct AfterWinCase {
  const char* what;
  bool saved_game;   // a saved game for F4 to load
  const char* keys;  // after the panel's key
  TurnEnd end;
  int game_over, restart_requested, new_game_started;
};

class HowTheEndOfGameEnds : public ::testing::TestWithParam<AfterWinCase> {};

TEST_P(HowTheEndOfGameEnds, ReturnsTheAfterGamesEnd) {
  const AfterWinCase& c = GetParam();
  KeyWorld w;
  w.game.SoundOn = 0;
  if (c.saved_game) {
    Place(w.game, "1:e9 2:f9");
    w.game.NothingToSave = 0;
    w.driver.Keys("F5 \"y\" F7");
    ASSERT_EQ(PlayTurn(w.game), TurnEnd::kLeftWithF7);
  }
  Place(w.game, "1:a5 b5 c5 d5 2:a7 b7 c7 d7");
  w.driver.PlaceAt("e5");
  ASSERT_EQ(PlayTurn(w.game), TurnEnd::kWonByFive);
  w.driver.Keys("Space").Keys(c.keys);
  const TurnEnd end = PlayEndOfGame(w.game);
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(w.game.LastKey, 0);
  NoteTurnEnd(w.game, end);
  EXPECT_EQ(w.game.GameOver, c.game_over);
  EXPECT_EQ(w.game.RestartRequested, c.restart_requested);
  EXPECT_EQ(w.game.NewGameStarted, c.new_game_started);
}

const AfterWinCase kAfterWins[] = {
    {"F7 leaves", false, "F1 Esc F7", TurnEnd::kLeftAfterWin, 1, 0, 0},
    {"F2 and Y ask for another", false, "F2 \"n\" F2 \"y\"", TurnEnd::kRestartAfterWin, 1, 1, 0},
    {"F4 and Y load the saved game", true, "F4 \"y\"", TurnEnd::kLoadedWithF4, 0, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(TurnEnds, HowTheEndOfGameEnds, ::testing::ValuesIn(kAfterWins),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

}  // namespace
}  // namespace quill
