// The page's keys give the codes the SDL window gives for the same presses.
#include "platform/web/web_key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quill {
namespace {

// One press and the code it must give; an empty expected means that MapBrowserKey has to decline
// the press.
struct KeyCase {
  const char* name;
  std::string_view key;
  BrowserModifiers mods;
  std::optional<KeyStroke> expected;
};

constexpr BrowserModifiers kNone{};
constexpr BrowserModifiers kShift{true, false, false};
constexpr BrowserModifiers kCtrl{false, true, false};
constexpr BrowserModifiers kAlt{false, false, true};
// AltGr arrives as Ctrl and Alt held together, so the mapping must tell the pair from either
// alone: with kAltGr "@" types itself, while kAlt with "x" gives nothing.
constexpr BrowserModifiers kAltGr{false, true, true};

KeyStroke Typed(uint8_t ascii) {
  return KeyStroke{ascii, 0};
}
// A key without a character has ascii 0 and its number in scan, the mirror of Typed, where scan
// stays 0.
KeyStroke Extended(uint8_t scan) {
  return KeyStroke{0, scan};
}

class BrowserKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeys, GiveTheWindowsCodes) {
  const KeyCase& c = GetParam();
  const std::optional<KeyStroke> got = MapBrowserKey(c.key, c.mods);
  // ASSERT_EQ ends the test when only one side has a value, so past the next line both hold one
  // and may be dereferenced.
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (!got) return;
  EXPECT_EQ(got->ascii, c.expected->ascii);
  EXPECT_EQ(got->scan, c.expected->scan);
}

// Unmodified function keys count up from F1 at 59, so F10 gives 59 + 9 = 68. Shift, Ctrl and Alt
// move a function key to other numbers, while Shift leaves the up arrow's 72 as it is. A control
// code is the letter's place in the alphabet whatever its case: "c" gives 3, and "Z" with Ctrl and
// Shift gives 26.
INSTANTIATE_TEST_SUITE_P(
    Presses, BrowserKeys,
    testing::Values(
        KeyCase{"Enter", "Enter", kNone, Typed(13)}, KeyCase{"Esc", "Escape", kNone, Typed(27)},
        KeyCase{"Backspace", "Backspace", kNone, Typed(8)}, KeyCase{"Tab", "Tab", kNone, Typed(9)},
        // The function keys the browser would take for itself reach the game.
        KeyCase{"F1", "F1", kNone, Extended(59)}, KeyCase{"F3", "F3", kNone, Extended(61)},
        KeyCase{"F5", "F5", kNone, Extended(63)}, KeyCase{"F7", "F7", kNone, Extended(65)},
        KeyCase{"F10", "F10", kNone, Extended(68)}, KeyCase{"ShiftF1", "F1", kShift, Extended(84)},
        KeyCase{"CtrlF5", "F5", kCtrl, Extended(98)}, KeyCase{"AltF7", "F7", kAlt, Extended(110)},
        KeyCase{"F11KeptByTheBrowser", "F11", kNone, std::nullopt},
        KeyCase{"F12KeptByTheBrowser", "F12", kNone, std::nullopt},
        // The cursor block, and the keypad with Num Lock off, which the browser names alike.
        KeyCase{"Home", "Home", kNone, Extended(71)}, KeyCase{"Up", "ArrowUp", kNone, Extended(72)},
        KeyCase{"PgUp", "PageUp", kNone, Extended(73)},
        KeyCase{"Left", "ArrowLeft", kNone, Extended(75)},
        KeyCase{"Right", "ArrowRight", kNone, Extended(77)},
        KeyCase{"End", "End", kNone, Extended(79)},
        KeyCase{"Down", "ArrowDown", kNone, Extended(80)},
        KeyCase{"PgDn", "PageDown", kNone, Extended(81)},
        KeyCase{"Insert", "Insert", kNone, Extended(82)},
        KeyCase{"Delete", "Delete", kNone, Extended(83)},
        KeyCase{"ShiftedArrowStaysAnArrow", "ArrowUp", kShift, Extended(72)},
        // Characters type themselves as the layout gives them; Ctrl with a letter gives its
        // control code; Alt with a character gives nothing; AltGr types.
        KeyCase{"Letter", "a", kNone, Typed('a')}, KeyCase{"Capital", "Y", kShift, Typed('Y')},
        KeyCase{"Space", " ", kNone, Typed(' ')}, KeyCase{"Digit", "7", kNone, Typed('7')},
        KeyCase{"Tilde", "~", kShift, Typed('~')}, KeyCase{"CtrlLetter", "c", kCtrl, Typed(3)},
        KeyCase{"CtrlShiftLetter", "Z", BrowserModifiers{true, true, false}, Typed(26)},
        KeyCase{"CtrlDigit", "1", kCtrl, std::nullopt},
        KeyCase{"AltLetter", "x", kAlt, std::nullopt},
        KeyCase{"AltGrCharacter", "@", kAltGr, Typed('@')},
        KeyCase{"NonAscii", "\xc3\xa9", kNone, std::nullopt},
        KeyCase{"Modifier", "Shift", kShift, std::nullopt},
        KeyCase{"Dead", "Dead", kNone, std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& param_info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them
      // unique, which the key could not offer: "F1" occurs twice and "~" is neither letter nor
      // digit.
      return std::string(param_info.param.name);
    });

TEST(BrowserFullScreen, IsAltEnterOnly) {
  EXPECT_TRUE(IsBrowserFullScreenToggle("Enter", kAlt));
  EXPECT_FALSE(IsBrowserFullScreenToggle("Enter", kNone));
  // AltGr sets Alt as well, so a check of Alt alone would take this press for the toggle.
  EXPECT_FALSE(IsBrowserFullScreenToggle("Enter", kAltGr));
  EXPECT_FALSE(IsBrowserFullScreenToggle("F5", kAlt));
}

}  // namespace
}  // namespace quill
