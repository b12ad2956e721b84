// The help and information pages: pictures paged with the arrows.
#pragma once

#include "rules/game.h"

namespace quill {

// The twenty help pages, from the first, until Esc or Space.
void ShowHelpPages(Game& g);
// The five information pages, from the first, until Esc or Space.
void ShowInfoPages(Game& g);

}  // namespace quill
