// The turn's two phases driven by real keys: the roster-stone blink, the cursor's moves
// with wrapping and skipping, the placement and its bookkeeping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/turn.h"
#include "rules/board.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/play/key_driver.h"
#include "tests/support/play/loop_turn.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using test::CursorPath;
using test::KeyDriver;
using test::PlayTurnAsTheLoopDoes;

// Runs one turn of player 1 in a world holding `stones`: the blink is ended by
// `first_key`, the cursor steered to `start`, `keys` typed and the stone placed.
struct TurnRun {
  explicit TurnRun(std::string_view stones = "", int players = 2) : world("", players) {
    Place(world, stones);
    world.game.CurrentPlayer = 1;
    driver.Attach(world.host);
    test::CheckInvariantsAfterEveryPlacement(world.game, &placements);
  }

  // Ends the blink, steers to start and checks the cursor is there.
  void SteerTo(std::string_view first_key, Point start) {
    driver.Keys(first_key);
    driver.Do([this, start](KeyDriver& d, Game& g) {
      start_point = Point{g.CursorX, g.CursorY};
      d.InsertKeysNext(CursorPath(g, start_point, start));
    });
    driver.Then([start](Game& g) {
      ASSERT_EQ(PointName(Point{g.CursorX, g.CursorY}), PointName(start));
    });
  }

  void Play() {
    try {
      PlayTurnAsTheLoopDoes(world.game);
    } catch (const ProgramExit& exit) {
      FAIL() << "the turn asked for a key the test did not give (exit " << exit.code << ")";
    }
  }

  Point LastMove() const {
    const Game& g = world.game;
    return Point{g.MoveX[g.MoveCount], g.MoveY[g.MoveCount]};
  }

  Point start_point{};  // where the cursor began
  TestWorldOf<World> world;
  KeyDriver driver{world.game};
  int placements = 0;
};

std::string RowExcept(int row, char column) {
  std::string stones = "2:";
  for (char c : std::string("abcdefghijklmnopqrstuvwxyzAB")) {
    if (c != column) stones += std::string(1, c) + std::to_string(row) + " ";
  }
  return stones;
}

std::string ColumnExcept(char column, int row) {
  std::string stones = "2:";
  for (int r = 1; r <= kRows; ++r) {
    if (r != row) stones += std::string(1, column) + std::to_string(r) + " ";
  }
  return stones;
}

struct CursorCase {
  const char* what;
  std::string stones;
  const char* start;
  const char* keys;
  const char* lands_on;
};

