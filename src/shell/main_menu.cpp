#include "shell/main_menu.h"

#include "play/key_codes.h"
#include "play/roster.h"
#include "play/turn.h"
#include "rules/board.h"
#include "savegame/file_exists.h"
#include "savegame/load_game.h"
#include "screens/sounds.h"

namespace quill {

namespace {

constexpr int kPointerX = 259;
constexpr int kFirstPointerY = 53, kLastPointerY = 128, kPointerStepY = 15;
constexpr int kMenuItems = 6;
constexpr int kPointerFrames = 4;
constexpr int kPointerFrameMs = 75;

constexpr int kNoticeLeft = 164, kNoticeTop = 57, kNoticeRight = 470, kNoticeBottom = 145;
constexpr int kNoticeX = DialogX - 87, kNoticeY = DialogY + 6;

constexpr int kBoardX = 179, kBoardY = 6;
constexpr int kCaptureAreaX = 108, kCaptureAreaY = 64;
constexpr int kRosterAreaX = 8, kRosterAreaY = 60;
constexpr int kDialogAreaX = 251, kDialogAreaY = 51;

constexpr int kGameScreenPicture = 1;
constexpr int kMenuPicture = 5;
constexpr int kGameScreenSettleMs = 1500;
constexpr int kRestartToneHz = 90, kRestartToneMs = 500, kRestartSilenceMs = 1000;

void ShowGameScreen(Game& g) {
  Platform& p = g.platform;
  g.PictureName = PictureFileName(kGameScreenPicture);
  p.ShowPage(1);
  g.ShowPictureNamed();
  p.ShowPage(0);
}

// Asked when a new game follows a finished one: the board and the captured stones are
// cleared first; on Y the players are entered again, on N they stay as they were.
void AskForNewPlayers(Game& g) {
  Platform& p = g.platform;
  const ImageCatalogue& im = g.images;
  p.DrawImage(kBoardX, kBoardY, im.BoardImage, PutCopy);
  p.DrawImage(kCaptureAreaX, kCaptureAreaY, im.CaptureAreaImage, PutCopy);
  p.DrawImage(DialogX, DialogY, im.NewPlayersPanelImage, PutCopy);
  if (g.SoundOn) QuestionChirp(p);
  do {
    g.LastKey = UpperCaseKey(p.NextKey());
  } while (g.LastKey != 'N' && g.LastKey != 'Y');
  p.DrawImage(kDialogAreaX, kDialogAreaY, im.DialogAreaImage, PutCopy);
  if (g.LastKey == 'Y') {
    p.DrawImage(kRosterAreaX, kRosterAreaY, im.RosterAreaImage, PutCopy);
    EnterPlayers(g);
  }
}

// Hands the turn on from player to player until the game ends.
void PlayTurnsUntilGameEnds(Game& g) {
  do {
    ++g.CurrentPlayer;
    if (g.CurrentPlayer > g.PlayerCount) g.CurrentPlayer = 1;
    PlayTurn(g);
  } while (!g.FiveInRow && !g.CaptureWin && !g.GameOver);
}

void ShowNoSavedGameNotice(Game& g) {
  Platform& p = g.platform;
  Image& backup = g.images.DialogBackupImage;
  // Freed with the rest of the menu pass's blocks when the menu returns.
  backup = p.Allocate(p.ImageBytes(kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom));
  p.CaptureImage(kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom, backup);
  p.DrawImage(kNoticeX, kNoticeY, g.images.NoSavedGamePanelImage, PutCopy);
  if (g.SoundOn) RefusalBuzz(p);
  p.TakeKey();
  g.LastKey = 0;
  p.DrawImage(kNoticeLeft, kNoticeTop, backup, PutCopy);
  g.ScreenShown = 1;
}

// The saved game could not be read: the notice over the clean board, any key.
void ShowUnreadableSaveNotice(Game& g) {
  Platform& p = g.platform;
  p.DrawImage(DialogX, DialogY, g.images.NoSavedGamePanelImage, PutCopy);
  if (g.SoundOn) RefusalBuzz(p);
  p.TakeKey();
  g.LastKey = 0;
}

// Moves the pointer by one item for the arrows (and the capitals H, K, M, P); every
// other code leaves it.
void MovePointer(Game& g, int& pointer_y, int& frame) {
  const uint8_t key = g.LastKey;
  const bool back = key == kKeyUp || key == kKeyLeft;
  const bool on = key == kKeyRight || key == kKeyDown;
  if (!back && !on) return;
  Platform& p = g.platform;
  p.DrawImage(kPointerX, pointer_y, g.images.PointerBlankImage, PutCopy);
  frame = 1;
  if (g.SoundOn) CursorChirp(p);
  if (back) {
    pointer_y -= kPointerStepY;
    if (pointer_y < kFirstPointerY) pointer_y = kLastPointerY;
    if (--g.MenuChoice < 1) g.MenuChoice = kMenuItems;
  } else {
    pointer_y += kPointerStepY;
    if (pointer_y > kLastPointerY) pointer_y = kFirstPointerY;
    if (++g.MenuChoice > kMenuItems) g.MenuChoice = 1;
  }
}

}  // namespace

void MainMenu(Game& g) {
  Platform& p = g.platform;
  g.PictureName = PictureFileName(kMenuPicture);
  if (!g.ScreenShown) {
    p.ShowPage(1);
    g.ShowPictureNamed();
    p.ShowPage(0);
  } else {
    g.ShowPictureNamed();
  }
  g.ScreenShown = 0;

  g.MenuChoice = 1;
  int pointer_y = kFirstPointerY;
  int frame = 1;
  for (;;) {
    do {
      p.DrawImage(kPointerX, pointer_y, g.images.PointerImages[frame], PutCopy);
      p.Pause(kPointerFrameMs);
      if (++frame > kPointerFrames) frame = 1;
    } while (!p.KeyWaiting());
    g.LastKey = p.NextKey();
    if (p.KeyWaiting()) g.LastKey = p.NextKey();
    MovePointer(g, pointer_y, frame);
    if (g.LastKey == kKeyEnter || g.LastKey == kKeySpace) break;
  }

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
    case 4:
    case 5:
      // The options screen (3) and the help (4) and information (5) pages open here
      // once they exist; until then these items return to the menu.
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

void NewGameSession(Game& g) {
  Platform& p = g.platform;
  do {
    ResetGame(g);
    if (!g.RestartRequested) {
      ShowGameScreen(g);
      p.Pause(kGameScreenSettleMs);
      EnterPlayers(g);
    } else {
      g.LastKey = 0;
      AskForNewPlayers(g);
      g.RestartRequested = 0;
    }
    g.LastKey = 0;
    p.SeedRandomFromClock();
    g.CurrentPlayer = p.RandomBelow(g.PlayerCount);
    PlayTurnsUntilGameEnds(g);
  } while (g.RestartRequested);
}

void ResumeSession(Game& g) {
  Platform& p = g.platform;
  do {
    if (!g.RestartRequested) {
      g.FiveInRow = g.GameOver = g.CaptureWin = g.BoardShown = 0;
      ShowGameScreen(g);
      // A load that fails changes nothing and says so only by leaving this flag clear.
      g.ResumedFromSave = 0;
      LoadGame(g);
      g.BoardShown = 1;
      if (!g.ResumedFromSave) {
        // The lists still hold the last game while the screen shows a clean board:
        // playing on would go out of step with the screen, so back to the menu.
        ShowUnreadableSaveNotice(g);
        return;
      }
    } else {
      ResetGame(g);
      g.LastKey = 0;
      AskForNewPlayers(g);
      g.RestartRequested = 0;
      // This tone sounds whatever SoundOn says.
      p.ToneOn(kRestartToneHz);
      p.Pause(kRestartToneMs);
      p.ToneOff();
      p.Pause(kRestartSilenceMs);
    }
    PlayTurnsUntilGameEnds(g);
  } while (g.RestartRequested);
}

}  // namespace quill
