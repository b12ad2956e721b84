// Pictures .003 and .004: the question and notice panels, the name-entry and end-of-game
// panels, the selection pointer and the player numbers.
#include <stdexcept>
#include <string>

#include "rules/board_geometry.h"
#include "tools/picture_tool/letters.h"
#include "tools/picture_tool/pictures.h"
#include "tools/picture_tool/sprites.h"

namespace art {

namespace {

// Room for a line inside the panel's frame.
constexpr int kPanelTextRoom = kPanelWidth - 16;

// A line wider than `room` would run into the frame or past the panel: the tool refuses it.
void RequireFits(const Font& font, const std::string& line, int room, const std::string& name) {
  const int width = RichWidth(font, line);
  if (width > room)
    throw std::runtime_error("panel [" + name + "]: a line is too wide (" + std::to_string(width) +
                             " px, room for " + std::to_string(room) + "): " + line);
}

// A 275 x 41 panel of one or two lines of text, centred.
void DrawTextPanel(Canvas& c, const Sources& s, int x, int y, const std::string& name) {
  DrawPanelFrame(c, x, y, x + kPanelWidth - 1, y + kPanelHeight - 1);
  const auto& lines = Section(s.panels, name);
  const int centre = x + kPanelWidth / 2;
  RequireFits(s.fonts.body, lines.at(0), kPanelTextRoom, name);
  if (lines.size() == 1) {
    DrawRichCentred(c, s.fonts.body, centre, y + 16, lines[0], kPanelText, kPanelKeys);
  } else {
    RequireFits(s.fonts.small, lines.at(1), kPanelTextRoom, name);
    DrawRichCentred(c, s.fonts.body, centre, y + 10, lines.at(0), kPanelText, kPanelKeys);
    DrawRichCentred(c, s.fonts.small, centre, y + 23, lines.at(1), LightCyan, kPanelKeys);
  }
}

void DrawNameEntryPanel(Canvas& c, const Sources& s, int x, int y) {
  DrawPanelFrame(c, x, y, x + kPanelWidth - 1, y + kTallPanelHeight - 1);
  const auto& lines = Section(s.panels, "name entry");
  RequireFits(s.fonts.body, lines.at(0), kPanelTextRoom, "name entry");
  RequireFits(s.fonts.small, lines.at(1), kPanelTextRoom, "name entry");
  RequireFits(s.fonts.body, lines.at(2), kPlayerNumberDx - 6 - 8, "name entry");
  // the keys' line keeps clear of the frame's inner edges by a few pixels on both sides
  RequireFits(s.fonts.small, lines.at(3), kPanelTextRoom - 8, "name entry");
  const int centre = x + kPanelWidth / 2;
  DrawRichCentred(c, s.fonts.body, centre, y + 8, lines.at(0), kPanelText, kPanelKeys);
  DrawRichCentred(c, s.fonts.small, centre, y + 19, lines.at(1), LightCyan, kPanelKeys);
  // "Player" and the number's box, then the field the letters are typed into
  const int row_y = y + kNameLettersDy;
  s.fonts.body.Draw(c, x + kPlayerNumberDx - 6 - s.fonts.body.Width(lines.at(2)), row_y + 1,
                    lines.at(2), kPanelText);
  DrawSunkField(c, x + kPlayerNumberDx, y + kPlayerNumberDy, x + kPlayerNumberDx + 10,
                y + kPlayerNumberDy + 8, kNameField);
  // the field holds the letters' 11 rows and a blank one above; its lit edge is the row
  // below them
  DrawSunkField(c, x + kNameLettersDx - 3, row_y - 1, x + kPanelWidth - 14, row_y + kLetterRows - 1,
                kNameField);
  // the keys' line, descenders and all, with a blank row between it and the field's edge
  // above and the frame's shadow line below
  DrawRichCentred(c, s.fonts.small, centre, row_y + kLetterRows + 2, lines.at(3), LightCyan,
                  kPanelKeys);
}

void DrawGameOverPanel(Canvas& c, const Sources& s, int x, int y) {
  DrawPanelFrame(c, x, y, x + kPanelWidth - 1, y + kTallPanelHeight - 1);
  const auto& lines = Section(s.panels, "game over");
  const int sx = x + kWinnerStoneDx, sy = y + kWinnerStoneDy;
  // the socket the winner's stone blinks in
  c.Fill(sx - 3, sy - 2, sx + kStoneWidth + 2, sy + kStoneHeight + 1, kStoneGround);
  c.HLine(sx - 4, sx + kStoneWidth + 3, sy - 3, Black);
  c.VLine(sx - 4, sy - 3, sy + kStoneHeight + 2, Black);
  c.HLine(sx - 4, sx + kStoneWidth + 3, sy + kStoneHeight + 2, Yellow);
  c.VLine(sx + kStoneWidth + 3, sy - 2, sy + kStoneHeight + 2, Yellow);
  // a fanfare of sparks to the left of the socket, the words to its right
  for (int i = 0; i < 3; ++i) {
    const int px = sx - 22 - 22 * i, py = sy + 3 + (i == 1 ? -2 : 1);
    c.HLine(px - 3, px + 3, py, i == 1 ? White : Yellow);
    c.VLine(px, py - 2, py + 2, i == 1 ? White : Yellow);
    c.Set(px - 2, py - 1, Yellow);
    c.Set(px + 2, py + 1, Yellow);
  }
  RequireFits(s.fonts.body, lines.at(0), kPanelWidth - 8 - (kWinnerStoneDx + kStoneWidth + 9),
              "game over");
  RequireFits(s.fonts.small, lines.at(1), kPanelTextRoom, "game over");
  RequireFits(s.fonts.small, lines.at(2), kPanelTextRoom, "game over");
  s.fonts.body.Draw(c, sx + kStoneWidth + 9, sy, lines.at(0), Yellow);
  const int centre = x + kPanelWidth / 2;
  DrawRichCentred(c, s.fonts.small, centre, y + 30, lines.at(1), LightCyan, kPanelKeys);
  DrawRichCentred(c, s.fonts.small, centre, y + 40, lines.at(2), LightCyan, kPanelKeys);
}

// Player k's number as the name-entry panel shows it, 11 x 9, on the field's black.
void DrawPlayerNumber(Canvas& c, int x, int y, int k) {
  c.Fill(x, y, x + 10, y + 8, kNameField);
  const LetterCells digit = [&] {
    // the digits come from the same bold font as the letters
    const Font font = Font::Outline(kDejaVuSansBoldPath, 12, 10);
    const GlyphBitmap g = font.Glyph(static_cast<char32_t>('0' + k));
    LetterCells cells;
    cells.width = 11;
    cells.cells.assign(11 * kLetterRows, 0);
    const int left = (11 - g.width) / 2;
    const int top = 8 - g.top;
    for (int gy = 0; gy < g.height; ++gy)
      for (int gx = 0; gx < g.width; ++gx)
        if (g.At(gx, gy) && top + gy >= 0 && top + gy < 9)
          cells.cells[(top + gy) * 11 + left + gx] = 1;
    return cells;
  }();
  for (int dy = 0; dy < 9; ++dy)
    for (int dx = 0; dx < 11; ++dx)
      if (digit.At(dx, dy)) c.Set(x + dx, y + dy, quill::PlayerColour[k]);
}

}  // namespace

void DrawQuestionPanels(Canvas& c, const Sources& s) {
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  DrawTextPanel(c, s, 0, 0, "player count");
  DrawTextPanel(c, s, 0, 42, "new players");
  DrawTextPanel(c, s, 0, 84, "save game");
  DrawTextPanel(c, s, 0, 126, "load game");
  DrawTextPanel(c, s, 278, 42, "new game");
  DrawTextPanel(c, s, 278, 84, "quit game");
  DrawNameEntryPanel(c, s, 278, 126);
  // the pointer's blank and its four frames, on the menus' ground
  c.Fill(0, 169, 92, 177, kMenuGround);
  c.Fill(1, 170, 14, 176, kMenuGround);
  for (int i = 1; i <= 4; ++i) DrawPointer(c, 1 + 19 * i, 170, i);
  for (int k = 1; k <= 8; ++k) DrawPlayerNumber(c, 139 + 16 * (k - 1), 174, k);
  const auto& legend = Section(s.screens, "panel sheet");
  for (size_t i = 0; i < legend.size() && i < 2; ++i)
    s.fonts.small.Draw(c, 284, 6 + 10 * static_cast<int>(i), legend[i], DarkGrey);
}

void DrawNoticePanels(Canvas& c, const Sources& s) {
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  DrawTextPanel(c, s, 0, 0, "overwrite save");
  DrawTextPanel(c, s, 0, 42, "no saved game");
  DrawTextPanel(c, s, 0, 84, "nothing to save");
  DrawTextPanel(c, s, 0, 126, "save failed");
  DrawTextPanel(c, s, 278, 42, "record failed");
  DrawGameOverPanel(c, s, 278, 126);
  const auto& legend = Section(s.screens, "notice sheet");
  for (size_t i = 0; i < legend.size() && i < 2; ++i)
    s.fonts.small.Draw(c, 284, 6 + 10 * static_cast<int>(i), legend[i], DarkGrey);
}

}  // namespace art
