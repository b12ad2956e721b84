/*
 * Checks how SDL key presses and typed bytes become the key strokes the game reads. A table of key
 * and modifier pairs goes through MapSdlKey, including keys that must give nothing because their
 * character arrives as a text event instead. The other tests follow one extended key through the
 * key buffer, tell the full-screen shortcut from a plain Enter, and check which typed bytes pass.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/sdl/sdl_key_map.h"

namespace quill {
namespace {

// One row of the table; an empty expected means the key press itself must yield no stroke.
struct KeyCase {
  const char* what;
  SDL_Keycode key;
  uint16_t mod;
  std::optional<KeyStroke> expected;
};

// Extended keys carry ascii 0, which marks the scan code as the part that matters.
constexpr KeyStroke Ext(uint8_t scan) {
  return KeyStroke{0, scan};
}
// Character keys carry scan 0, so Enter is expected as 13 with no scan code.
constexpr KeyStroke Chr(uint8_t ascii) {
  return KeyStroke{ascii, 0};
}

TEST(SdlKeyMap, GivesTheGameCodes) {
  // The function keys run in blocks of ten: F1 is 59 plain, 84 with Shift, 94 with Ctrl and 104
  // with Alt, and Fn adds n - 1, so Ctrl+F10 is 94 + 9 = 103. Ctrl with a letter gives its place
  // in the alphabet, 1 for A and 26 for Z. Num Lock changes the result for the keypad digits and
  // point but not for the separate arrow keys.
  const std::vector<KeyCase> cases = {
      {"Enter", SDLK_RETURN, KMOD_NONE, Chr(13)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Chr(13)},
      {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, Chr(13)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, Chr(27)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Chr(8)},
      {"Tab", SDLK_TAB, KMOD_NONE, Chr(9)},
      {"F1", SDLK_F1, KMOD_NONE, Ext(59)},
      {"F7", SDLK_F7, KMOD_NONE, Ext(65)},
      {"F10", SDLK_F10, KMOD_NONE, Ext(68)},
      {"Shift+F1", SDLK_F1, KMOD_LSHIFT, Ext(84)},
      {"Shift+F6", SDLK_F6, KMOD_RSHIFT, Ext(89)},
      {"Shift+F10", SDLK_F10, KMOD_LSHIFT, Ext(93)},
      {"Ctrl+F1", SDLK_F1, KMOD_LCTRL, Ext(94)},
      {"Ctrl+F10", SDLK_F10, KMOD_RCTRL, Ext(103)},
      {"Alt+F1", SDLK_F1, KMOD_LALT, Ext(104)},
      {"Alt+F10", SDLK_F10, KMOD_RALT, Ext(113)},
      {"Alt wins over Ctrl and Shift", SDLK_F2, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT, Ext(105)},
      {"Ctrl wins over Shift", SDLK_F2, KMOD_LCTRL | KMOD_LSHIFT, Ext(95)},
      {"Caps Lock leaves F keys alone", SDLK_F3, KMOD_CAPS, Ext(61)},
      {"Home", SDLK_HOME, KMOD_NONE, Ext(71)},
      {"Up", SDLK_UP, KMOD_NONE, Ext(72)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, Ext(73)},
      {"Left", SDLK_LEFT, KMOD_NONE, Ext(75)},
      {"Right", SDLK_RIGHT, KMOD_NONE, Ext(77)},
      {"End", SDLK_END, KMOD_NONE, Ext(79)},
      {"Down", SDLK_DOWN, KMOD_NONE, Ext(80)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
      {"Insert", SDLK_INSERT, KMOD_NONE, Ext(82)},
      {"Delete", SDLK_DELETE, KMOD_NONE, Ext(83)},
      {"Up with Num Lock on", SDLK_UP, KMOD_NUM, Ext(72)},
      {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, Ext(72)},
      {"keypad 2, Num Lock off", SDLK_KP_2, KMOD_NONE, Ext(80)},
      {"keypad 4, Num Lock off", SDLK_KP_4, KMOD_NONE, Ext(75)},
      {"keypad 6, Num Lock off", SDLK_KP_6, KMOD_NONE, Ext(77)},
      {"keypad 7, Num Lock off", SDLK_KP_7, KMOD_NONE, Ext(71)},
      {"keypad 9, Num Lock off", SDLK_KP_9, KMOD_NONE, Ext(73)},
      {"keypad 1, Num Lock off", SDLK_KP_1, KMOD_NONE, Ext(79)},
      {"keypad 3, Num Lock off", SDLK_KP_3, KMOD_NONE, Ext(81)},
      {"keypad 0, Num Lock off", SDLK_KP_0, KMOD_NONE, Ext(82)},
      {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, Ext(83)},
      {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, std::nullopt},
      // With Num Lock on the keypad types digits, which arrive as text.
      {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, std::nullopt},
      {"keypad point, Num Lock on", SDLK_KP_PERIOD, KMOD_NUM, std::nullopt},
      // Typed characters come from text events, not from the key press.
      {"letter", SDLK_a, KMOD_NONE, std::nullopt},
      {"Shift+letter", SDLK_q, KMOD_LSHIFT, std::nullopt},
      {"digit", SDLK_5, KMOD_NONE, std::nullopt},
      {"space", SDLK_SPACE, KMOD_NONE, std::nullopt},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, Chr(1)},
      {"Ctrl+Z", SDLK_z, KMOD_RCTRL, Chr(26)},
      {"Ctrl+Alt+letter (AltGr) types text", SDLK_e, KMOD_LCTRL | KMOD_RALT, std::nullopt},
      {"a modifier alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {"F11 has no code", SDLK_F11, KMOD_NONE, std::nullopt},
      {"an unknown key", SDLK_UNKNOWN, KMOD_NONE, std::nullopt},
      {"a wild key code", static_cast<SDL_Keycode>(0x7FFFFFFF), 0xFFFF, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    const std::optional<KeyStroke> got = MapSdlKey(c.key, c.mod);
    // Stops the whole test on a mismatch, because the lines below read through both optionals and
    // an empty one must not be dereferenced.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    // Both are empty here, as expected, so there are no codes to compare.
    if (!got) continue;
    EXPECT_EQ(got->ascii, c.expected->ascii) << c.what;
    EXPECT_EQ(got->scan, c.expected->scan) << c.what;
  }
}

// Shift+F6 is 84 + 5 = 89. One pushed stroke comes out as two codes, 0 and then 89, and leaves the
// buffer empty.
TEST(SdlKeyMap, AnExtendedKeyReachesTheGameAsZeroThenItsScanCode) {
  KeyBuffer keys;
  const std::optional<KeyStroke> shift_f6 = MapSdlKey(SDLK_F6, KMOD_LSHIFT);
  ASSERT_TRUE(shift_f6.has_value());
  keys.Push(*shift_f6);
  EXPECT_EQ(keys.PopCode(), 0);
  EXPECT_EQ(keys.PopCode(), 89);
  EXPECT_FALSE(keys.HasCode());
}

// Either Enter key with either Alt counts, and Num Lock being on does not get in the way; Enter
// without Alt, or Alt with another key, does not toggle.
TEST(SdlKeyMap, AltEnterTogglesFullScreenInsteadOfTypingEnter) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_F1, KMOD_LALT));
}

TEST(SdlKeyMap, TypedTextKeepsOnlyPrintableAscii) {
  struct ByteCase {
    char byte;
    bool typed;
  };
  // The cases sit on both edges of the printable range: 0x1f is just below the space and 0x7f just
  // above the tilde. 0xC3 and 0xA9 together are the UTF-8 form of an accented e, and each byte is
  // refused on its own.
  const ByteCase cases[] = {{'A', true},
                            {'z', true},
                            {' ', true},
                            {'~', true},
                            {'7', true},
                            {'\x1f', false},
                            {'\x7f', false},
                            {'\r', false},
                            {static_cast<char>(0xC3), false},
                            {static_cast<char>(0xA9), false}};
  for (const ByteCase& c : cases) {
    const std::optional<KeyStroke> got = MapTypedByte(c.byte);
    // The cast keeps the message readable where char is signed: 0xC3 prints as 195, not -61.
    EXPECT_EQ(got.has_value(), c.typed) << int(static_cast<unsigned char>(c.byte));
    if (got) {
      EXPECT_EQ(got->ascii, static_cast<unsigned char>(c.byte));
      EXPECT_EQ(got->scan, 0);
    }
  }
}

}  // namespace
}  // namespace quill
