// Whole-screen pictures: decoded behind the shown page, then shown complete.
#pragma once

#include "rules/game.h"

namespace quill {

// Shows page 1, decodes the picture (its number) onto page 0 and shows page 0, so the
// screen appears only when it is complete. PictureName keeps the picture's name.
void ShowScreenPicture(Game& g, int picture);

}  // namespace quill
