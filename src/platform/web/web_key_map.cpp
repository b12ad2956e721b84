#include "platform/web/web_key_map.h"

#include <array>
#include <cstdint>

namespace quill {

namespace {

// One row per named key: the code it gives alone, and the scan codes with Shift, Ctrl or
// Alt held (0: same as alone).
struct NamedKey {
  std::string_view key;
  KeyStroke plain;
  uint8_t shift_scan = 0;
  uint8_t ctrl_scan = 0;
  uint8_t alt_scan = 0;
};

constexpr KeyStroke Typed(uint8_t ascii) {
  return KeyStroke{ascii, 0};
}
constexpr KeyStroke Extended(uint8_t scan) {
  return KeyStroke{0, scan};
}

constexpr NamedKey FunctionKey(std::string_view key, uint8_t n) {
  return NamedKey{key, Extended(static_cast<uint8_t>(58 + n)), static_cast<uint8_t>(83 + n),
                  static_cast<uint8_t>(93 + n), static_cast<uint8_t>(103 + n)};
}
constexpr NamedKey Plain(std::string_view key, KeyStroke stroke) {
  return NamedKey{key, stroke, 0, 0, 0};
}

// The keypad's keys with Num Lock off are named as the cursor block's by the browser.
constexpr std::array<NamedKey, 24> kNamedKeys = {{
    Plain("Enter", Typed(13)),
    Plain("Escape", Typed(27)),
    Plain("Backspace", Typed(8)),
    Plain("Tab", Typed(9)),
    FunctionKey("F1", 1),
    FunctionKey("F2", 2),
    FunctionKey("F3", 3),
    FunctionKey("F4", 4),
    FunctionKey("F5", 5),
    FunctionKey("F6", 6),
    FunctionKey("F7", 7),
    FunctionKey("F8", 8),
    FunctionKey("F9", 9),
    FunctionKey("F10", 10),
    Plain("Home", Extended(71)),
    Plain("ArrowUp", Extended(72)),
    Plain("PageUp", Extended(73)),
    Plain("ArrowLeft", Extended(75)),
    Plain("ArrowRight", Extended(77)),
    Plain("End", Extended(79)),
    Plain("ArrowDown", Extended(80)),
    Plain("PageDown", Extended(81)),
    Plain("Insert", Extended(82)),
    Plain("Delete", Extended(83)),
}};

}  // namespace

std::optional<KeyStroke> MapBrowserKey(std::string_view key, BrowserModifiers mods) {
  for (const NamedKey& row : kNamedKeys) {
    if (row.key != key) continue;
    // As the PC keyboard did: Alt before Ctrl before Shift.
    uint8_t scan = 0;
    if (mods.alt) {
      scan = row.alt_scan;
    } else if (mods.ctrl) {
      scan = row.ctrl_scan;
    } else if (mods.shift) {
      scan = row.shift_scan;
    }
    return scan != 0 ? Extended(scan) : row.plain;
  }
  if (key.size() != 1) return std::nullopt;
  const auto c = static_cast<unsigned char>(key[0]);
  if (c < 32 || c > 126) return std::nullopt;
  // Ctrl with a letter types no text; it gives the control code. Ctrl and Alt together
  // are AltGr on many layouts, which types its character.
  if (mods.ctrl && !mods.alt) {
    if (c >= 'a' && c <= 'z') return Typed(static_cast<uint8_t>(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return Typed(static_cast<uint8_t>(c - 'A' + 1));
    return std::nullopt;
  }
  if (mods.alt && !mods.ctrl) return std::nullopt;
  return Typed(c);
}

bool IsBrowserFullScreenToggle(std::string_view key, BrowserModifiers mods) {
  return key == "Enter" && mods.alt && !mods.ctrl;
}

}  // namespace quill
