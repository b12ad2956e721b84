// The places a click chooses something on, written once: the menu items, the option
// rows, the answers of the questions, the keys named on the panels and the pages. Each
// covers the words the picture shows there, with a little room around them.
#pragma once

#include <array>

#include "pictures/screen_places.h"
#include "platform/key_buffer.h"

namespace quill {

constexpr bool Contains(const ScreenArea& a, PageClick c) {
  return c.x >= a.left && c.x <= a.right && c.y >= a.top && c.y <= a.bottom;
}

// The main menu: item k (1..6) is the row of its words across the menu's box.
inline constexpr int kMenuItemsLeft = 242, kMenuItemsRight = 474;
constexpr ScreenArea MenuItemArea(int item) {
  return {kMenuItemsLeft, MenuPointerY(item) - 4, kMenuItemsRight, MenuPointerY(item) + 10};
}

// The options screen: row r (1 sound, 2 take-back, 3 alert) across its box, and the
// line that names Esc.
inline constexpr int kOptionRowsLeft = 246, kOptionRowsRight = 602;
constexpr ScreenArea OptionRowArea(int row) {
  return {kOptionRowsLeft, OptionsPointerY(row) - 4, kOptionRowsRight, OptionsPointerY(row) + 10};
}
inline constexpr ScreenArea kOptionsBackArea{253, 154, 384, 165};

// The picture pages: above the footer the left half turns back and the right half on;
// the footer's last words name the keys that leave.
inline constexpr int kPageFooterTop = 187;
inline constexpr int kPageMiddleX = 320;
inline constexpr ScreenArea kPageLeaveArea{530, kPageFooterTop, 639, 199};

// A question panel at (DialogX, DialogY) ends its first line with "(Y/N)": the answer
// keys' group starts `group_x` from the panel's left, Y on its left half, N on its right.
inline constexpr int kAnswerTop = 7, kAnswerBottom = 20, kAnswerHalfWidth = 23;
constexpr ScreenArea YesArea(int group_x) {
  return {DialogX + group_x - 2, DialogY + kAnswerTop, DialogX + group_x + kAnswerHalfWidth - 2,
          DialogY + kAnswerBottom};
}
constexpr ScreenArea NoArea(int group_x) {
  return {DialogX + group_x + kAnswerHalfWidth - 1, DialogY + kAnswerTop,
          DialogX + group_x + 2 * kAnswerHalfWidth, DialogY + kAnswerBottom};
}
inline constexpr int kNewPlayersAnswersX = 179;
inline constexpr int kSaveGameAnswersX = 189;
inline constexpr int kLoadGameAnswersX = 199;
inline constexpr int kNewGameAnswersX = 204;
inline constexpr int kQuitGameAnswersX = 194;
inline constexpr int kOverwriteSaveAnswersX = 184;

// The player-count panel names its first and last count; the roster rows of players 2
// to 8 stand for their counts too.
inline constexpr ScreenArea kFewestPlayersArea{DialogX + 179, DialogY + 21, DialogX + 188,
                                               DialogY + 31};
inline constexpr ScreenArea kMostPlayersArea{DialogX + 204, DialogY + 21, DialogX + 213,
                                             DialogY + 31};
constexpr ScreenArea RosterRowArea(int player) {
  return {kRosterArea.left, RosterStoneY(player) - 4, kRosterArea.right, RosterStoneY(player) + 10};
}

// The name-entry panel (a tall panel): its note names Tab, its last line Enter,
// Backspace and Esc.
inline constexpr ScreenArea kNameTabArea{kTallPanelX + 133, kTallPanelY + 17, kTallPanelX + 246,
                                         kTallPanelY + 27};
inline constexpr ScreenArea kNameEnterArea{kTallPanelX + 8, kTallPanelY + 47, kTallPanelX + 64,
                                           kTallPanelY + 58};
inline constexpr ScreenArea kNameBackspaceArea{kTallPanelX + 68, kTallPanelY + 47,
                                               kTallPanelX + 144, kTallPanelY + 58};
inline constexpr ScreenArea kNameEscArea{kTallPanelX + 148, kTallPanelY + 47, kTallPanelX + 266,
                                         kTallPanelY + 58};

// The game screen's key card line: F1 to F7, then S, each with the word after it.
inline constexpr int kKeyCardTop = 190, kKeyCardBottom = 199;
inline constexpr std::array<ScreenArea, 8> kKeyCardAreas = {{
    {126, kKeyCardTop, 164, kKeyCardBottom},  // F1 help
    {171, kKeyCardTop, 204, kKeyCardBottom},  // F2 new
    {211, kKeyCardTop, 264, kKeyCardBottom},  // F3 options
    {271, kKeyCardTop, 309, kKeyCardBottom},  // F4 load
    {316, kKeyCardTop, 354, kKeyCardBottom},  // F5 save
    {361, kKeyCardTop, 399, kKeyCardBottom},  // F6 card
    {406, kKeyCardTop, 449, kKeyCardBottom},  // F7 leave
    {456, kKeyCardTop, 514, kKeyCardBottom},  // S take back
}};

}  // namespace quill
