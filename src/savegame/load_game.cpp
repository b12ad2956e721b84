/*
 * Reads the saved record from its file and rebuilds the game state and the screen from it.
 * LoadGame reads into a copy and checks it before TakeSavedGame touches the world, so a refused
 * record changes nothing. TakeSavedGame does no checks of its own and needs a record that passed
 * RecordIsGame.
 */
#include "savegame/load_game.h"

#include "rules/board.h"
#include "savegame/redraw_roster.h"

namespace quill {

namespace {

constexpr int kLoadStepMs = 500;

using Record = SavedGameRecord;

}  // namespace

bool ReadSavedGame(World& w, SavedGameRecord& record) {
  Platform& p = w.platform;
  Platform::IoChecksOff checks_off(p);
  RecordFile file;
  p.FileOpenRead(file, kSavedGameFileName, kSavedGameBytes);
  p.FileReadRecord(file, record.bytes.data());
  if (file.IsOpen()) p.FileClose(file);
  if (p.FileIoResult() != 0) return false;
  return RecordIsGame(record);
}

void TakeSavedGame(World& w, const SavedGameRecord& record) {
  Platform& p = w.platform;
  // Comes first: RedrawRoster and RedrawCaptures read the names and captures from this buffer, not
  // from the parameter.
  w.SavedGame = record;
  const Record& r = w.SavedGame;
  ResetBoard(w);
  // The game loop moves the turn on by one before the first turn.
  w.CurrentPlayer = r.Word(Record::kNextPlayerMinusOne);
  w.MoveCount = r.Word(Record::kMoveCount);
  w.FreeCount = r.Word(Record::kFreeCount);
  // Must be set before the redraws below, which go through players 1..PlayerCount.
  w.PlayerCount = r.Word(Record::kPlayerCount);
  // Copies the whole log, entries past MoveCount included; only the first MoveCount are drawn.
  for (int m = 1; m <= kPoints; ++m) {
    w.MoveX[m] = r.Word(Record::EntryOffset(Record::kMoveX, m));
    w.MoveY[m] = r.Word(Record::EntryOffset(Record::kMoveY, m));
    w.MovePlayer[m] = r.Word(Record::EntryOffset(Record::kMovePlayer, m));
  }
  RedrawRoster(w);
  RedrawCaptures(w);
  p.Pause(kLoadStepMs);
  for (int m = 1; m <= w.MoveCount; ++m) {
    p.DrawImage(w.MoveX[m], w.MoveY[m], w.images.StoneImages[w.MovePlayer[m]], PutCopy);
  }
  for (int i = 1; i <= w.FreeCount; ++i) {
    w.FreePoints[i] = Point{r.Word(Record::EntryOffset(Record::kFreeX, i)),
                            r.Word(Record::EntryOffset(Record::kFreeY, i))};
  }
  w.SoundOn = r.bytes[Record::kSoundOn];
  w.TakeBackOn = r.bytes[Record::kTakeBackOn];
  w.AlertOn = r.bytes[Record::kAlertOn];
  w.NothingToSave = w.ResumedFromSave = 1;
  // The take-back state belongs to the game that was replaced, so none of it may carry over.
  w.CaptureThisMove = w.TakeBackPending = 0;
  w.UndoX = w.UndoY = w.UndoFreeIndex = w.UndoMarkerY = 0;
  w.TakeBackArmed.fill(0);
  p.Pause(kLoadStepMs);
}

bool LoadGame(World& w) {
  // Read into a copy: a record that is no game leaves the buffer as it was.
  SavedGameRecord record = w.SavedGame;
  if (!ReadSavedGame(w, record)) return false;
  TakeSavedGame(w, record);
  return true;
}

}  // namespace quill
