// Which game key an SDL key press gives. Typed characters come from SDL's text events
// (Shift, Caps Lock and the layout apply there); this table covers the other keys: Enter,
// Esc, Backspace, Tab, the function keys with their Shift, Ctrl and Alt codes, the cursor
// block, and the keypad while Num Lock is off. Ctrl with a letter gives its control code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/key_buffer.h"

namespace quill {

// The game key for a key press with modifier state `mod` (SDL_Keymod bits), or nothing
// when the key types a character (its text event delivers it) or has no code.
std::optional<KeyStroke> MapSdlKey(SDL_Keycode key, uint16_t mod);

// Alt+Enter switches between window and full screen; it is not a game key.
bool IsFullScreenToggle(SDL_Keycode key, uint16_t mod);

// A typed character from a text event: single-byte ASCII 32..126 only.
std::optional<KeyStroke> MapTypedByte(char byte);

}  // namespace quill
