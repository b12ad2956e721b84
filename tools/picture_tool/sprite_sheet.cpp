// Picture .002: the sprite sheet. Stones, the stone blank, captured stones, the thirteen
// glyph rows, the board tiles and the option boxes, at the places the catalogue cuts.
#include "pictures/image_catalogue.h"
#include "rules/board_geometry.h"
#include "tools/picture_tool/letters.h"
#include "tools/picture_tool/pictures.h"
#include "tools/picture_tool/sprites.h"

namespace art {

namespace {

// The roster letters' shadows are the column's own black. Every other colour stands closer
// to some player's colour than black does (dark red: 2.7:1 on black, 1.04:1 on dark grey,
// 1.7:1 on dark blue), so any visible shadow blurs the edges of some player's letters.
constexpr int kRosterShadow = Black;
// Player 5's row matches, so that no name stands out bolder than the rest.
constexpr int kYellowShadow = Black;
constexpr int kPanelLetter = White;
constexpr int kPanelLetterShadow = DarkGrey;

// Row j of glyph g at (x, y): the roster rows are drawn on black, as the roster shows
// them; the shadow rows leave black wherever the letter lands when it is ORed on at one
// pixel to the left, so the letter keeps its colour.
void DrawGlyphCell(Canvas& c, int j, int g, int x, int y) {
  const int width = quill::GlyphRight[g] - quill::GlyphLeft[g] + 1;
  const LetterCells letter = RenderLetter(g, width);
  const int cell_width = j > 11 ? width + 1 : width;
  c.Fill(x, y, x + cell_width - 1, y + kLetterRows - 1, j > 11 ? kNameField : Black);
  for (int cy = 0; cy < kLetterRows; ++cy) {
    for (int cx = 0; cx < cell_width; ++cx) {
      int ink = -1;
      if (j >= 1 && j <= 8) {
        if (letter.At(cx, cy)) ink = quill::PlayerColour[j];
      } else if (j == 9 || j == 10) {
        // this cell lands one pixel right of the letter: the letter itself is at cx + 1
        if (letter.At(cx, cy - 1) && !letter.At(cx + 1, cy))
          ink = j == 9 ? kRosterShadow : kYellowShadow;
      } else if (j == 12) {
        if (letter.At(cx, cy))
          ink = kPanelLetter;
        else if (letter.At(cx - 1, cy - 1))
          ink = kPanelLetterShadow;
      }
      if (ink >= 0) c.Set(x + cx, y + cy, ink);
    }
  }
}

}  // namespace

void DrawSpriteSheet(Canvas& c, const Sources& s) {
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  for (int k = 1; k <= 8; ++k) DrawStone(c, 20 * (k - 1), 0, quill::PlayerColour[k]);
  c.Fill(140, 8, 154, 14, kStoneGround);
  for (int k = 1; k <= 8; ++k) DrawSmallStone(c, 195 + 13 * k, 1, quill::PlayerColour[k]);
  for (int j = 1; j <= quill::kGlyphRows; ++j)
    for (int g = 1; g <= quill::kGlyphs; ++g)
      DrawGlyphCell(c, j, g, quill::GlyphLeft[g], 42 + 11 * j);
  for (int t = 1; t <= 9; ++t) {
    const int r = (t - 1) / 3, col = (t - 1) % 3;
    DrawBoardTile(c, 452 + 16 * col, 175 + 8 * r, t);
  }
  DrawOptionOn(c, s.fonts, 510, 187);
  DrawOptionOff(c, s.fonts, 542, 187);
  c.Fill(574, 187, 595, 197, kMenuGround);  // the alert row as any other while sound is on
  DrawAlertOffMarker(c, 606, 187);

  // a legend for whoever opens the sheet
  const auto& legend = Section(s.screens, "sprite sheet");
  int y = 20;
  for (const std::string& line : legend) {
    s.fonts.small.Draw(c, 4, y, line, DarkGrey);
    y += 9;
  }
}

}  // namespace art
