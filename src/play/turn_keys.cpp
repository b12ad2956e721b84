#include "play/turn_keys.h"

#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "platform/key_codes.h"
#include "play/enter_players.h"
#include "rules/board.h"
#include "savegame/file_exists.h"
#include "savegame/load_game.h"
#include "savegame/save_game.h"
#include "screens/ask_yes_no.h"
#include "screens/click_keys.h"
#include "screens/options_screen.h"
#include "screens/picture_pages.h"
#include "screens/show_notice.h"
#include "screens/show_screen.h"
#include "screens/sounds.h"

namespace quill {

namespace {

bool UnsavedMoves(const Game& g) {
  return !g.NothingToSave && g.MoveCount > 0;
}

// F5 in a turn.
void AskToSave(World& g) {
  if (g.MoveCount > 0) {
    AskYesNo(g, g.images.SaveGamePanelImage);
    // A save that fails has told the players itself; the turn goes on either way.
    if (g.LastKey == 'Y') (void)SaveGame(g);
  } else {
    ShowNotice(g, g.images.NothingToSavePanelImage);
  }
}

// F2 in a turn: a new game, after offering to save unsaved moves. A save that fails
// keeps the game in progress, so nothing is lost.
bool AskForNewGame(World& g) {
  AskYesNo(g, g.images.NewGamePanelImage);
  if (g.LastKey != 'Y') return false;
  g.LastKey = 0;
  if (UnsavedMoves(g)) {
    AskYesNo(g, g.images.SaveGamePanelImage);
    if (g.LastKey == 'Y' && !SaveGame(g)) return false;
  }
  return true;
}

// F7 in a turn: leaving asks only when moves would be lost; it never offers to save.
bool AskToLeave(World& g) {
  if (UnsavedMoves(g)) {
    AskYesNo(g, g.images.QuitGamePanelImage);
    if (g.LastKey != 'Y') return false;
  }
  return true;
}

}  // namespace

void VisitHelpPages(World& g) {
  FullScreenVisit(g, [&g] { ShowHelpPages(g); });
}

void VisitOptions(World& g) {
  FullScreenVisit(g, [&g] {
    ShowScreenPicture(g, kOptionsPicture);
    OptionsScreen(g);
  });
  g.ScreenShown = 0;
}

void VisitInformationPicture(World& g) {
  FullScreenVisit(g, [&g] {
    ShowScreenPicture(g, kInformationPicture);
    const Platform::ClicksMean clicks(g.platform, AnyClickKeys);
    g.platform.TakeKey();
    g.LastKey = 0;
  });
}

void SetUpNewGame(World& g) {
  Platform& p = g.platform;
  p.DrawImage(kBoardArea.left, kBoardArea.top, g.images.BoardImage, PutCopy);
  p.DrawImage(kCaptureArea.left, kCaptureArea.top, g.images.CaptureAreaImage, PutCopy);
  // Cleared first so that the reset repaints nothing: the board was just put back.
  g.BoardShown = 0;
  ResetBoard(g);
  g.NothingToSave = 1;
  g.ResumedFromSave = g.FiveInRow = g.CaptureWin = g.CaptureThisMove = g.TakeBackPending = 0;
  // Drawn from the old player count; the game loop's advance makes it a random first
  // mover, or player 1 when a smaller roster follows.
  p.SeedRandomFromClock();
  g.CurrentPlayer = p.RandomBelow(g.PlayerCount);
  g.UndoX = g.UndoY = g.UndoFreeIndex = g.UndoMarkerY = 0;
  g.MoveCount = 0;
  AskForNewPlayers(g);
  g.LastKey = 0;
}

bool AskToLoad(World& g, LoadAsked when) {
  if (!FileExists(g.platform, kSavedGameFileName)) {
    ShowNotice(g, g.images.NoSavedGamePanelImage);
    return false;
  }
  g.LastKey = 0;
  AskYesNo(g, g.images.LoadGamePanelImage);
  if (g.LastKey != 'Y') return false;
  // Kept so that a saved game that cannot be read leaves play as an N would.
  const uint8_t five_in_row = g.FiveInRow, capture_win = g.CaptureWin;
  const uint8_t board_shown = g.BoardShown;
  if (when == LoadAsked::kAfterGame) g.FiveInRow = g.CaptureWin = 0;
  g.BoardShown = 1;
  if (LoadGame(g)) return true;
  g.FiveInRow = five_in_row;
  g.CaptureWin = capture_win;
  g.BoardShown = board_shown;
  ShowNotice(g, g.images.NoSavedGamePanelImage);
  return false;
}

std::optional<TurnEnd> TurnFunctionKey(World& g) {
  switch (g.LastKey) {
    case kKeyF1:
      VisitHelpPages(g);
      break;
    case kKeyF2:
      if (AskForNewGame(g)) return TurnEnd::kNewGameWithF2;
      break;
    case kKeyF3:
      VisitOptions(g);
      break;
    case kKeyF4:
      if (AskToLoad(g, LoadAsked::kDuringTurn)) return TurnEnd::kLoadedWithF4;
      break;
    case kKeyF5:
      AskToSave(g);
      break;
    case kKeyF6:
      VisitInformationPicture(g);
      break;
    case kKeyF7:
      if (AskToLeave(g)) return TurnEnd::kLeftWithF7;
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace quill
