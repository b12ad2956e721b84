// The main menu and the game loops that hand the turn from player to player.
#pragma once

#include "rules/game.h"

namespace quill {

// Shows the menu, waits for one selection and carries it out.
void MainMenu(Game& g);
// Clears the per-game state (the lists, the flags, the take-back record).
void ResetGame(Game& g);
void NewGameSession(Game& g);
void ResumeSession(Game& g);

}  // namespace quill
