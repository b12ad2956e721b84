#include "savegame/redraw_roster.h"

#include <algorithm>

#include "screens/roster_drawing.h"

namespace quill {

namespace {
constexpr int kMaxNameLetters = 8;
}  // namespace

void RedrawRoster(World& w) {
  const int players = std::clamp(w.PlayerCount, 0, 8);
  DrawRosterStones(w, players);
  for (int k = 1; k <= players; ++k) {
    const size_t at = SavedGameRecord::NameOffset(k);
    PlayerName& name = w.PlayerNames[k];
    name = PlayerName{};
    // A damaged record must not overrun the name or draw what is no letter.
    const int length = std::min<int>(w.SavedGame.bytes[at], kMaxNameLetters);
    for (int i = 0; i < length; ++i) {
      const char letter = static_cast<char>(w.SavedGame.bytes[at + 1 + static_cast<size_t>(i)]);
      if (letter < 'A' || letter > 'Z') break;
      name.letters[name.length++] = letter;
    }
  }
  for (int k = 1; k <= players; ++k) DrawRosterName(w, k);
}

void RedrawCaptures(World& w) {
  const int players = std::clamp(w.PlayerCount, 0, 8);
  for (int k = 1; k <= players; ++k) {
    // Counts outside 0..5 and stones outside 1..8 would reach beyond the tables.
    w.Captures[k] = std::clamp(w.SavedGame.Word(SavedGameRecord::CapturesOffset(k)), 0, 5);
    for (int n = 1; n <= w.Captures[k]; ++n) {
      for (int m = 1; m <= 2; ++m) {
        const int s = w.SavedGame.Word(SavedGameRecord::CapturedStoneOffset(k, n, m));
        w.CapturedStones[k][n][m] = s;
        DrawCapturedStone(w, k, n, m, s);
      }
    }
  }
}

}  // namespace quill
