// A game world for unit tests: a scripted host, the platform over it and a game, with the
// display open, every sprite cut from the pictures of the game directory, the game screen
// (picture .001) on page 0 and a fresh game set up as a new game leaves it: the board
// empty, FreePoints full in row order, MoveCount 0, no captures, BoardShown 1, player 1
// to move. Nothing is played; stones are put on the board with board_position.h.
//
//   TestWorld world;                   // two players, no keys
//   TestWorld world("Enter Down", 4);  // four players, keys for the code under test
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "rules/game.h"

namespace quill {

struct TestWorld {
  // Throws std::runtime_error when the game directory (QUILL_GAME_DIR) lacks the palette
  // or the pictures, so a missing build step fails loudly instead of drawing black.
  explicit TestWorld(std::string_view script = "", int players = 2);
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  ScriptedHost host;
  Platform platform;
  Game game;
};

// What TestWorld's constructor does, for a test that brings its own host (one that
// watches what is presented, say): opens the display, cuts the sprites, shows the game
// screen and sets up a fresh game. Throws std::runtime_error like TestWorld.
void SetUpTestGame(Platform& platform, Game& game, int players = 2);

// The game directory the sprites are read from.
const char* TestGameDirectory();

}  // namespace quill
