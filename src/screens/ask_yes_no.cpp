/*
 * Both functions hand clicks to AnswerClickKeys, so one key loop settles the question for mouse
 * and keyboard alike.
 */
#include "screens/ask_yes_no.h"

#include "platform/key_codes.h"
#include "screens/click_keys.h"
#include "screens/panel_backup.h"
#include "screens/sounds.h"

namespace quill {

void ReadYesOrNo(Game& g, const uint8_t* panel) {
  const Platform::ClicksMean clicks(
      g.platform, [&g, panel](PageClick c) { return AnswerClickKeys(g, panel, c); });
  do {
    g.LastKey = UpperCaseKey(g.platform.NextKey());
  } while (g.LastKey != 'Y' && g.LastKey != 'N');
}

void AskYesNo(Game& g, const uint8_t* panel) {
  Platform& p = g.platform;
  // Must come before the panel is drawn: it copies what the panel will cover, and its destructor
  // restores that after the answer.
  const PanelBackup backup(g, kDialogArea, g.images.DialogBackupImage);
  p.DrawImage(DialogX, DialogY, panel, PutCopy);
  if (g.SoundOn) QuestionChirp(p);
  ReadYesOrNo(g, panel);
}

}  // namespace quill
