// The computer's turn through the turn's own key handling: its blink, its walk, its
// placement, and the keys a person may press meanwhile.
#include "play/computer_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "savegame/load_game.h"
#include "tests/play/key_world.h"
#include "tests/support/rules/board_position.h"

namespace quill::test {
namespace {

void Name(Game& g, int k, std::string_view name) {
  PlayerName& n = g.PlayerNames[k];
  n = PlayerName{};
  for (const char c : name) n.letters[n.length++] = c;
}

// Player 2 has four across with one open end; the computer (player 1) must take i5.
struct ComputerBlocks : ::testing::Test {
  ComputerBlocks() {
    Name(w.game, 1, kStrongComputerName);
    Name(w.game, 2, "ANN");
    Place(w.game, "1:d5 q14 2:e5 f5 g5 h5");
    w.game.SoundOn = 0;
  }
  KeyWorld w;
};

TEST_F(ComputerBlocks, BlinksHalfASecondThenWalksOneKeyPerBlinkAndPlacesTheBlock) {
  const uint64_t start_ms = w.platform.GameClockMs();
  w.game.CurrentPlayer = 1;
  w.Play();
  EXPECT_EQ(StoneAt(w.game, "i5"), 1);
  EXPECT_EQ(w.game.MoveCount, 7);
  EXPECT_EQ(w.game.LastKey, 0);
  // Two roster blinks (275 ms each), then a cursor blink (75 ms) per key and one for Enter.
  const uint64_t cursor_ms = w.platform.GameClockMs() - start_ms - 2 * 275;
  EXPECT_EQ(cursor_ms % 75, 0u);
  EXPECT_GE(cursor_ms, 75u);
}

// The cursor as the window shows it: from its random start it walks the shortest way,
// one cursor step at a time, to i5 and stays there.
TEST_F(ComputerBlocks, ItsCursorWalksTheShortestWayToThePointItPlaces) {
  std::vector<Point> seen;
  w.host.on_present = [&](const WatchingHost& h) {
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        const Point at{ColumnX[c], RowY[r]};
        const std::string name = PointName(at);
        if (name == "d5" || name == "q14") continue;
        if (h.ShownPixel(at.x + kProbeDx, at.y + kProbeDy) != PlayerColour[1]) continue;
        if (seen.empty() || !(seen.back() == at)) seen.push_back(at);
      }
    }
  };
  w.game.CurrentPlayer = 1;
  w.Play();
  w.host.on_present = nullptr;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(PointName(seen.back()), "i5");
  // the steps as the board stood before the stone
  KeyWorld before;
  Place(before.game, "1:d5 q14 2:e5 f5 g5 h5");
  const Point start = seen.front();
  EXPECT_EQ(seen.size() - 1, CursorPath(before.game, start, ParsePoint("i5")).size());
  for (size_t i = 1; i < seen.size(); ++i) {
    bool one_step = false;
    for (const uint8_t key :
         {kKeyHome, kKeyUp, kKeyPgUp, kKeyLeft, kKeyRight, kKeyEnd, kKeyDown, kKeyPgDn})
      one_step = one_step || CursorDestination(before.game, seen[i - 1], key) == seen[i];
    EXPECT_TRUE(one_step) << PointName(seen[i - 1]) << " to " << PointName(seen[i]);
  }
}

TEST(CursorWalks, ReachEveryFreePointByTheShortestWayAndStopWhereTheCursorWould) {
  KeyWorld w;
  Place(w.game, "1:a1 c1 d1 2:b2 b3 b4 a22 B1");
  const BoardModel b = BoardModel::FromRecord(w.game);
  const Point from = ParsePoint("b1");
  const CursorWalks walks = FindCursorWalks(b, from);
  for (const char* target : {"e1", "B22", "a2", "k11", "b5"}) {
    const Point to = ParsePoint(target);
    const auto keys = walks.KeysTo(BoardModel::CellOfPoint(to));
    EXPECT_EQ(keys.size(), CursorPath(w.game, from, to).size()) << target;
    Point at = from;
    for (const uint8_t key : keys) at = CursorDestination(w.game, at, key);
    EXPECT_EQ(PointName(at), target);
  }
}

TEST_F(ComputerBlocks, FunctionKeyDuringItsBlinkIsServedAndTheTurnGoesOn) {
  w.game.CurrentPlayer = 1;
  w.platform.Keys().Push(Extended(kKeyF6));  // the key card, closed by any key
  w.driver.Keys("Space");
  w.Play();
  EXPECT_EQ(StoneAt(w.game, "i5"), 1);
}

