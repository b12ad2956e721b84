// Pictures .000, .005 and .006: the title, the main menu and the options screen.
#include <stdexcept>
#include <string>

#include "pictures/screen_places.h"
#include "tools/picture_tool/motif.h"
#include "tools/picture_tool/pictures.h"
#include "tools/picture_tool/sprites.h"

namespace art {

namespace {

// The game's name in the large serif, with a drop shadow and an outline.
void DrawGameName(Canvas& c, const Font& font, int centre_x, int y, const std::string& name) {
  const int x = centre_x - font.Width(name) / 2;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) font.Draw(c, x + dx, y + dy, name, Black);
  font.Draw(c, x + 3, y + 2, name, Red);
  font.Draw(c, x + 2, y + 1, name, Brown);
  font.Draw(c, x, y, name, Yellow);
  // a lighter top edge on every letter
  Canvas top;
  font.Draw(top, x, y, name, White);
  for (int py = 1; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px)
      if (top.Get(px, py) == White && top.Get(px, py - 1) != White) c.Set(px, py, White);
}

void DrawMenuBox(Canvas& c, int x1, int y1, int x2, int y2) {
  c.Fill(x1, y1, x2, y2, kMenuGround);
  c.Box(x1, y1, x2, y2, Black);
  c.Box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, LightCyan);
  c.Box(x1 + 3, y1 + 2, x2 - 3, y2 - 2, Cyan);
}

// The options' emblem: a loudspeaker, left of the box. It sends out no waves: the picture
// stays the same while the sound is off.
void DrawLoudspeaker(Canvas& c, int x, int y) {
  c.Fill(x, y - 6, x + 13, y + 6, LightGrey);  // the magnet
  c.Box(x, y - 6, x + 13, y + 6, DarkGrey);
  for (int i = 0; i <= 24; ++i) {
    // the cone widens to the right
    const int half = 6 + i * 10 / 24;
    c.VLine(x + 14 + i, y - half, y + half, i % 6 == 5 ? LightGrey : White);
    c.Set(x + 14 + i, y - half, DarkGrey);
    c.Set(x + 14 + i, y + half, DarkGrey);
  }
}

}  // namespace

void DrawTitlePicture(Canvas& c, const Sources& s) {
  const auto& text = Section(s.screens, "title");
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  // a starry dark blue sky behind the name
  c.Fill(0, 0, kWidth - 1, 70, Blue);
  for (int i = 0; i < 60; ++i)
    c.Set((i * 211 + 37) % kWidth, (i * 53 + 11) % 68, i % 3 ? LightBlue : White);
  c.HLine(0, kWidth - 1, 71, LightBlue);
  DrawGameName(c, s.fonts.title, 320, 14, text.at(0));
  s.fonts.body.DrawCentred(c, 320, 56, text.at(1), LightCyan);

  // eight colours at play: a diagonal five for blue, a pair about to fall, and more
  DrawBoardMotif(c, 104, 84, 27, 11,
                 ".........................../"
                 "..1........2.........7...../"
                 "...1.......2..6.....7.5..../"
                 "....1...3..2...6...7...5.../"
                 ".....1...3.2....6..8....5../"
                 "......a...34.....6........./"
                 "..........4..8....2.5.5..../"
                 ".....7...4...8............./"
                 "....7...4....8.....133x..../"
                 "...7.........8............./"
                 "...........................");
  s.fonts.body.DrawCentred(c, 320, 178, text.at(2), White);
  s.fonts.small.DrawCentred(c, 320, 190, text.at(3), DarkGrey);
}

void DrawMainMenu(Canvas& c, const Sources& s) {
  const auto& text = Section(s.screens, "menu");
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  s.fonts.heading.DrawCentred(c, 320, 6, text.at(0), Yellow);
  s.fonts.small.DrawCentred(c, 320, 23, text.at(1), LightCyan);
  DrawMenuBox(c, 240, 42, 476, 142);
  // the items' first letters line up by their ink, not by their cells
  const int ink_x = 280 + s.fonts.body.InkLeft(text.at(2));
  for (int k = 1; k <= 6; ++k)
    DrawRich(c, s.fonts.body, ink_x - s.fonts.body.InkLeft(text.at(1 + k)),
             quill::MenuPointerY(k) - 1, text.at(1 + k), White, Yellow);
  // at the left a five in a row, at the right a pair about to be taken
  DrawBoardMotif(c, 20, 50, 12, 10,
                 "............/..1........./...1..2...../....1.2....../.....12....../"
                 "......a.2..../.......3..../..4.....3.../...4.4..3..../............");
  DrawBoardMotif(c, 502, 50, 8, 10,
                 "......../.5....../..5...6./...5.6../...5566x/"
                 "......7./.....7.8/....7..8/......../........");
  DrawRichCentred(c, s.fonts.body, 320, 156, text.at(8), LightGrey, Yellow);
  DrawRichCentred(c, s.fonts.body, 320, 168, text.at(9), LightGrey, Yellow);
  s.fonts.small.DrawCentred(c, 320, 190, text.at(10), DarkGrey);
}

void DrawOptionsScreen(Canvas& c, const Sources& s) {
  const auto& text = Section(s.screens, "options");
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  s.fonts.heading.DrawCentred(c, 320, 10, text.at(0), Yellow);
  s.fonts.small.DrawCentred(c, 320, 28, text.at(1), LightCyan);
  DrawMenuBox(c, 244, 52, 604, 114);
  // the rows: the name at the pointer's right, dots leading to the box where the game
  // shows the option's state (the boxes do not line up), and what the option does
  const int rows_y[3] = {quill::kSoundBoxY + 2, quill::kTakeBackBoxY + 2, quill::kAlertBoxY + 2};
  const int box_x[3] = {quill::kSoundBoxX, quill::kTakeBackBoxX, quill::kAlertBoxX};
  constexpr int kLabelX = 278;
  constexpr int kDotStep = 4;
  for (int r = 0; r < 3; ++r) {
    const std::string& label = text.at(2 + r);
    // on the body text's baseline, as the main menu's items stand
    const int label_y = rows_y[r] - 1 + s.fonts.body.Ascent() - s.fonts.label.Ascent();
    const int label_end = s.fonts.label.Draw(c, kLabelX, label_y, label, White);
    DrawOptionOff(c, s.fonts, box_x[r], rows_y[r] - 2);
    // the dots end a step before the box, and at least three lead to it
    const int last_dot = box_x[r] - 3;
    if (last_dot - 2 * kDotStep < label_end + 2)
      throw std::runtime_error("options: no room for the dots after " + label);
    for (int dx = last_dot; dx >= label_end + 2; dx -= kDotStep)
      c.Set(dx, rows_y[r] + 5, LightBlue);
    DrawRich(c, s.fonts.small, 402, rows_y[r], text.at(5 + r), LightCyan, Yellow);
  }
  DrawRichCentred(c, s.fonts.body, 320, 132, text.at(8), LightGrey, Yellow);
  DrawRichCentred(c, s.fonts.body, 320, 144, text.at(9), LightGrey, Yellow);
  DrawRichCentred(c, s.fonts.body, 320, 156, text.at(10), LightGrey, Yellow);
  DrawLoudspeaker(c, 70, 83);
}

}  // namespace art
