// Which game key a browser key press gives, from the press's `key` value (the layout,
// Shift and Num Lock already applied by the browser) and its modifiers: the same codes
// the SDL window gives. A single printable character types itself; Enter, Esc,
// Backspace, Tab, the function keys with their Shift, Ctrl and Alt codes and the cursor
// block (the keypad's too, while Num Lock is off) give their codes; Ctrl with a letter
// gives its control code. Nothing here needs the browser, so tests run it natively.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_buffer.h"

namespace quill {

struct BrowserModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The game key for a press of `key`, or nothing when the game has no use for it (the
// browser may keep it: F11, F12, Ctrl+Shift+I and the like).
std::optional<KeyStroke> MapBrowserKey(std::string_view key, BrowserModifiers mods);

// Alt+Enter switches between the page and the full screen; it is not a game key.
bool IsBrowserFullScreenToggle(std::string_view key, BrowserModifiers mods);

}  // namespace quill
