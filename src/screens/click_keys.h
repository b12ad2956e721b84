// What a click means on each screen: the keys that screen would read for it, so a click
// chooses what the keys would and the screens read only keys. Empty: the click chooses
// nothing there.
#pragma once

#include <vector>

#include "platform/key_buffer.h"
#include "rules/game.h"

namespace quill {

// An extended key: 0, then its scan code.
constexpr KeyStroke ExtendedKey(uint8_t scan) {
  return KeyStroke{0, scan};
}
constexpr KeyStroke TypedKey(uint8_t code) {
  return KeyStroke{code, 0};
}

// The main menu with the pointer at `choice`: an item is the arrows that bring the
// pointer there the shorter way round, then Enter.
std::vector<KeyStroke> MenuClickKeys(int choice, PageClick click);
// A picture page: Left on the left half, Right on the right half, Esc on the footer's
// leaving keys.
std::vector<KeyStroke> PageClickKeys(PageClick click);
// A panel that any key closes: any click is Enter.
std::vector<KeyStroke> AnyClickKeys(PageClick click);
// A question: Y or N on the panel's answer keys. `panel` is the question's image.
std::vector<KeyStroke> AnswerClickKeys(const Game& g, const uint8_t* panel, PageClick click);
// The game screen's key card: the function key (or S) whose name is clicked.
std::vector<KeyStroke> KeyCardClickKeys(PageClick click);
// The player count: the panel's first and last counts, and the roster row of the count.
std::vector<KeyStroke> PlayerCountClickKeys(PageClick click);
// A player's name: the keys named on the name-entry panel.
std::vector<KeyStroke> NameEntryClickKeys(PageClick click);

}  // namespace quill
