#include "play/dialogs.h"

#include "play/key_codes.h"
#include "screens/sounds.h"

namespace quill {

namespace {
constexpr int kDialogLeft = 251, kDialogTop = 51, kDialogRight = 557, kDialogBottom = 139;
}  // namespace

void AskYesNo(Game& g, const uint8_t* panel) {
  Platform& p = g.platform;
  Image& backup = g.images.DialogBackupImage;
  backup = p.Allocate(p.ImageBytes(kDialogLeft, kDialogTop, kDialogRight, kDialogBottom));
  p.CaptureImage(kDialogLeft, kDialogTop, kDialogRight, kDialogBottom, backup);
  p.DrawImage(DialogX, DialogY, panel, PutCopy);
  if (g.SoundOn) QuestionChirp(p);
  do {
    g.LastKey = UpperCaseKey(p.NextKey());
  } while (g.LastKey != 'Y' && g.LastKey != 'N');
  p.DrawImage(kDialogLeft, kDialogTop, backup, PutCopy);
  // Freed at once: a long session asks many questions within one menu pass.
  p.Deallocate(backup);
  backup = nullptr;
}

}  // namespace quill
