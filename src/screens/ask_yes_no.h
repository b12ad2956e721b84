// The question panel shared by the function keys, saving and the end of a game.
#pragma once

#include "rules/game.h"

namespace quill {

// Saves the dialog area, shows the 275 x 41 panel at (DialogX, DialogY), chirps when
// SoundOn, reads keys (letters upper-cased) into LastKey until Y or N, and puts the
// area back. The answer stays in LastKey.
void AskYesNo(Game& g, const uint8_t* panel);

// Reads keys (letters upper-cased) into LastKey until Y or N; the panel is the caller's,
// shown at (DialogX, DialogY) (a click on its Y or N answers too).
void ReadYesOrNo(Game& g, const uint8_t* panel);

}  // namespace quill
