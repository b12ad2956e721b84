// What a click means in a turn, on a board set up by the test: the keys it gives in each
// phase, or none.
#include "play/turn_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/cursor_path.h"
#include "screens/click_keys.h"
#include "screens/click_targets.h"
#include "tests/support/rules/board_position.h"

namespace quill {
namespace {

// The keys as replay words: "Enter Right Down Enter".
std::string Words(const std::vector<KeyStroke>& keys) {
  std::string words;
  for (const KeyStroke& k : keys) {
    if (!words.empty()) words += ' ';
    if (k.ascii == 13) {
      words += "Enter";
    } else if (k.ascii != 0) {
      words += static_cast<char>(k.ascii);
    } else {
      words += "scan" + std::to_string(k.scan);
    }
  }
  return words;
}

PageClick On(std::string_view point) {
  const Point p = ParsePoint(point);
  return {p.x + 7, p.y + 3};
}

struct TurnClickCase {
  const char* name;
  PageClick click;
  const char* roster_keys;  // while the roster stone blinks
  const char* cursor_keys;  // in the cursor phase
};

// The cursor stands on e5; the stones of 1:f5 2:g5 lie to its right.
TEST(TurnClicks, WhatAClickGivesInEachPhase) {
  const TurnClickCase cases[] = {
      {"the next free point along the row, past the stones", On("h5"), "Enter M Enter", "M Enter"},
      {"the cursor's own point", On("e5"), "Enter Enter", "Enter"},
      {"a stone", On("f5"), "", ""},
      {"off the board", {100, 30}, "Enter", ""},
      {"the key card's F5", {330, 195}, "scan63", ""},
      {"the key card's S", {480, 195}, "S", ""},
  };
  TestWorld world;
  Place(world, "1:f5 2:g5");
  world.game.CursorX = ParsePoint("e5").x;
  world.game.CursorY = ParsePoint("e5").y;
  for (const TurnClickCase& c : cases) {
    EXPECT_EQ(Words(TurnClickKeys(world.game, TurnPhase::kRosterBlink, c.click)), c.roster_keys)
        << c.name;
    EXPECT_EQ(Words(TurnClickKeys(world.game, TurnPhase::kCursor, c.click)), c.cursor_keys)
        << c.name;
  }
}

// A far point: the walk is the cursor's own fewest keys there.
TEST(TurnClicks, AFarPointIsTheCursorsShortestWalk) {
  TestWorld world;
  Place(world, "1:k10 2:l11 1:m12");
  world.game.CursorX = ParsePoint("j9").x;
  world.game.CursorY = ParsePoint("j9").y;
  const std::vector<uint8_t> path = CursorKeyPath(world.game, ParsePoint("j9"), ParsePoint("n13"));
  ASSERT_FALSE(path.empty());
  std::vector<KeyStroke> expected;
  for (const uint8_t scan : path) expected.push_back(TypedKey(scan));
  expected.push_back(TypedKey(13));
  EXPECT_EQ(Words(TurnClickKeys(world.game, TurnPhase::kCursor, On("n13"))), Words(expected));
}

// A computer's seat takes no click: its own keys play its turn.
TEST(TurnClicks, AComputersTurnTakesNoClick) {
  TestWorld world;
  PlayerName& name = world.game.PlayerNames[1];
  name.length = 8;
  for (size_t i = 0; i < 8; ++i) name.letters[i] = "COMPUTER"[i];
  world.game.CurrentPlayer = 1;
  world.game.CursorX = ParsePoint("e5").x;
  world.game.CursorY = ParsePoint("e5").y;
  for (const PageClick click : {On("h5"), PageClick{100, 30}, PageClick{330, 195}}) {
    EXPECT_TRUE(TurnClickKeys(world.game, TurnPhase::kRosterBlink, click).empty());
    EXPECT_TRUE(TurnClickKeys(world.game, TurnPhase::kCursor, click).empty());
  }
}

}  // namespace
}  // namespace quill
