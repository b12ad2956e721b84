// The options screen: sound, take-back and the three-and-four alert, switched on and off.
#pragma once

#include "rules/game.h"

namespace quill {

// Runs the options screen over the options picture the caller has shown, until Esc.
void OptionsScreen(Game& g);

}  // namespace quill
