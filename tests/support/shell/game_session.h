// The program's menu loop in-process, with a key driver and the game world at hand.
//
//   GameSession s;                                  // clock 10:00:00
//   s.driver.Keys("Enter \"2\" \"ANN\" Enter \"BO\" Enter");
//   s.driver.PlaceAt("e5").PlaceAt("e6");          // whoever's turn it is
//   s.driver.Then([&](Game& g) { ... });           // once every key before is used
//   int code = s.Run();                            // 0 after the quit item
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "savegame/world.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/play/key_driver.h"

namespace quill::test {

// The program's menu loop in-process: sprites cut, then ResetGame and MainMenu again
// and again until the quit item, as start-up runs them, in a temporary game directory.
// The invariants are checked after every placement (`placements` counts them).
struct GameSession {
  explicit GameSession(std::string_view script = "clock 10:00:00");
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // 0 after the quit item; otherwise the exit code that ended the run (3 when the
  // driver ran out of keys).
  int Run();

  GameDirectory directory;
  WatchingHost host;
  Platform platform;
  World game;
  KeyDriver driver;
  int placements = 0;
};

}  // namespace quill::test
