// Taking back the last placement with S: when it is refused (a buzz, nothing changed),
// and what it undoes when it is allowed.
#include <gtest/gtest.h>

#include <vector>

#include "rules/board.h"
#include "tests/play/key_world.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"

namespace quill {
namespace {

using test::KeyDriver;
using test::KeyWorld;

bool RefusalBuzzed(const KeyWorld& w) {
  const auto& tones = w.host.Tones();
  for (size_t i = 0; i + 1 < tones.size(); ++i)
    if (tones[i].hz == 40 && tones[i + 1].hz == 0 && tones[i + 1].ms - tones[i].ms == 300)
      return true;
  return false;
}

std::vector<Point> FreeList(const Game& g) {
  return {g.FreePoints.begin(), g.FreePoints.begin() + g.FreeCount};
}

// The world after player `placer` put a stone on `point` with take-back on, and the
// next player to move.
struct AfterPlacement {
  explicit AfterPlacement(int players = 2, int placer = 1) : w(players) {
    w.game.TakeBackOn = 1;
    w.game.CurrentPlayer = placer - 1;
  }
  // Plays the placer's turn onto the point, remembering the lists before it.
  void PlaceFirst(const char* point) {
    free_before = FreeList(w.game);
    index_before = 0;
    const Point p = ParsePoint(point);
    for (int i = 1; i <= w.game.FreeCount; ++i)
      if (w.game.FreePoints[i] == p) index_before = i;
    w.driver.PlaceAt(point);
    w.PlayTurns(1);
  }
  KeyWorld w;
  std::vector<Point> free_before;
  int index_before = 0;
};

struct RefusalCase {
  const char* what;
  bool take_back_when_placed;  // TakeBackOn for the placement
  const char* position;        // stones before it
  const char* point;           // the placement
  const char* keys;            // the next player's keys, ending in S
};

class TakeBackRefused : public ::testing::TestWithParam<RefusalCase> {};

// Refused: the buzz (sound on), nothing changed, and the same player goes on to place.
TEST_P(TakeBackRefused, BuzzesAndChangesNothing) {
  const RefusalCase& c = GetParam();
  AfterPlacement a;
  Place(a.w.game, c.position);
  a.w.game.TakeBackOn = c.take_back_when_placed;
  a.PlaceFirst(c.point);
  a.w.game.TakeBackOn = 1;
  const int moves = a.w.game.MoveCount;
  const std::vector<Point> free_after = FreeList(a.w.game);
  a.w.driver.Keys(c.keys).Then([&](Game& g) {
    EXPECT_EQ(g.CurrentPlayer, 2);
    EXPECT_EQ(g.MoveCount, moves);
    EXPECT_EQ(FreeList(g), free_after);
    EXPECT_EQ(g.TakeBackPending, 0);
    EXPECT_TRUE(RefusalBuzzed(a.w));
  });
  a.w.driver.Keys("Enter Enter");
  a.w.PlayTurns(1);
  EXPECT_EQ(a.w.game.MoveCount, moves + 1);
  EXPECT_EQ(a.w.game.MovePlayer[a.w.game.MoveCount], 2);
  EXPECT_EQ(PointName(Point{a.w.game.MoveX[moves], a.w.game.MoveY[moves]}), c.point)
      << "the placement stays";
}

const RefusalCase kRefusals[] = {
    {"take-back off", false, "", "e5", "\"s\""},
    {"switched on after the placement", false, "", "e5", "\"S\""},
    // player 1 on h5 takes player 2's f5 g5 between e5 and h5
    {"the placement captured", true, "1:e5 2:f5 g5", "h5", "\"s\""},
    {"after the information picture", true, "", "e5", "F6 \"x\" \"s\""},
    {"after the help pages", true, "", "e5", "F1 Esc \"S\""},
    {"after a question answered N", true, "", "e5", "F2 \"n\" \"S\""},
};
INSTANTIATE_TEST_SUITE_P(TakeBack, TakeBackRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// With sound off the refusal is silent.
TEST(TakeBack, RefusedSilentlyWithSoundOff) {
  AfterPlacement a;
  a.w.game.SoundOn = 0;
  a.w.game.TakeBackOn = 0;
  a.PlaceFirst("e5");
  a.w.driver.Keys("\"S\" Enter Enter");
  a.w.PlayTurns(1);
  EXPECT_EQ(a.w.game.MoveCount, 2);
  EXPECT_FALSE(RefusalBuzzed(a.w));
}

// Player 1 takes back the last player's stone: the lists are as before the placement,
// the last player's cursor starts on the point, and Enter there places it again.
TEST(TakeBack, FromPlayerOneBackToTheLastPlayer) {
  AfterPlacement a(3, 3);
  Place(a.w.game, "1:a1 2:b1");
  a.PlaceFirst("e5");
  EXPECT_EQ(a.w.game.TakeBackArmed[3], 1);
  // Esc is no accepted key: it does not withdraw the take-back.
  a.w.driver.Keys("Esc \"S\"").Then([&](Game& g) {
    EXPECT_EQ(g.CurrentPlayer, 3);
    EXPECT_EQ(g.MoveCount, 2);
    EXPECT_EQ(g.FreeCount, 614);
    EXPECT_EQ(FreeList(g), a.free_before);
    EXPECT_EQ(g.CursorIndex, a.index_before);
    EXPECT_EQ(g.MarkerY, RosterStoneY(3));
    EXPECT_EQ(PointName(Point{g.CursorX, g.CursorY}), "e5");
    EXPECT_EQ(g.TakeBackArmed[3], 0);
    EXPECT_EQ(g.NothingToSave, 0);
  });
  a.w.driver.Keys("Enter");
  a.w.PlayTurns(1);
  const World& g = a.w.game;
  EXPECT_EQ(g.CurrentPlayer, 3);
  EXPECT_EQ(g.MoveCount, 3);
  EXPECT_EQ(g.MovePlayer[3], 3);
  EXPECT_EQ(PointName(Point{g.MoveX[3], g.MoveY[3]}), "e5");
  EXPECT_EQ(StoneAt(g, ParsePoint("e5")), 3);
  EXPECT_EQ(g.TakeBackArmed[3], 1) << "the new placement arms its player again";
  EXPECT_FALSE(RefusalBuzzed(a.w));
}

// After a take-back the player may place elsewhere: the vacated point shows empty and is
// free again at its old index.
TEST(TakeBack, VacatedPointIsFreeAtItsOldIndex) {
  AfterPlacement a;
  Place(a.w.game, "2:c3 1:k9");
  a.PlaceFirst("e5");
  a.w.driver.Keys("\"S\" Right Enter");
  a.w.PlayTurns(1);
  const World& g = a.w.game;
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(PointName(Point{g.MoveX[g.MoveCount], g.MoveY[g.MoveCount]}), "f5");
  EXPECT_EQ(StoneAt(g, ParsePoint("e5")), 0);
  EXPECT_EQ(PointName(g.FreePoints[a.index_before]), "e5");
  EXPECT_EQ(g.MoveCount, 3);
}

// The take-back moves a point back into the middle of the list, not to its end.
TEST(TakeBack, PointGoesBackAmongPointsFreedOutOfOrder) {
  AfterPlacement a;
  Place(a.w.game, "1:a1");
  // a freed point at the end of the list, out of row order
  RemoveFreePoint(a.w.game, 4);  // e1, a1 being taken
  AppendFreePoint(a.w.game, ParsePoint("e1"));
  a.PlaceFirst("c2");
  a.w.driver.Keys("\"S\"").Then([&](Game& g) { EXPECT_EQ(FreeList(g), a.free_before); });
  a.w.driver.Keys("Enter");
  a.w.PlayTurns(1);
}

// Only one placement can be undone: right after a take-back the player is in the cursor
// phase, where S does nothing, and must place again.
TEST(TakeBack, NoSecondTakeBackBeforeThePlacement) {
  AfterPlacement a;
  a.PlaceFirst("e5");
  a.w.driver.PlaceAt("f6");
  a.w.PlayTurns(1);
  a.w.driver.Keys("\"S\" \"S\" \"s\" F2 Enter");
  a.w.PlayTurns(1);
  const World& g = a.w.game;
  EXPECT_EQ(g.CurrentPlayer, 2);
  EXPECT_EQ(g.MoveCount, 2);
  EXPECT_EQ(g.MovePlayer[1], 1);
  EXPECT_EQ(PointName(Point{g.MoveX[2], g.MoveY[2]}), "f6");
  EXPECT_EQ(StoneAt(g, ParsePoint("e5")), 1);
  EXPECT_FALSE(RefusalBuzzed(a.w));
}

}  // namespace
}  // namespace quill
