#include "play/after_game.h"

#include "platform/key_codes.h"
#include "screens/ask_yes_no.h"

namespace quill {

void AfterGameKey(World& g) {
  switch (g.LastKey) {
    case kKeyF2:
      AskYesNo(g, g.images.NewGamePanelImage);
      if (g.LastKey == 'Y') {
        g.RestartRequested = 1;
        g.GameOver = 1;
      }
      break;
    case kKeyF7:
      g.GameOver = 1;
      break;
    default:
      // Help (F1), options (F3), load (F4), the nothing-to-save notice (F5) and the
      // information picture (F6) are served here once those screens exist.
      break;
  }
}

}  // namespace quill
