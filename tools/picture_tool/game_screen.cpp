// Picture .001: the game screen. The board with its 616 points, the roster column with
// its stone rack, the captured-pairs column, the game's name and the keys.
#include "pictures/screen_places.h"
#include "tools/picture_tool/pictures.h"
#include "tools/picture_tool/sprites.h"

namespace art {

// The wooden frame around the board surface (the board area).
void DrawBoardFrame(Canvas& c, int x1, int y1, int x2, int y2) {
  c.Fill(x1 - 6, y1 - 6, x2 + 6, y2 + 6, Red);
  c.Box(x1 - 6, y1 - 6, x2 + 6, y2 + 6, Black);
  c.HLine(x1 - 5, x2 + 5, y1 - 5, LightRed);
  c.VLine(x1 - 5, y1 - 5, y2 + 5, LightRed);
  c.HLine(x1 - 4, x2 + 5, y2 + 5, Black);
  c.VLine(x2 + 5, y1 - 4, y2 + 5, Black);
  c.Box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, Black);
}

void DrawGameScreen(Canvas& c, const Sources& s) {
  const auto& text = Section(s.screens, "game screen");
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);

  // the game's name in two lines over the left column, each line with room of its own:
  // capitals on rows 4..12 and 17..25, the small line on rows 30..36
  const Font& title = s.fonts.heading;
  c.Fill(0, 0, 168, 41, Blue);
  c.HLine(0, 168, 42, LightBlue);
  title.DrawCentred(c, 85, 1, text.at(0), Yellow);
  title.DrawCentred(c, 85, 14, text.at(1), Yellow);
  s.fonts.body.DrawCentred(c, 85, 30, text.at(2), LightCyan);

  // headings of the roster and the captured pairs
  s.fonts.body.Draw(c, 9, 47, text.at(3), LightCyan);
  s.fonts.body.Draw(c, 112, 47, text.at(4), LightCyan);
  c.HLine(8, 104, 57, DarkGrey);
  c.HLine(110, 166, 57, DarkGrey);

  // the stone rack: every roster stone stands on the stone ground
  c.Fill(8, 60, 25, 184, kStoneGround);
  c.VLine(8, 60, 184, Red);
  c.VLine(25, 60, 184, Red);
  c.HLine(8, 25, 184, Red);

  DrawBoardFrame(c, quill::kBoardArea.left, quill::kBoardArea.top, quill::kBoardArea.right,
                 quill::kBoardArea.bottom);
  DrawBoardSurface(c);

  // the keys along the foot of the screen, their descenders above its last row, and the
  // version on the same line
  constexpr int kKeyStripY = kHeight - 9;
  const std::string& keys = text.at(5);
  DrawRichCentred(c, s.fonts.small, 320, kKeyStripY, keys, LightGrey, Yellow);
  s.fonts.small.DrawCentred(c, 85, kKeyStripY, text.at(6), DarkGrey);
}

}  // namespace art
