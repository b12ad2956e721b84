#include "screens/options_screen.h"

#include "pictures/screen_places.h"
#include "platform/key_codes.h"
#include "screens/click_keys.h"
#include "screens/click_targets.h"
#include "screens/sounds.h"

namespace quill {

namespace {

constexpr int kPointerFrames = 4;
constexpr int kPointerFrameMs = 75;
constexpr int kSoundRow = 1, kTakeBackRow = 2, kAlertRow = 3;

Image OptionBox(const Game& g, bool on) {
  return on ? g.images.OptionOnImage : g.images.OptionOffImage;
}

// The sound box and, as sound says, the alert row: its marker, and its box ticked only
// while both sound and the alert are on.
void DrawSoundAndAlert(Game& g) {
  Platform& p = g.platform;
  p.DrawImage(kSoundBoxX, kSoundBoxY, OptionBox(g, g.SoundOn), PutCopy);
  p.DrawImage(kAlertLabelX, kAlertLabelY,
              g.SoundOn ? g.images.AlertLabelImage : g.images.AlertLabelOffImage, PutCopy);
  p.DrawImage(kAlertBoxX, kAlertBoxY, OptionBox(g, g.SoundOn && g.AlertOn), PutCopy);
}

void DrawTakeBack(Game& g) {
  g.platform.DrawImage(kTakeBackBoxX, kTakeBackBoxY, OptionBox(g, g.TakeBackOn), PutCopy);
}

// The next row up or down, wrapping; the alert row is skipped while sound is off.
int NextRow(const Game& g, int row, bool up) {
  if (up) {
    if (--row < 1) row = kOptionRows;
    if (row == kAlertRow && !g.SoundOn) row = kTakeBackRow;
  } else {
    if (++row > kOptionRows) row = 1;
    if (row == kAlertRow && !g.SoundOn) row = kSoundRow;
  }
  return row;
}

// A click on a row: the arrows that bring the pointer there from `row`, then Enter; on
// the Esc line, Esc. The alert row, struck out while sound is off, takes no click.
std::vector<KeyStroke> OptionsClickKeys(const Game& g, int row, PageClick click) {
  if (Contains(kOptionsBackArea, click)) return {TypedKey(kKeyEsc)};
  for (int target = 1; target <= kOptionRows; ++target) {
    if (!Contains(OptionRowArea(target), click)) continue;
    if (target == kAlertRow && !g.SoundOn) return {};
    std::vector<KeyStroke> keys;
    for (int at = row; at != target; at = NextRow(g, at, false))
      keys.push_back(ExtendedKey(kKeyDown));
    keys.push_back(TypedKey(kKeyEnter));
    return keys;
  }
  return {};
}

void SwitchOption(Game& g, int row) {
  switch (row) {
    case kSoundRow:
      // AlertOn keeps its value; only the alert row shows it off meanwhile.
      g.SoundOn = g.SoundOn ? 0 : 1;
      DrawSoundAndAlert(g);
      break;
    case kTakeBackRow:
      g.TakeBackOn = g.TakeBackOn ? 0 : 1;
      DrawTakeBack(g);
      break;
    default:
      g.AlertOn = g.AlertOn ? 0 : 1;
      g.platform.DrawImage(kAlertBoxX, kAlertBoxY, OptionBox(g, g.AlertOn), PutCopy);
      break;
  }
}

}  // namespace

void OptionsScreen(Game& g) {
  Platform& p = g.platform;
  g.ScreenShown = 0;
  p.ShowPage(1);
  if (g.OptionsFromMenu) g.ShowPictureNamed();
  DrawSoundAndAlert(g);
  DrawTakeBack(g);
  p.ShowPage(0);

  int row = kSoundRow;
  int frame = 1;
  const Platform::ClicksMean clicks(
      p, [&g, &row](PageClick c) { return OptionsClickKeys(g, row, c); });
  while (!g.ScreenShown) {
    do {
      p.DrawImage(kOptionsPointerX, OptionsPointerY(row), g.images.PointerImages[frame], PutCopy);
      p.Pause(kPointerFrameMs);
      if (++frame > kPointerFrames) frame = 1;
    } while (!p.KeyWaiting());
    g.LastKey = p.NextKey();
    if (p.KeyWaiting()) g.LastKey = p.NextKey();

    // Compared as they come: the capitals H, K, M, P act as the arrows, not the small ones.
    const uint8_t key = g.LastKey;
    const bool up = key == kKeyUp || key == kKeyLeft;
    const bool down = key == kKeyRight || key == kKeyDown;
    if (up || down) {
      p.DrawImage(kOptionsPointerX, OptionsPointerY(row), g.images.PointerBlankImage, PutCopy);
      frame = 1;
      if (g.SoundOn) CursorChirp(p);
      row = NextRow(g, row, up);
    } else if (key == kKeyEnter || key == kKeySpace || key == kKeyEsc) {
      g.LastKey = 0;
      if (key == kKeyEsc) {
        g.ScreenShown = 1;
      } else {
        SwitchOption(g, row);
      }
    }
  }
  g.OptionsFromMenu = 0;
  p.GameOptionsChosen(GameOptions{g.SoundOn, g.TakeBackOn, g.AlertOn});
}

}  // namespace quill
