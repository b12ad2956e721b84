// The roster column: each player's stone and name in the player's colour, and beside it
// the small stones of the pairs the player has captured (the scoreboard).
#pragma once

#include "rules/game.h"

namespace quill {

// y of player k's roster stone (x 10): 67, 82, ... 172.
constexpr int RosterStoneY(int player) {
  return 52 + 15 * player;
}
// y of player k's name letters.
constexpr int RosterNameY(int player) {
  return 50 + 15 * player;
}
inline constexpr int kRosterStoneX = 10;
inline constexpr int kRosterNameX = 27;

// d(g): one less than the width of glyph g (1..27) in the glyph rows.
constexpr int GlyphAdvance(int glyph) {
  return GlyphRight[glyph] - GlyphLeft[glyph];
}

// Asks for the player count (2..8) and each player's name, drawing the roster stones
// and names as they are typed. Esc on player 3's or a later player's empty name ends
// the entry there. The caller has cleared the roster column.
void EnterPlayers(Game& g);

// Draws glyph (1..26) of player k at roster x: the shadow one pixel to the right, then
// the letter in the player's colour ORed over it. Returns the next letter's x.
int DrawRosterLetter(Game& g, int player, int x, int glyph);

// After a load: the roster stones, and the names copied from the saved-game record and
// drawn, for players 1..PlayerCount.
void RedrawRoster(Game& g);
// After a load: Captures and the captured stones of every counted pair copied from the
// saved-game record and drawn, for players 1..PlayerCount.
void RedrawCaptures(Game& g);

}  // namespace quill
