/*
 * Draws the roster column and the small captured stones, and enters the names. Typing goes through
 * EnterPlayers and EnterName; after a load RedrawRoster and RedrawCaptures take names and captures
 * out of the SavedGame bytes into the game's fields and draw them. Both redraws need PlayerCount
 * and SavedGame filled in beforehand. DrawRosterLetter serves typing and loading, so names look
 * the same either way.
 */
#include "play/roster.h"

#include <algorithm>

#include "play/key_codes.h"
#include "screens/sounds.h"

namespace quill {

namespace {

constexpr int kShadowRow = 9;
constexpr int kYellowShadowRow = 10;  // player 5's letters need a shadow of their own
constexpr int kRosterBlankRow = 11;
constexpr int kPanelLetterRow = 12;
constexpr int kPanelBlankRow = 13;

constexpr int kNamePanelX = 267, kNamePanelY = 64;
constexpr int kPlayerNumberX = 352, kPlayerNumberY = 100;
constexpr int kPanelLetterX = 380, kPanelLetterY = 99;
constexpr int kDialogAreaX = 251, kDialogAreaY = 51;
constexpr int kMaxNameLetters = 8;

constexpr int kSmallStoneX0 = 96, kSmallStoneDx = 12;
// Player 1's two stones of a pair lie at y 64 and 70; each further player is 15 lower, as the
// roster rows are.
constexpr int SmallStoneY(int player, int stone) {
  return 43 + 15 * player + 6 * stone;
}

int ReadPlayerCount(Platform& p) {
  for (;;) {
    const uint8_t code = p.NextKey();
    if (code >= '2' && code <= '8') return code - '0';
  }
}

// One player's name. Returns false when Esc ended the entry (players k on are dropped).
bool EnterName(Game& g, int k) {
  Platform& p = g.platform;
  const ImageCatalogue& im = g.images;
  p.DrawImage(kNamePanelX, kNamePanelY, im.NameEntryPanelImage, PutCopy);
  p.DrawImage(kPlayerNumberX, kPlayerNumberY, im.PlayerNumberImages[k], PutCopy);
  if (k == 1 && g.SoundOn) QuestionChirp(p);

  g.LastKey = 0;
  PlayerName& name = g.PlayerNames[k];
  name = PlayerName{};
  int panel_x = kPanelLetterX;
  int roster_x = kRosterNameX;
  for (;;) {
    g.LastKey = UpperCaseKey(p.NextKey());
    const uint8_t key = g.LastKey;
    if (key == kKeyBackspace && name.length > 0) {
      --name.length;
      // Glyphs count from 1: 'A' is 65, so its glyph is 1.
      const int glyph = name.letters[name.length] - 64;
      name.letters[name.length] = 0;
      // The same distances as in typing, so the next letter starts where this one stood.
      roster_x -= GlyphAdvance(glyph) + 3;
      panel_x -= GlyphAdvance(glyph) + 6;
      p.DrawImage(panel_x, kPanelLetterY, im.GlyphImages[kPanelBlankRow][glyph], PutCopy);
      p.DrawImage(roster_x, RosterNameY(k), im.GlyphImages[kRosterBlankRow][glyph], PutCopy);
      // The blank goes on twice, the second one pixel to the right, because the shadow reaches
      // that far.
      p.DrawImage(roster_x + 1, RosterNameY(k), im.GlyphImages[kRosterBlankRow][glyph], PutCopy);
    } else if (key == kKeyEsc && k > 2 && name.length == 0) {
      // The stones of this and the later seats go while PlayerCount still holds the old count:
      // with 4 players, Esc at player 3 blanks 3 and 4 and leaves 2.
      for (int q = k; q <= g.PlayerCount; ++q)
        p.DrawImage(kRosterStoneX, RosterStoneY(q), im.StoneBlankImage, PutCopy);
      g.PlayerCount = k - 1;
      return false;
    } else if (key >= 'A' && key <= 'Z' && name.length < kMaxNameLetters) {
      name.letters[name.length] = static_cast<char>(key);
      ++name.length;
      const int glyph = key - 64;
      p.DrawImage(panel_x, kPanelLetterY, im.GlyphImages[kPanelLetterRow][glyph], PutCopy);
      panel_x += GlyphAdvance(glyph) + 6;
      roster_x = DrawRosterLetter(g, k, roster_x, glyph);
    } else if (key == kKeyEnter && name.length > 0) {
      return true;
    }
  }
}

}  // namespace

int DrawRosterLetter(Game& g, int player, int x, int glyph) {
  Platform& p = g.platform;
  const int shadow_row = (player == 5) ? kYellowShadowRow : kShadowRow;
  p.DrawImage(x + 1, RosterNameY(player), g.images.GlyphImages[shadow_row][glyph], PutCopy);
  // The player's number is also the glyph row of the colour. ORed on top, the letter leaves the
  // shadow visible; copying the shadow second would overwrite the letter.
  p.DrawImage(x, RosterNameY(player), g.images.GlyphImages[player][glyph], PutOr);
  return x + GlyphAdvance(glyph) + 3;
}

void EnterPlayers(Game& g) {
  Platform& p = g.platform;
  const ImageCatalogue& im = g.images;
  p.DrawImage(DialogX, DialogY, im.PlayerCountPanelImage, PutCopy);
  if (g.SoundOn) QuestionChirp(p);
  g.PlayerCount = ReadPlayerCount(p);
  for (int k = 1; k <= g.PlayerCount; ++k)
    p.DrawImage(kRosterStoneX, RosterStoneY(k), im.StoneImages[k], PutCopy);
  p.DrawImage(kDialogAreaX, kDialogAreaY, im.DialogAreaImage, PutCopy);
  for (int k = 1; k <= g.PlayerCount; ++k) {
    if (!EnterName(g, k)) break;
  }
  p.DrawImage(kDialogAreaX, kDialogAreaY, im.DialogAreaImage, PutCopy);
  // Keeps the closing key from whoever reads LastKey next.
  g.LastKey = 0;
}

void RedrawRoster(Game& g) {
  Platform& p = g.platform;
  // Only the loops are limited, a damaged count of 12 giving 8 rows; PlayerCount itself stays as
  // loaded.
  const int players = std::clamp(g.PlayerCount, 0, 8);
  for (int k = 1; k <= players; ++k)
    p.DrawImage(kRosterStoneX, RosterStoneY(k), g.images.StoneImages[k], PutCopy);
  for (int k = 1; k <= players; ++k) {
    // The byte at this offset is the length, and the letters follow it.
    const size_t at = SavedGameRecord::NameOffset(k);
    PlayerName& name = g.PlayerNames[k];
    name = PlayerName{};
    // A damaged record must not overrun the name or draw what is no letter.
    const int length = std::min<int>(g.SavedGame.bytes[at], kMaxNameLetters);
    for (int i = 0; i < length; ++i) {
      const char letter = static_cast<char>(g.SavedGame.bytes[at + 1 + static_cast<size_t>(i)]);
      // The name ends at the first byte that is no capital letter: AB?D becomes AB.
      if (letter < 'A' || letter > 'Z') break;
      name.letters[name.length++] = letter;
    }
  }
  for (int k = 1; k <= players; ++k) {
    int roster_x = kRosterNameX;
    for (char letter : g.PlayerNames[k].view())
      roster_x = DrawRosterLetter(g, k, roster_x, letter - 64);
  }
}

void RedrawCaptures(Game& g) {
  Platform& p = g.platform;
  const int players = std::clamp(g.PlayerCount, 0, 8);
  for (int k = 1; k <= players; ++k) {
    // Counts outside 0..5 and stones outside 1..8 would reach beyond the tables.
    g.Captures[k] = std::clamp(g.SavedGame.Word(SavedGameRecord::CapturesOffset(k)), 0, 5);
    for (int n = 1; n <= g.Captures[k]; ++n) {
      for (int m = 1; m <= 2; ++m) {
        const int s = g.SavedGame.Word(SavedGameRecord::CapturedStoneOffset(k, n, m));
        g.CapturedStones[k][n][m] = s;
        if (s >= 1 && s <= 8) {
          // Pair n sets the column and stone m the row: player 2's third pair has its first stone
          // at x 132, y 79.
          p.DrawImage(kSmallStoneX0 + kSmallStoneDx * n, SmallStoneY(k, m),
                      g.images.SmallStoneImages[s], PutCopy);
        }
      }
    }
  }
}

}  // namespace quill
