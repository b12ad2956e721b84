// Drawing the roster column and the scoreboard: each player's stone and name in the
// player's colour, and beside it the small stones of the pairs the player has captured.
// Typing names, loading a game and capturing all draw through these.
#pragma once

#include "pictures/image_catalogue.h"
#include "rules/game.h"

namespace quill {

// The glyph (1..26) of a letter A..Z.
constexpr int GlyphOfLetter(char letter) {
  return letter - 'A' + 1;
}

// d(g): one less than the width of glyph g (1..27) in the glyph rows.
constexpr int GlyphAdvance(int glyph) {
  return GlyphRight[glyph] - GlyphLeft[glyph];
}

// Draws glyph (1..26) of player k at roster x: the shadow one pixel to the right, then
// the letter in the player's colour ORed over it. Returns the next letter's x.
int DrawRosterLetter(Game& g, int player, int x, int glyph);
// Puts the blank of glyph (1..26) over a roster letter at x and its shadow.
void EraseRosterLetter(Game& g, int player, int x, int glyph);
// Player k's name from PlayerNames, from the roster's left edge.
void DrawRosterName(Game& g, int player);
// The roster stones of players 1..players.
void DrawRosterStones(Game& g, int players);
// Stone m (1 upper, 2 lower) of player k's pair n in the scoreboard: small stone s (1..8);
// any other s draws nothing.
void DrawCapturedStone(Game& g, int player, int pair, int stone, int s);

}  // namespace quill
