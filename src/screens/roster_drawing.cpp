/*
 * Draws the roster and captured stones from the image catalogue, with names built letter by
 * letter: each letter returns the x at which the next one starts.
 */
#include "screens/roster_drawing.h"

#include "pictures/screen_places.h"

namespace quill {

namespace {
constexpr int kShadowRow = 9;
constexpr int kYellowShadowRow = 10;  // player 5's letters need a shadow of their own
constexpr int kRosterBlankRow = 11;
}  // namespace

// The shadow must come first: it is copied and would wipe the letter, whereas the letter is ORed
// and leaves the shadow showing.
int DrawRosterLetter(Game& g, int player, int x, int glyph) {
  Platform& p = g.platform;
  const int shadow_row = (player == 5) ? kYellowShadowRow : kShadowRow;
  p.DrawImage(x + 1, RosterNameY(player), g.images.GlyphImages[shadow_row][glyph], PutCopy);
  p.DrawImage(x, RosterNameY(player), g.images.GlyphImages[player][glyph], PutOr);
  // A glyph 8 pixels wide has an advance of 7, so the next starts at x + 10: letter to x + 7,
  // shadow to x + 8, one column free.
  return x + GlyphAdvance(glyph) + 3;
}

void EraseRosterLetter(Game& g, int player, int x, int glyph) {
  Platform& p = g.platform;
  const Image blank = g.images.GlyphImages[kRosterBlankRow][glyph];
  p.DrawImage(x, RosterNameY(player), blank, PutCopy);
  p.DrawImage(x + 1, RosterNameY(player), blank, PutCopy);
}

void DrawRosterName(Game& g, int player) {
  int x = kRosterNameX;
  for (char letter : g.PlayerNames[player].view())
    x = DrawRosterLetter(g, player, x, GlyphOfLetter(letter));
}

void DrawRosterStones(Game& g, int players) {
  for (int k = 1; k <= players; ++k)
    g.platform.DrawImage(kRosterStoneX, RosterStoneY(k), g.images.StoneImages[k], PutCopy);
}

void DrawCapturedStone(Game& g, int player, int pair, int stone, int s) {
  if (s < 1 || s > 8) return;
  g.platform.DrawImage(SmallStoneX(pair), SmallStoneY(player, stone), g.images.SmallStoneImages[s],
                       PutCopy);
}

}  // namespace quill
