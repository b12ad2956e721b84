/*
 * Turns one function key into either a screen that comes back here or a TurnEnd that stops the
 * after-game.
 */
#include "play/after_game.h"

#include "platform/key_codes.h"
#include "play/turn_keys.h"
#include "screens/ask_yes_no.h"
#include "screens/show_notice.h"

namespace quill {

std::optional<TurnEnd> AfterGameKey(World& g) {
  switch (g.LastKey) {
    case kKeyF1:
      VisitHelpPages(g);
      break;
    case kKeyF2:
      AskYesNo(g, g.images.NewGamePanelImage);
      // AskYesNo leaves its answer in LastKey, over the F2 that chose this case; with another
      // answer the after-game goes on.
      if (g.LastKey == 'Y') return TurnEnd::kRestartAfterWin;
      break;
    case kKeyF3:
      VisitOptions(g);
      break;
    case kKeyF4:
      if (AskToLoad(g, LoadAsked::kAfterGame)) return TurnEnd::kLoadedWithF4;
      break;
    case kKeyF5:
      // A finished game is not saved.
      ShowNotice(g, g.images.NothingToSavePanelImage);
      break;
    case kKeyF6:
      VisitInformationPicture(g);
      break;
    case kKeyF7:
      return TurnEnd::kLeftAfterWin;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace quill
