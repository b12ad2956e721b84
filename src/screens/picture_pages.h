// The help and information pages: pictures paged with the arrows.
#pragma once

#include "rules/game.h"

namespace quill {

// The twenty help pages (pictures .011 to .030), from the first, until Esc or Space.
// They draw over the whole screen and leave their last page on it: F1 in a turn runs
// them inside a FullScreenVisit, which puts the game screen back.
void ShowHelpPages(Game& g);
// The five information pages (pictures .007, .008, .009, .010, .033), from the first,
// until Esc or Space, leaving the last page shown on the screen.
void ShowInfoPages(Game& g);

}  // namespace quill