// F5 during the computer's blink saves the game before its move; loaded again, the seat
// is still the computer's and it plays its turn with no key.
TEST_F(ComputerBlocks, F5DuringItsBlinkSavesAndTheResumedGameKeepsTheComputerSeat) {
  w.game.CurrentPlayer = 1;
  w.game.NothingToSave = 0;
  w.platform.Keys().Push(Extended(kKeyF5));
  w.driver.Keys("\"y\"");
  w.Play();
  EXPECT_EQ(StoneAt(w.game, "i5"), 1);
  ASSERT_TRUE(w.directory.Exists("gamesave.001"));

  KeyWorld resumed;
  resumed.directory.Write("gamesave.001", w.directory.Read("gamesave.001"));
  ASSERT_TRUE(LoadGame(resumed.game));
  EXPECT_EQ(resumed.game.PlayerNames[1].view(), kStrongComputerName);
  EXPECT_EQ(resumed.game.MoveCount, 6);
  resumed.PlayTurns(1);  // no key: the computer moves by itself
  EXPECT_EQ(StoneAt(resumed.game, "i5"), 1);
}

// A function key typed while its cursor walks is not served then: the computer places its
// stone and the key waits in the buffer for the next turn's blink; a letter typed with it
// is dropped.
TEST_F(ComputerBlocks, AFunctionKeyTypedDuringItsWalkWaitsForTheNextTurn) {
  w.game.CurrentPlayer = 1;
  const uint64_t walking_ms = w.platform.GameClockMs() + 2 * 275 + 40;  // past the blink
  w.host.AddKey(Extended(kKeyF6), walking_ms);
  w.host.AddKey(KeysOf("\"x\"")[0], walking_ms + 1);
  w.Play();
  EXPECT_EQ(StoneAt(w.game, "i5"), 1);
  ASSERT_TRUE(w.platform.Keys().HasCode());
  EXPECT_EQ(w.platform.Keys().PopCode(), 0);
  EXPECT_EQ(w.platform.Keys().PopCode(), kKeyF6);
  EXPECT_FALSE(w.platform.Keys().HasCode());
}

TEST_F(ComputerBlocks, KeysOtherThanFunctionKeysAndSAreDropped) {
  w.game.CurrentPlayer = 1;
  for (const char* k : {"Left", "Enter", "Up"}) w.platform.Keys().Push(KeysOf(k)[0]);
  w.Play();
  EXPECT_EQ(StoneAt(w.game, "i5"), 1);
  EXPECT_FALSE(w.platform.Keys().HasCode());
}

struct TakeBackWithComputer : ::testing::Test {
  TakeBackWithComputer() {
    Name(w.game, 1, "ANN");
    Name(w.game, 2, kStrongComputerName);
    w.game.TakeBackOn = 1;
    w.game.SoundOn = 0;
    Place(w.game, "1:k10 2:m12");
  }
  KeyWorld w;
};

TEST_F(TakeBackWithComputer, SDuringItsBlinkTakesBackThePersonsStone) {
  w.game.CurrentPlayer = 1;
  w.driver.PlaceAt("a1");
  w.Play();
  ASSERT_EQ(StoneAt(w.game, "a1"), 1);
  w.game.CurrentPlayer = 2;
  w.platform.Keys().Push(KeyStroke{'s', 0});
  w.driver.Keys("Right Enter");  // ANN places again, on b1
  w.Play();
  EXPECT_EQ(StoneAt(w.game, "a1"), 0);
  EXPECT_EQ(StoneAt(w.game, "b1"), 1);
  EXPECT_EQ(w.game.CurrentPlayer, 1);
}

TEST_F(TakeBackWithComputer, ItBlinksTwoSecondsAfterAPersonsStone) {
  w.game.CurrentPlayer = 1;
  w.driver.PlaceAt("a1");
  w.Play();
  w.game.CurrentPlayer = 2;
  const int moves = w.game.MoveCount;
  const uint64_t start_ms = w.platform.GameClockMs();
  w.Play();
  EXPECT_EQ(w.game.MoveCount, moves + 1);
  EXPECT_GE(w.platform.GameClockMs() - start_ms, 7u * 275);
}

TEST_F(TakeBackWithComputer, SAfterItsMoveTakesItBackAndItPlaysAgainWithoutABlink) {
  w.game.CurrentPlayer = 2;
  w.Play();
  const int moves = w.game.MoveCount;
  w.game.CurrentPlayer = 1;
  w.driver.Keys("\"S\"");
  const uint64_t start_ms = w.platform.GameClockMs();
  w.Play();
  EXPECT_EQ(w.game.MoveCount, moves);
  EXPECT_EQ(w.game.CurrentPlayer, 2);
  // ANN's blink until S (one blink), then straight to the computer's cursor.
  EXPECT_LT(w.platform.GameClockMs() - start_ms, 2u * 275 + 20 * 75);
}

}  // namespace
}  // namespace quill::test
