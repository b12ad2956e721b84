#include "savegame/save_game.h"

#include "savegame/file_exists.h"
#include "screens/ask_yes_no.h"
#include "screens/show_notice.h"

namespace quill {

namespace {

// The record goes to a file that takes the name only once it is whole on the disk.
bool WriteSavedGame(World& w) {
  Platform& p = w.platform;
  Platform::IoChecksOff checks_off(p);
  RecordFile file;
  p.FileCreate(file, kSavedGameFileName, kSavedGameBytes);
  p.FileWriteRecord(file, w.SavedGame.bytes.data());
  if (file.IsOpen()) p.FileClose(file);
  return p.FileIoResult() == 0;
}

}  // namespace

bool SaveGame(World& w) {
  Platform& p = w.platform;
  // Whatever is under the name is replaced only when the players say so, even a file the
  // game cannot read (a directory is no saved game: the save fails without asking).
  if (FileExists(p, kSavedGameFileName) || p.FindFile(kSavedGameFileName, 0) == 0) {
    w.LastKey = 0;
    AskYesNo(w, w.images.OverwriteSavePanelImage);
    if (w.LastKey == 'N') {
      w.NothingToSave = 1;
      return true;
    }
  }
  FillSavedGame(w, w.SavedGame);
  if (!p.MayReplaceFile(kSavedGameFileName) || !WriteSavedGame(w)) {
    ShowNotice(w, w.images.SaveFailedPanelImage);
    return false;
  }
  w.NothingToSave = 1;
  return true;
}

}  // namespace quill
