/*
 * Runs the keyboard dialogue that seats the players: the count first, then one name after another,
 * each letter drawn both in the panel and in the roster. A name is edited in place in the game
 * state, so its stored length and the two drawing positions must move together. Giving up the
 * entry early lowers the player count, which also bounds the loop over the players. The clean
 * dialog area goes back over the panels once they are done with.
 */
#include "play/enter_players.h"

#include "pictures/screen_places.h"
#include "platform/key_codes.h"
#include "play/computer_turn.h"
#include "screens/ask_yes_no.h"
#include "screens/click_keys.h"
#include "screens/roster_drawing.h"
#include "screens/sounds.h"

namespace quill {

namespace {

constexpr int kPanelLetterRow = 12;
constexpr int kPanelBlankRow = 13;
constexpr int kMaxNameLetters = 8;
constexpr uint8_t kKeyTab = 9;

// Keys outside '2' to '8' are ignored and the wait goes on, so the result needs no range check;
// '5' gives 5.
int ReadPlayerCount(Platform& p) {
  const Platform::ClicksMean clicks(p, PlayerCountClickKeys);
  for (;;) {
    const uint8_t code = p.NextKey();
    if (code >= '2' && code <= '8') return code - '0';
  }
}

// One player's name. Returns false when Esc ended the entry (players k on are dropped).
bool EnterName(Game& g, int k) {
  Platform& p = g.platform;
  const ImageCatalogue& im = g.images;
  p.DrawImage(kTallPanelX, kTallPanelY, im.NameEntryPanelImage, PutCopy);
  p.DrawImage(kPlayerNumberX, kPlayerNumberY, im.PlayerNumberImages[k], PutCopy);
  if (k == 1 && g.SoundOn) QuestionChirp(p);

  g.LastKey = 0;
  PlayerName& name = g.PlayerNames[k];
  name = PlayerName{};
  int panel_x = kPanelLetterX;
  int roster_x = kRosterNameX;
  // Needs at least one letter. The length goes down first so that it indexes the last letter, and
  // both positions step back before drawing because they stand just past it. The gaps of 3 and 6
  // must match those added when the letter was typed, or the wiping drifts off the letters.
  const auto erase_letter = [&] {
    --name.length;
    const int glyph = GlyphOfLetter(name.letters[name.length]);
    name.letters[name.length] = 0;
    roster_x -= GlyphAdvance(glyph) + 3;
    panel_x -= GlyphAdvance(glyph) + 6;
    p.DrawImage(panel_x, kPanelLetterY, im.GlyphImages[kPanelBlankRow][glyph], PutCopy);
    EraseRosterLetter(g, k, roster_x, glyph);
  };
  const auto type_letter = [&](char letter) {
    name.letters[name.length] = letter;
    ++name.length;
    const int glyph = GlyphOfLetter(letter);
    p.DrawImage(panel_x, kPanelLetterY, im.GlyphImages[kPanelLetterRow][glyph], PutCopy);
    panel_x += GlyphAdvance(glyph) + 6;
    roster_x = DrawRosterLetter(g, k, roster_x, glyph);
  };
  const Platform::ClicksMean clicks(p, NameEntryClickKeys);
  for (;;) {
    g.LastKey = UpperCaseKey(p.NextKey());
    const uint8_t key = g.LastKey;
    if (key == kKeyBackspace && name.length > 0) {
      erase_letter();
    } else if (key == kKeyTab) {
      // Tab seats the computer: COMPUTER, then ROBOT, then an empty name again.
      const std::string_view next = name.view() == kStrongComputerName ? kEasyComputerName
                                    : name.view() == kEasyComputerName ? std::string_view{}
                                                                       : kStrongComputerName;
      while (name.length > 0) erase_letter();
      // The next name was chosen before the old one was erased, as the choice depends on what
      // stood there.
      for (const char letter : next) type_letter(letter);
    } else if (key == kKeyEsc && k > 2 && name.length == 0) {
      // The stones were drawn for the full count, so those from k on are blanked before the count
      // drops. With five players and Esc at player 4, stones 4 and 5 go and three players remain.
      for (int q = k; q <= g.PlayerCount; ++q)
        p.DrawImage(kRosterStoneX, RosterStoneY(q), im.StoneBlankImage, PutCopy);
      g.PlayerCount = k - 1;
      return false;
    } else if (key >= 'A' && key <= 'Z' && name.length < kMaxNameLetters) {
      type_letter(static_cast<char>(key));
    } else if (key == kKeyEnter && name.length > 0) {
      return true;
    }
  }
}

}  // namespace

void EnterPlayers(Game& g) {
  Platform& p = g.platform;
  const ImageCatalogue& im = g.images;
  p.DrawImage(DialogX, DialogY, im.PlayerCountPanelImage, PutCopy);
  if (g.SoundOn) QuestionChirp(p);
  g.PlayerCount = ReadPlayerCount(p);
  DrawRosterStones(g, g.PlayerCount);
  p.DrawImage(kDialogArea.left, kDialogArea.top, im.DialogAreaImage, PutCopy);
  for (int k = 1; k <= g.PlayerCount; ++k) {
    if (!EnterName(g, k)) break;
  }
  p.DrawImage(kDialogArea.left, kDialogArea.top, im.DialogAreaImage, PutCopy);
  // The Enter or Esc that ended the entry must not linger as the last key.
  g.LastKey = 0;
}

void AskForNewPlayers(Game& g) {
  Platform& p = g.platform;
  p.DrawImage(DialogX, DialogY, g.images.NewPlayersPanelImage, PutCopy);
  if (g.SoundOn) QuestionChirp(p);
  ReadYesOrNo(g, g.images.NewPlayersPanelImage);
  p.DrawImage(kDialogArea.left, kDialogArea.top, g.images.DialogAreaImage, PutCopy);
  // The answer arrives in LastKey, so it has to be tested before EnterPlayers overwrites it.
  if (g.LastKey == 'Y') {
    p.DrawImage(kRosterArea.left, kRosterArea.top, g.images.RosterAreaImage, PutCopy);
    EnterPlayers(g);
  }
}

}  // namespace quill
