// A game on the screen to save and load, in a game directory of its own, and what a load
// that is refused must leave as it was: the game state, the saved-game buffer and both
// display pages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/platform.h"
#include "savegame/world.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill::test {

// Three players ANN, BO and WWWWWWWW; player 1 has captured a pair of player 2's and one
// of player 3's; player 2 is to move; sound off, take-back on, alert off.
void SetUpKnownGame(World& w);

// The known game's bytes, read back from the file the test wrote or the game saved.
std::string ReadSavedFile(const GameDirectory& dir);
// "offset N: A, not B" for the first byte that differs, the sizes when they differ, or "".
std::string FirstDifferentByte(const std::string& got, const std::string& expected);
void WriteSavedFile(GameDirectory& dir, const SavedGameRecord& record);

struct GameSnapshot {
  GameRecord state;
  SavedGameRecord buffer;
  DisplayPages pages;
  int shown_page = 0;
};
GameSnapshot SnapshotOf(const World& w);
// Names the first difference, or "" when none.
std::string FirstChange(const GameSnapshot& before, const GameSnapshot& after);

// Runs work in a forked child (as the user nobody when as_nobody: root reads and writes
// anywhere) and gives its exit code; 100 + the signal when a signal ended it, 99 when
// the child could not become nobody.
int RunInChild(bool as_nobody, const std::function<int()>& work);

class SavedGameTest : public ::testing::Test {
 protected:
  SavedGameTest() { SetUpKnownGame(world.game); }

  World& Game() { return world.game; }

  GameDirectory dir{false};
  TestWorldOf<World> world{"", 3};
};

}  // namespace quill::test
