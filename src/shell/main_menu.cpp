#include "shell/main_menu.h"

#include <optional>

#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "platform/key_codes.h"
#include "play/enter_players.h"
#include "rules/board.h"
#include "savegame/file_exists.h"
#include "savegame/load_game.h"
#include "screens/ask_yes_no.h"
#include "screens/click_keys.h"
#include "screens/options_screen.h"
#include "screens/panel_backup.h"
#include "screens/picture_pages.h"
#include "screens/show_screen.h"
#include "screens/sounds.h"
#include "shell/game_loop.h"

namespace quill {

namespace {

constexpr int kPointerFrames = 4;
constexpr int kPointerFrameMs = 75;

constexpr int kGameScreenSettleMs = 1500;
constexpr int kRestartToneHz = 90, kRestartToneMs = 500, kRestartSilenceMs = 1000;

// Asked when a new game follows a finished one: the board and the captured stones are
// cleared first.
void AskForNewPlayersOnACleanBoard(Game& g) {
  Platform& p = g.platform;
  p.DrawImage(kBoardArea.left, kBoardArea.top, g.images.BoardImage, PutCopy);
  p.DrawImage(kCaptureArea.left, kCaptureArea.top, g.images.CaptureAreaImage, PutCopy);
  AskForNewPlayers(g);
}

void ShowNoSavedGameNotice(Game& g) {
  Platform& p = g.platform;
  {
    const PanelBackup backup(g, kMenuNoticeArea, g.images.DialogBackupImage,
                             PanelBackup::BlockFreed::kWithMenuPass);
    p.DrawImage(kMenuNoticeX, kMenuNoticeY, g.images.NoSavedGamePanelImage, PutCopy);
    if (g.SoundOn) RefusalBuzz(p);
    const Platform::ClicksMean clicks(p, AnyClickKeys);
    p.TakeKey();
    g.LastKey = 0;
  }
  g.ScreenShown = 1;
}

// Moves the pointer by one item for the arrows (and the capitals H, K, M, P); every
// other code leaves it. The pointer stands beside MenuChoice.
void MovePointer(Game& g, int& frame) {
  const uint8_t key = g.LastKey;
  const bool back = key == kKeyUp || key == kKeyLeft;
  const bool on = key == kKeyRight || key == kKeyDown;
  if (!back && !on) return;
  Platform& p = g.platform;
  p.DrawImage(kMenuPointerX, MenuPointerY(g.MenuChoice), g.images.PointerBlankImage, PutCopy);
  frame = 1;
  if (g.SoundOn) CursorChirp(p);
  if (back) {
    if (--g.MenuChoice < 1) g.MenuChoice = kMenuItems;
  } else {
    if (++g.MenuChoice > kMenuItems) g.MenuChoice = 1;
  }
}

}  // namespace

void MainMenu(World& g) {
  Platform& p = g.platform;
  if (!g.ScreenShown) {
    ShowScreenPicture(g, kMenuPicture);
  } else {
    // Back from the notice: the menu is redrawn in view.
    g.PictureName = PictureFileName(kMenuPicture);
    g.ShowPictureNamed();
  }
  g.ScreenShown = 0;

  g.MenuChoice = 1;
  int frame = 1;
  // Only while the menu is in view (not in the session it opens).
  std::optional<Platform::ClicksMean> clicks;
  clicks.emplace(p, [&g](PageClick c) { return MenuClickKeys(g.MenuChoice, c); });
  for (;;) {
    do {
      p.DrawImage(kMenuPointerX, MenuPointerY(g.MenuChoice), g.images.PointerImages[frame],
                  PutCopy);
      p.Pause(kPointerFrameMs);
      if (++frame > kPointerFrames) frame = 1;
    } while (!p.KeyWaiting());
    g.LastKey = p.NextKey();
    if (p.KeyWaiting()) g.LastKey = p.NextKey();
    MovePointer(g, frame);
    if (g.LastKey == kKeyEnter || g.LastKey == kKeySpace) break;
  }
  clicks.reset();

  g.LastKey = 0;
  g.RestartRequested = 0;
  switch (g.MenuChoice) {
    case 1:
      NewGameSession(g);
      break;
    case 2:
      if (FileExists(p, kSavedGameFileName)) {
        ResumeSession(g);
      } else {
        ShowNoSavedGameNotice(g);
      }
      break;
    case 3:
      g.PictureName = PictureFileName(kOptionsPicture);
      g.OptionsFromMenu = 1;
      OptionsScreen(g);
      break;
    case 4:
      ShowHelpPages(g);
      break;
    case 5:
      ShowInfoPages(g);
      break;
    default:
      g.QuitRequested = 1;
      break;
  }
}

void ResetGame(Game& g) {
  g.BoardShown = 0;
  g.NothingToSave = 1;
  ResetBoard(g);
  g.UndoX = g.UndoY = g.UndoFreeIndex = g.UndoMarkerY = 0;
  g.MoveCount = 0;
  g.BoardShown = 1;
  g.FiveInRow = g.CaptureWin = g.GameOver = g.TakeBackPending = 0;
  g.OptionsFromMenu = g.CaptureThisMove = g.ResumedFromSave = g.ScreenShown = 0;
  for (int k = 1; k <= 8; ++k) g.TakeBackArmed[k] = 0;
}

void NewGameSession(World& g) {
  Platform& p = g.platform;
  do {
    ResetGame(g);
    if (!g.RestartRequested) {
      ShowScreenPicture(g, kGameScreenPicture);
      p.Pause(kGameScreenSettleMs);
      EnterPlayers(g);
    } else {
      g.LastKey = 0;
      AskForNewPlayersOnACleanBoard(g);
      g.RestartRequested = 0;
    }
    g.LastKey = 0;
    p.SeedRandomFromClock();
    g.CurrentPlayer = p.RandomBelow(g.PlayerCount);
    PlayGames(g, GameStart::kNew);
  } while (g.RestartRequested);
}

void ResumeSession(World& g) {
  Platform& p = g.platform;
  do {
    GameStart start = GameStart::kNew;
    if (!g.RestartRequested) {
      // The record is read and checked before the game screen replaces the menu: one
      // that is no game leaves the menu in view with its notice.
      SavedGameRecord record = g.SavedGame;
      if (!ReadSavedGame(g, record)) {
        ShowNoSavedGameNotice(g);
        return;
      }
      g.FiveInRow = g.GameOver = g.CaptureWin = g.BoardShown = 0;
      ShowScreenPicture(g, kGameScreenPicture);
      TakeSavedGame(g, record);
      g.BoardShown = 1;
      start = GameStart::kResumed;
    } else {
      ResetGame(g);
      g.LastKey = 0;
      AskForNewPlayersOnACleanBoard(g);
      g.RestartRequested = 0;
      // This tone sounds whatever SoundOn says.
      p.ToneOn(kRestartToneHz);
      p.Pause(kRestartToneMs);
      p.ToneOff();
      p.Pause(kRestartSilenceMs);
    }
    PlayGames(g, start);
  } while (g.RestartRequested);
}

}  // namespace quill
