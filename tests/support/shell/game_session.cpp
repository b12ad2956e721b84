/*
 * Sets up a two-player session with its key driver attached and turns the menu loop's ending into
 * an exit code.
 */
#include "tests/support/shell/game_session.h"

#include "shell/startup.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/rules/test_world.h"

namespace quill::test {

GameSession::GameSession(std::string_view script)
    : directory(), host(script), platform(host), game(platform), driver(game) {
  SetUpTestGame(platform, game, 2);
  driver.Attach(host);
  // The hook points at this member, so the session must stay in place.
  CheckInvariantsAfterEveryPlacement(game, &placements);
}

int GameSession::Run() {
  try {
    PlayMenusUntilQuit(game);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

}  // namespace quill::test
