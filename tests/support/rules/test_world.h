// A game world for unit tests: a scripted host, the platform over it and a game, with the
// display open, every sprite cut from the pictures of the game directory, the game screen
// (picture .001) on page 0 and a fresh game set up as a new game leaves it: the board
// empty, FreePoints full in row order, MoveCount 0, no captures, BoardShown 1, player 1
// to move. Nothing is played; stones are put on the board with board_position.h.
//
//   TestWorld world;                   // two players, no keys
//   TestWorld world("Enter Down", 4);  // four players, keys for the code under test
//   TestWorldOf<World> world;          // the same with the saved-game buffer, for play
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "rules/game.h"

namespace quill {

// What TestWorld's constructor does, for a test that brings its own host (one that
// watches what is presented, say): opens the display, cuts the sprites, shows the game
// screen and sets up a fresh game. Throws std::runtime_error when the game directory
// (QUILL_GAME_DIR) lacks the palette or the pictures, so a missing build step fails
// loudly instead of drawing black.
void SetUpTestGame(Platform& platform, Game& game, int players = 2);

// GameType is Game or a world built on it (World, for the layers that save).
template <class GameType>
struct TestWorldOf {
  explicit TestWorldOf(std::string_view script = "", int players = 2)
      : host(script), platform(host), game(platform) {
    SetUpTestGame(platform, game, players);
  }
  TestWorldOf(const TestWorldOf&) = delete;
  TestWorldOf& operator=(const TestWorldOf&) = delete;

  ScriptedHost host;
  Platform platform;
  GameType game;
};

using TestWorld = TestWorldOf<Game>;

// The game directory the sprites are read from.
const char* TestGameDirectory();

}  // namespace quill