class CursorMoves : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorMoves, LandOnTheExpectedPoint) {
  const CursorCase& c = GetParam();
  TurnRun run(c.stones);
  run.SteerTo("Enter", ParsePoint(c.start));
  run.driver.Keys(c.keys).Keys("Enter");
  run.Play();
  EXPECT_EQ(PointName(run.LastMove()), c.lands_on);
  EXPECT_EQ(run.placements, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Turn, CursorMoves,
    ::testing::Values(
        CursorCase{"right wraps within the row", "", "B5", "Right", "a5"},
        CursorCase{"left wraps within the row", "", "a5", "Left", "B5"},
        CursorCase{"down wraps within the column", "", "e22", "Down", "e1"},
        CursorCase{"up wraps within the column", "", "e1", "Up", "e22"},
        CursorCase{"pgup from the top-right corner", "", "B1", "PgUp", "a22"},
        CursorCase{"home wraps both ways", "", "a1", "Home", "B22"},
        CursorCase{"end is down and left", "", "a1", "End", "B2"},
        CursorCase{"pgdn from the bottom-right corner", "", "B22", "PgDn", "a1"},
        CursorCase{"skips stones", "1:c5 2:d5", "e5", "Left", "b5"},
        CursorCase{"skips stones across the edge", "1:a5 2:b5", "c5", "Left", "B5"},
        CursorCase{"skips stones on a diagonal", "1:f6 2:g7", "e5", "PgDn", "h8"},
        CursorCase{"a full row brings it back", RowExcept(5, 'e'), "e5", "Right Left", "e5"},
        CursorCase{"a full column brings it back", ColumnExcept('e', 5), "e5", "Up Down Up", "e5"},
        CursorCase{"letters act as the cursor keys", "", "e5", "\"k\" \"H\" \"Q\"", "e5"},
        CursorCase{"lower-case letters too", "", "e5", "\"h\" \"h\" \"m\"", "f3"},
        CursorCase{"function keys, S and others are ignored", "", "e5",
                   "F2 F7 \"s\" \"S\" Esc \"x\" Tab Backspace Space F1", "e5"}),
    [](const auto& param_info) { return test::CaseName(param_info.param.what); });

// The key that ends the blink only starts the cursor: an arrow does not move it and an
// Enter does not place; codes outside the blink's set do not even end the blink.
TEST(Turn, FirstKeyOnlyStartsTheCursor) {
  for (const char* first : {"Right", "Enter", "\"m\"", "Esc \"x\" \"1\" Tab F9 Enter"}) {
    TurnRun run;
    run.driver.Keys(first);
    run.driver.Do([&run](KeyDriver& d, Game& g) {
      run.start_point = Point{g.CursorX, g.CursorY};
      EXPECT_EQ(g.MoveCount, 0);
      d.InsertKeysNext(test::KeysOf("Enter"));
    });
    run.Play();
    EXPECT_EQ(run.world.game.MoveCount, 1) << first;
    EXPECT_EQ(PointName(run.LastMove()), PointName(run.start_point)) << first;
  }
}

TEST(Turn, PlacementRecordsTheMoveAndClicks) {
  for (const uint8_t sound : {uint8_t{1}, uint8_t{0}}) {
    TurnRun run("1:a1 2:B22");
    run.world.game.SoundOn = sound;
    run.SteerTo("Enter", ParsePoint("k10"));
    run.driver.Keys("Enter");
    const size_t tones_before = run.world.host.Tones().size();
    run.Play();
    const Game& g = run.world.game;
    EXPECT_EQ(g.MoveCount, 3);
    EXPECT_EQ(g.FreeCount, 613);
    EXPECT_EQ(g.MovePlayer[3], 1);
    EXPECT_EQ(g.NothingToSave, 0);
    EXPECT_EQ(StoneAt(g, "k10"), 1);
    EXPECT_EQ(g.LastKey, 0);
    const std::vector<ToneRecord> tones(
        run.world.host.Tones().begin() + static_cast<long>(tones_before),
        run.world.host.Tones().end());
    if (sound) {
      ASSERT_EQ(tones.size(), 2u);
      EXPECT_EQ(tones[0].hz, 200);
      EXPECT_EQ(tones[1].hz, 0);
      EXPECT_EQ(tones[1].ms - tones[0].ms, 20u);
    } else {
      EXPECT_TRUE(tones.empty());
    }
  }
}

// Keys typed all at once are neither lost nor hurried: the turn reads one code after
// each blink, the roster stone's (275 ms) and then the cursor's (75 ms), and an arrow is
// two codes (0, then its scan code), so a burst of keys plays out at the blinks' pace
// and the cursor trails the fingers.
TEST(Turn, KeysTypedAtOnceAreReadOneCodeABlink) {
  TestWorldOf<World> world;
  World& g = world.game;
  g.CurrentPlayer = 1;
  g.SoundOn = 1;
  const uint64_t start_ms = world.host.NowMs();
  for (const KeyStroke& key : test::KeysOf("Enter Right Right Right Right Enter"))
    world.host.AddKey(key, start_ms);
  EXPECT_EQ(PlayTurn(g), TurnEnd::kPlaced);
  const std::vector<ToneRecord>& tones = world.host.Tones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.front().hz, 200) << "the placing click";
  EXPECT_EQ(tones.front().ms - start_ms, 275u + (4 * 2 + 1) * 75u)
      << "four arrows of two codes and Enter, a blink each code";
  EXPECT_EQ(g.MoveCount, 1);
}

// The roster stone blinks at (10, MarkerY) while the turn waits for its first key.
TEST(Turn, RosterStoneOfThePlayerToMove) {
  TurnRun run("", 4);
  run.world.game.CurrentPlayer = 3;
  run.driver.Keys("Enter").Then([](Game& g) {
    EXPECT_EQ(g.MarkerY, 97);
    EXPECT_TRUE(ShowsImage(g.platform, 10, 97, g.images.StoneImages[3]));
  });
  run.driver.Keys("Enter");
  run.Play();
  EXPECT_EQ(run.world.game.MovePlayer[1], 3);
}

// Take-back bookkeeping: a placement with take-back on arms its player and fills the
// record; the next player's first key other than S disarms and clears CaptureThisMove.
TEST(Turn, TakeBackArmingFollowsTheKeys) {
  TurnRun run("2:c3");
  Game& g = run.world.game;
  g.TakeBackOn = 1;
  g.PlayerCount = 2;
  g.TakeBackArmed[2] = 1;  // player 2 placed c3 ...
  g.CaptureThisMove = 1;   // ... and captured with it, so S is refused
  run.driver.Keys("\"s\"").Then([](Game& game) {
    EXPECT_EQ(game.TakeBackArmed[2], 1);
    EXPECT_EQ(game.CaptureThisMove, 1);
    EXPECT_EQ(game.MoveCount, 1);
  });
  run.SteerTo("Down", ParsePoint("p12"));
  run.driver.Then([](Game& game) {
    EXPECT_EQ(game.TakeBackArmed[2], 0);
    EXPECT_EQ(game.CaptureThisMove, 0);
    EXPECT_EQ(game.TakeBackArmed[1], 0);
  });
  run.driver.Keys("Enter");
  run.Play();
  EXPECT_EQ(g.TakeBackArmed[1], 1);
  EXPECT_EQ(PointName(Point{g.UndoX, g.UndoY}), "p12");
  EXPECT_EQ(g.UndoMarkerY, 67);
  // The free index the point had before it was taken out: row order, less c3.
  EXPECT_EQ(g.UndoFreeIndex, 28 * 11 + 16 - 1);
}

