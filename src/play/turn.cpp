#include "play/turn.h"

#include <optional>
#include <vector>

#include "pictures/screen_places.h"
#include "platform/key_codes.h"
#include "play/after_game.h"
#include "play/computer_turn.h"
#include "play/cursor_keys.h"
#include "play/record_keeping.h"
#include "play/take_back.h"
#include "play/turn_keys.h"
#include "play/turn_mouse.h"
#include "rules/alert.h"
#include "rules/board.h"
#include "rules/captures.h"
#include "rules/five_in_row.h"
#include "rules/seen_marks.h"
#include "screens/click_keys.h"
#include "screens/panel_backup.h"
#include "screens/sounds.h"

namespace quill {

namespace {

constexpr int kRosterOnMs = 150, kRosterOffMs = 125;
constexpr int kCursorOnMs = 50, kCursorOffMs = 25;
constexpr int kWinnerOnMs = 150, kWinnerOffMs = 125;
constexpr int kClickHz = 200, kClickMs = 20;

bool IsEmptyPoint(const Game& g, int x, int y) {
  return ProbeColour(g, x, y) == EmptyColour;
}

// The cursor starts on a free point drawn at random, reseeding from the clock for each
// try. A clock that has not moved since the last try (a virtual one) would give the same
// point again, so such a try takes the next number of that clock reading instead; after
// a board's worth of misses the first free entry that shows empty is taken, so lists out
// of step with the screen cannot hang the turn.
void PickStartPoint(Game& g) {
  Platform& p = g.platform;
  uint32_t clock_seed = 0;
  int draws_from_seed = 0;
  for (int attempt = 0; attempt < kPoints; ++attempt) {
    p.SeedRandomFromClock();
    if (attempt == 0 || p.RandomSeed() != clock_seed) {
      clock_seed = p.RandomSeed();
      draws_from_seed = 0;
    }
    for (int d = 0; d < draws_from_seed; ++d) p.RandomBelow(g.FreeCount);
    ++draws_from_seed;
    g.CursorIndex = p.RandomBelow(g.FreeCount) + 1;
    g.CursorX = g.FreePoints[g.CursorIndex].x;
    g.CursorY = g.FreePoints[g.CursorIndex].y;
    if (IsEmptyPoint(g, g.CursorX, g.CursorY)) return;
  }
  for (int i = 1; i <= g.FreeCount; ++i) {
    if (IsEmptyPoint(g, g.FreePoints[i].x, g.FreePoints[i].y)) {
      g.CursorIndex = i;
      g.CursorX = g.FreePoints[i].x;
      g.CursorY = g.FreePoints[i].y;
      return;
    }
  }
}

// Reads one code as both phases do: upper-cased into LastKey, the locks switched off.
void ReadTurnKey(Game& g) {
  g.LastKey = UpperCaseKey(g.platform.NextKey());
  g.platform.ClearKeyboardLocks();
}

void BlinkRosterStone(Game& g, ComputerTurn& computer) {
  Platform& p = g.platform;
  // A take-back, a loaded game or a new one changed the board since the marks were made.
  ShowSeenMarks(g);
  const Platform::ClicksMean clicks(p, TurnClicks(g, TurnPhase::kRosterBlink));
  for (;;) {
    p.DrawImage(kRosterStoneX, g.MarkerY, g.images.StoneImages[g.CurrentPlayer], PutCopy);
    p.Pause(kRosterOnMs);
    p.DrawImage(kRosterStoneX, g.MarkerY, g.images.StoneBlankImage, PutCopy);
    p.Pause(kRosterOffMs);
    if (!computer.AfterRosterBlink() || !p.KeyWaiting()) continue;
    ReadTurnKey(g);
    const bool accepted = IsRosterPhaseKey(g.LastKey);
    if (g.TakeBackOn && accepted && g.LastKey != kKeyTakeBack) {
      // Anything the next player does but S withdraws the previous player's take-back.
      WithdrawTakeBack(g);
    }
    if (accepted) {
      p.DrawImage(kRosterStoneX, g.MarkerY, g.images.StoneImages[g.CurrentPlayer], PutCopy);
      return;
    }
  }
}

int FreeIndexOf(const Game& g, int x, int y) {
  for (int i = 1; i <= g.FreeCount; ++i) {
    if (g.FreePoints[i].x == x && g.FreePoints[i].y == y) return i;
  }
  return 0;
}

// The cursor phase: moves the blinking stone until Enter. The stone stays drawn on the
// chosen point.
void MoveCursorUntilEnter(Game& g, ComputerTurn& computer) {
  Platform& p = g.platform;
  const Image stone = g.images.StoneImages[g.CurrentPlayer];
  const Platform::ClicksMean clicks(p, TurnClicks(g, TurnPhase::kCursor));
  for (;;) {
    const Point old_point{g.CursorX, g.CursorY};
    for (;;) {
      p.DrawImage(g.CursorX, g.CursorY, stone, PutCopy);
      p.Pause(kCursorOnMs);
      ClearPoint(g, g.CursorX, g.CursorY);
      p.Pause(kCursorOffMs);
      if (!computer.AfterCursorBlink() || !p.KeyWaiting()) continue;
      ReadTurnKey(g);
      if (IsCursorPhaseKey(g.LastKey)) break;
    }
    const uint8_t key = g.LastKey;
    Point point = old_point;
    if (key != kKeyEnter) {
      // Ends at the latest back on the old point, which the blink left empty.
      do {
        point = StepCursor(point, key);
      } while (!IsEmptyPoint(g, point.x, point.y));
    }
    g.CursorX = point.x;
    g.CursorY = point.y;
    g.CursorIndex = FreeIndexOf(g, point.x, point.y);
    ClearPoint(g, old_point.x, old_point.y);
    p.DrawImage(g.CursorX, g.CursorY, stone, PutCopy);
    if (key == kKeyEnter) break;
  }
}

// The saved game a won game was resumed from is used up. An erase that fails is left
// at that: the turn goes on either way.
void EraseUsedSavedGame(Game& g) {
  Platform& p = g.platform;
  Platform::IoChecksOff checks_off(p);
  RecordFile file;
  p.FileOpenRead(file, kSavedGameFileName, kSavedGameBytes);
  p.FileClose(file);
  if (p.FileIoResult() == 0) {
    p.FileErase(file);
    (void)p.FileIoResult();
  }
}

// Until a function key ends the after-game; once only after a win that filled the board.
TurnEnd ServeAfterGameKeys(World& g) {
  Platform& p = g.platform;
  const Platform::ClicksMean clicks(p, KeyCardClickKeys);
  const bool board_full = g.MoveCount == kPoints;
  std::optional<TurnEnd> end;
  do {
    do {
      g.LastKey = p.NextKey();
    } while (!IsFunctionKey(g.LastKey));
    end = AfterGameKey(g);
  } while (!end && !board_full);
  if (p.KeyWaiting()) p.NextKey();
  return end.value_or(TurnEnd::kLeftAfterWin);
}

// The end-of-game panel with the winner's stone blinking on it, until a key comes.
void ShowGameOverPanel(Game& g) {
  Platform& p = g.platform;
  const PanelBackup backup(g, kDialogArea, g.images.DialogBackupImage);
  p.DrawImage(kTallPanelX, kTallPanelY, g.images.GameOverPanelImage, PutCopy);
  if (g.SoundOn) VictorySiren(p);
  const Platform::ClicksMean clicks(p, AnyClickKeys);
  for (;;) {
    p.DrawImage(kWinnerStoneX, kWinnerStoneY, g.images.StoneImages[g.CurrentPlayer], PutCopy);
    p.Pause(kWinnerOnMs);
    p.DrawImage(kWinnerStoneX, kWinnerStoneY, g.images.StoneBlankImage, PutCopy);
    p.Pause(kWinnerOffMs);
    if (p.KeyWaiting()) break;
  }
  g.LastKey = p.NextKey();
  if (p.KeyWaiting()) g.LastKey = p.NextKey();
}

TurnEnd PlaceStone(World& g) {
  Platform& p = g.platform;
  if (g.SoundOn) {
    p.ToneOn(kClickHz);
    p.Pause(kClickMs);
    p.ToneOff();
  }
  g.NothingToSave = 0;
  if (g.TakeBackOn) ArmTakeBack(g);
  AppendMove(g, g.CursorX, g.CursorY, g.CurrentPlayer);
  if (g.CursorIndex >= 1 && g.CursorIndex <= g.FreeCount) RemoveFreePoint(g, g.CursorIndex);
  ShowSeenMarks(g);  // before the rules' sounds and pauses

  const int free_before_captures = g.FreeCount;
  CheckFiveInRow(g);
  if (!g.FiveInRow) {
    CheckCaptures(g);
    if (g.AlertOn && g.SoundOn) CheckAlert(g);  // judged after the captures
  }
  if (g.TestSeamAfterPlacement) g.TestSeamAfterPlacement(g);
  // Captured points go to the end of the free list, in the order they were taken.
  std::vector<Point> captured;
  for (int i = free_before_captures + 1; i <= g.FreeCount; ++i) captured.push_back(g.FreePoints[i]);
  LogPlacement(g, captured);

  if (g.FiveInRow) return TurnEnd::kWonByFive;
  if (g.CaptureWin) return TurnEnd::kWonByFifthPair;
  if (g.MoveCount == kPoints) return TurnEnd::kBoardFull;
  return TurnEnd::kPlaced;
}

}  // namespace

TurnEnd PlayTurn(World& g) {
  if (g.FreeCount <= 0 && !g.TakeBackPending) {
    g.LastKey = 0;
    return TurnEnd::kNoPointLeft;
  }
  if (!g.TakeBackPending) {
    PickStartPoint(g);
    g.MarkerY = RosterStoneY(g.CurrentPlayer);
  }
  ComputerTurn computer(g);  // a computer seat's keys, fed to this turn's own handling
  for (;;) {
    bool cursor_phase = false;
    if (!g.TakeBackPending) BlinkRosterStone(g, computer);
    if (g.TakeBackPending) {
      g.CursorX = g.UndoX;
      g.CursorY = g.UndoY;
      g.TakeBackPending = 0;
      cursor_phase = true;
    }
    if (cursor_phase || g.LastKey == kKeyEnter || IsCursorKey(g.LastKey)) {
      // The key that ended the blink only starts the cursor; it does not move it.
      MoveCursorUntilEnter(g, computer);
      const TurnEnd end = PlaceStone(g);
      // After a win the keys typed meanwhile wait for the end of the game.
      if (!IsWin(end)) computer.AfterPlacement(end == TurnEnd::kPlaced);
      g.LastKey = 0;
      return end;
    }
    std::optional<TurnEnd> end;
    if (IsFunctionKey(g.LastKey)) {
      end = TurnFunctionKey(g);
    } else if (g.LastKey == kKeyTakeBack) {
      TakeBack(g);
      if (g.TakeBackPending) {
        LogTakeBack(g);
        end = TurnEnd::kTakenBack;
      }
      ShowSeenMarks(g);
    }
    if (end) {
      g.LastKey = 0;
      return *end;
    }
  }
}

TurnEnd PlayEndOfGame(World& g) {
  // The keys typed while a computer walked to its winning point are no one's.
  const bool computer_won = IsComputerSeat(g, g.CurrentPlayer);
  if (g.ResumedFromSave) EraseUsedSavedGame(g);
  ShowGameOverPanel(g);
  const TurnEnd end = ServeAfterGameKeys(g);
  if (computer_won) DropTypedKeys(g);
  g.LastKey = 0;
  return end;
}

}  // namespace quill
