// The options screen: sound, take-back and the three-and-four alert, switched on and off.
#pragma once

#include "rules/game.h"

namespace quill {

// Runs the options screen until Esc. With OptionsFromMenu set (the main menu) it decodes
// the picture PictureName names (the options picture) itself, behind page 1; with it
// clear (F3 in a turn) the caller has already decoded the options picture onto page 0.
// Either way the boxes are drawn while page 1 is shown and page 0 is shown after them.
// The options change at once as Enter or Space switches them. Returns with
// OptionsFromMenu cleared and ScreenShown set, the options picture still on the screen
// for the caller to replace.
void OptionsScreen(Game& g);

}  // namespace quill
