// Every place on the screen that the game draws at or cuts from, written once. The sprite
// atlas cuts the game screen's areas at these places, the screens put them back here, and
// the picture tool draws the pictures to match.
#pragma once

namespace quill {

// A screen rectangle, corners inclusive.
struct ScreenArea {
  int left, top, right, bottom;
};

// The whole screen, saved while a full-screen page is visited.
inline constexpr ScreenArea kWholeScreen{0, 0, 639, 199};

// The game screen (picture .001): the areas that are put back to clear them.
inline constexpr ScreenArea kBoardArea{179, 6, 630, 184};
inline constexpr ScreenArea kDialogArea{251, 51, 557, 139};
inline constexpr ScreenArea kCaptureArea{108, 64, 166, 179};
inline constexpr ScreenArea kRosterArea{8, 60, 108, 184};

// Panels: 275 x 41 ones at (DialogX, DialogY), the 275 x 62 ones 11 higher.
inline constexpr int DialogX = 267;
inline constexpr int DialogY = 75;
inline constexpr int kTallPanelX = DialogX, kTallPanelY = DialogY - 11;

// The end-of-game panel (a tall panel) and the winner's blinking stone on it.
inline constexpr int kWinnerStoneX = 357, kWinnerStoneY = 79;

// The name-entry panel (a tall panel): the player's number and the typed letters.
inline constexpr int kPlayerNumberX = 352, kPlayerNumberY = 100;
inline constexpr int kPanelLetterX = 380, kPanelLetterY = 99;

// The roster column: player k's stone and name.
inline constexpr int kRosterStoneX = 10;
inline constexpr int kRosterNameX = 27;
constexpr int RosterStoneY(int player) {
  return 52 + 15 * player;
}
constexpr int RosterNameY(int player) {
  return 50 + 15 * player;
}

// The scoreboard: the small stones of player k's pair n (1..5), stone m (1 = upper).
constexpr int SmallStoneX(int pair) {
  return 96 + 12 * pair;
}
constexpr int SmallStoneY(int player, int stone) {
  return 43 + 15 * player + 6 * stone;
}

// The main menu (picture .005): the notice shown over it, and the area saved under it.
inline constexpr ScreenArea kMenuNoticeArea{164, 57, 470, 145};
inline constexpr int kMenuNoticeX = DialogX - 87, kMenuNoticeY = DialogY + 6;

// The menu pointer beside item k (1..6).
inline constexpr int kMenuPointerX = 259;
inline constexpr int kMenuItems = 6;
constexpr int MenuPointerY(int item) {
  return 38 + 15 * item;
}

// The options screen (picture .006): the boxes of the three options, the alert row's
// marker (which covers the pointer's place on that row) and the pointer beside row r
// (1 sound, 2 take-back, 3 alert).
inline constexpr int kSoundBoxX = 340, kSoundBoxY = 66;
inline constexpr int kTakeBackBoxX = 370, kTakeBackBoxY = 81;
inline constexpr int kAlertBoxX = 371, kAlertBoxY = 96;
inline constexpr int kAlertLabelX = 255, kAlertLabelY = 96;
inline constexpr int kOptionsPointerX = 259;
inline constexpr int kOptionRows = 3;
constexpr int OptionsPointerY(int row) {
  return 53 + 15 * row;
}

}  // namespace quill
