// The main menu, and the sessions of games it starts (new, or resumed from the saved
// game) that the game loop (game_loop.h) plays.
#pragma once

#include "savegame/world.h"

namespace quill {

// Shows the menu, waits for one selection and carries it out.
void MainMenu(World& g);
// Clears the per-game state (the lists, the flags, the take-back record).
void ResetGame(Game& g);
void NewGameSession(World& g);
void ResumeSession(World& g);

}  // namespace quill
