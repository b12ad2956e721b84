#include "platform/sdl/sdl_key_map.h"

#include <array>

namespace quill {

namespace {

// One row per key: the code it gives alone, and the scan codes with Shift, Ctrl or Alt
// held (0: same as alone). Keypad rows give their code only while Num Lock is off; with
// it on the keypad types digits through text events.
struct KeyRow {
  SDL_Keycode key = SDLK_UNKNOWN;
  KeyStroke plain;
  uint8_t shift_scan = 0;
  uint8_t ctrl_scan = 0;
  uint8_t alt_scan = 0;
  bool keypad = false;
};

constexpr KeyStroke Typed(uint8_t ascii) {
  return KeyStroke{ascii, 0};
}
constexpr KeyStroke Extended(uint8_t scan) {
  return KeyStroke{0, scan};
}

constexpr KeyRow FunctionKey(SDL_Keycode key, uint8_t n) {
  return KeyRow{key,
                Extended(static_cast<uint8_t>(58 + n)),
                static_cast<uint8_t>(83 + n),
                static_cast<uint8_t>(93 + n),
                static_cast<uint8_t>(103 + n),
                false};
}
constexpr KeyRow Plain(SDL_Keycode key, KeyStroke stroke) {
  return KeyRow{key, stroke, 0, 0, 0, false};
}
constexpr KeyRow Keypad(SDL_Keycode key, uint8_t scan) {
  return KeyRow{key, Extended(scan), 0, 0, 0, true};
}

constexpr std::array<KeyRow, 36> kKeyTable = {{
    Plain(SDLK_RETURN, Typed(13)),
    Plain(SDLK_RETURN2, Typed(13)),
    Plain(SDLK_KP_ENTER, Typed(13)),
    Plain(SDLK_ESCAPE, Typed(27)),
    Plain(SDLK_BACKSPACE, Typed(8)),
    Plain(SDLK_TAB, Typed(9)),
    FunctionKey(SDLK_F1, 1),
    FunctionKey(SDLK_F2, 2),
    FunctionKey(SDLK_F3, 3),
    FunctionKey(SDLK_F4, 4),
    FunctionKey(SDLK_F5, 5),
    FunctionKey(SDLK_F6, 6),
    FunctionKey(SDLK_F7, 7),
    FunctionKey(SDLK_F8, 8),
    FunctionKey(SDLK_F9, 9),
    FunctionKey(SDLK_F10, 10),
    Plain(SDLK_HOME, Extended(71)),
    Plain(SDLK_UP, Extended(72)),
    Plain(SDLK_PAGEUP, Extended(73)),
    Plain(SDLK_LEFT, Extended(75)),
    Plain(SDLK_RIGHT, Extended(77)),
    Plain(SDLK_END, Extended(79)),
    Plain(SDLK_DOWN, Extended(80)),
    Plain(SDLK_PAGEDOWN, Extended(81)),
    Plain(SDLK_INSERT, Extended(82)),
    Plain(SDLK_DELETE, Extended(83)),
    Keypad(SDLK_KP_7, 71),
    Keypad(SDLK_KP_8, 72),
    Keypad(SDLK_KP_9, 73),
    Keypad(SDLK_KP_4, 75),
    Keypad(SDLK_KP_6, 77),
    Keypad(SDLK_KP_1, 79),
    Keypad(SDLK_KP_2, 80),
    Keypad(SDLK_KP_3, 81),
    Keypad(SDLK_KP_0, 82),
    Keypad(SDLK_KP_PERIOD, 83),
}};

constexpr uint16_t kAlt = KMOD_ALT;
constexpr uint16_t kCtrl = KMOD_CTRL;
constexpr uint16_t kShift = KMOD_SHIFT;

}  // namespace

std::optional<KeyStroke> MapSdlKey(SDL_Keycode key, uint16_t mod) {
  for (const KeyRow& row : kKeyTable) {
    if (row.key != key) continue;
    if (row.keypad && (mod & KMOD_NUM)) return std::nullopt;
    // As the PC keyboard did: Alt before Ctrl before Shift.
    uint8_t scan = 0;
    if (mod & kAlt) {
      scan = row.alt_scan;
    } else if (mod & kCtrl) {
      scan = row.ctrl_scan;
    } else if (mod & kShift) {
      scan = row.shift_scan;
    }
    return scan != 0 ? Extended(scan) : row.plain;
  }
  // Ctrl with a letter types no text; it gives the control code.
  if (key >= SDLK_a && key <= SDLK_z && (mod & kCtrl) && !(mod & kAlt))
    return Typed(static_cast<uint8_t>(key - SDLK_a + 1));
  return std::nullopt;
}

bool IsFullScreenToggle(SDL_Keycode key, uint16_t mod) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & kAlt) && !(mod & kCtrl);
}

std::optional<KeyStroke> MapTypedByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (code < 32 || code > 126) return std::nullopt;
  return Typed(code);
}

}  // namespace quill
