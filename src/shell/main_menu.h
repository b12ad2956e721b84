// The main menu and the game loops that hand the turn from player to player.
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