TEST(Turn, TakeBackOffTouchesNoArming) {
  TurnRun run("2:c3");
  Game& g = run.world.game;
  g.TakeBackArmed[2] = 1;
  g.CaptureThisMove = 1;
  run.driver.Keys("Enter Enter");
  run.Play();
  EXPECT_EQ(g.TakeBackArmed[2], 1);
  EXPECT_EQ(g.CaptureThisMove, 1);
  EXPECT_EQ(g.TakeBackArmed[1], 0);
  EXPECT_EQ(g.UndoX, 0);
}

// Every start point is drawn from FreePoints and shows empty, also when the only free
// points are the ones a capture gave back (at the end of the list, out of row order).
TEST(Turn, StartPointIsAFreePointEvenAfterCaptures) {
  TestWorldOf<World> world("clock 08:15:00", 3);
  World& g = world.game;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      PlaceStone(g, Point{ColumnX[c], RowY[r]}, (c / 2 + r) % 2 + 1);
    }
  }
  const std::vector<Point> freed = {ParsePoint("d4"), ParsePoint("e4"), ParsePoint("q17"),
                                    ParsePoint("r17")};
  for (Point p : freed) {
    ClearPoint(g, p.x, p.y);
    ASSERT_TRUE(RemoveMoveAt(g, p.x, p.y));
    AppendFreePoint(g, p);
  }
  ASSERT_TRUE(test::GameInvariantsHold(g));
  test::CheckInvariantsAfterEveryPlacement(g);
  KeyDriver driver(g);
  driver.Attach(world.host);
  std::vector<Point> starts;
  for (int turn = 0; turn < 3; ++turn) {
    driver.Keys("Enter").Do([&starts](KeyDriver& d, Game& game) {
      starts.push_back(Point{game.CursorX, game.CursorY});
      EXPECT_EQ(ProbeColour(game, game.CursorX, game.CursorY), EmptyColour);
      d.InsertKeysNext(test::KeysOf("Enter"));
    });
    g.CurrentPlayer = 3;  // no stone of player 3 stands anywhere: no capture, no five
    try {
      PlayTurnAsTheLoopDoes(g);
    } catch (const ProgramExit&) {
      FAIL() << "turn " << turn << " ran out of keys";
    }
  }
  for (Point s : starts) {
    EXPECT_TRUE(s == freed[0] || s == freed[1] || s == freed[2] || s == freed[3]) << PointName(s);
  }
}

// Should the lists ever be out of step with the screen, the search for a start point
// still ends (the virtual clock stands still meanwhile, so reseeding alone would draw
// the same stone for ever) and finds the one free entry that shows empty.
TEST(Turn, StartPointSearchEndsWhenListsAreOutOfStep) {
  TestWorldOf<World> world("clock 12:00:00");
  World& g = world.game;
  const Point open = ParsePoint("k10");
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (!(Point{ColumnX[c], RowY[r]} == open))
        world.platform.DrawImage(ColumnX[c], RowY[r], g.images.StoneImages[2], PutCopy);
  KeyDriver driver(g);
  driver.Attach(world.host);
  driver.Keys("Enter Enter");
  try {
    PlayTurnAsTheLoopDoes(g);
  } catch (const ProgramExit&) {
    FAIL() << "the turn wanted more keys";
  }
  EXPECT_EQ(PointName(Point{g.MoveX[1], g.MoveY[1]}), "k10");
}

// A turn with no free point left (only a damaged saved game could bring one) ends the
// game at once instead of drawing from an empty list.
TEST(Turn, NoFreePointEndsTheGame) {
  TestWorldOf<World> world;
  world.game.FreeCount = 0;
  world.game.MoveCount = kPoints;
  // no keys: a turn that waited would end the run
  EXPECT_EQ(PlayTurnAsTheLoopDoes(world.game), TurnEnd::kNoPointLeft);
  EXPECT_EQ(world.game.GameOver, 1);
  EXPECT_EQ(world.game.MoveCount, kPoints);
}

}  // namespace
}  // namespace quill
