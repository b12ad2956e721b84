#include "play/after_game.h"

#include "platform/key_codes.h"
#include "play/turn_keys.h"
#include "screens/ask_yes_no.h"
#include "screens/show_notice.h"

namespace quill {

namespace {

// The game loop sees GameOver and starts over, with the same or new players.
void AskToRestart(World& g) {
  AskYesNo(g, g.images.NewGamePanelImage);
  if (g.LastKey == 'Y') {
    g.RestartRequested = 1;
    g.GameOver = 1;
  }
}

}  // namespace

void AfterGameKey(World& g) {
  switch (g.LastKey) {
    case kKeyF1:
      VisitHelpPages(g);
      break;
    case kKeyF2:
      AskToRestart(g);
      break;
    case kKeyF3:
      VisitOptions(g);
      break;
    case kKeyF4:
      AskToLoad(g, LoadAsked::kAfterGame);
      break;
    case kKeyF5:
      // A finished game is not saved.
      ShowNotice(g, g.images.NothingToSavePanelImage);
      break;
    case kKeyF6:
      VisitInformationPicture(g);
      break;
    case kKeyF7:
      g.GameOver = 1;
      break;
    default:
      break;
  }
}

}  // namespace quill
