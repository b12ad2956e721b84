// The notice panel and the visit to a full-screen page, shared by the function keys, saving
// and the menus.
#pragma once

#include <functional>

#include "rules/game.h"

namespace quill {

// Saves the dialog area, shows the 275 x 41 panel at (DialogX, DialogY), buzzes when
// SoundOn, waits for any key (both codes of an extended key), sets LastKey to 0 and puts
// the area back.
void ShowNotice(Game& g, const uint8_t* panel);

// Marks the heap, copies the whole screen into ScreenBackupImage, runs the page, then puts
// the copy back while page 1 is shown (so the screen comes back whole) and releases the
// heap to the mark, which frees the copy and whatever the page allocated.
void FullScreenVisit(Game& g, const std::function<void()>& page);

}  // namespace quill
