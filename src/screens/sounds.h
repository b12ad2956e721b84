// The four tone effects. None tests SoundOn: the caller does, since one occasion (the
// restart tone) sounds whatever the option says.
#pragma once

#include "platform/platform.h"

namespace quill {

// 40 Hz for 300 ms: a refused action or a notice.
void RefusalBuzz(Platform& p);
// Two up-and-down sweeps over the odd frequencies 201..899 Hz, 1 ms a step.
void VictorySiren(Platform& p);
// 100 falling steps of 1 ms, shown when a question panel appears.
void QuestionChirp(Platform& p);
// 100 rising steps of 1 ms, as the menu pointer moves.
void CursorChirp(Platform& p);

}  // namespace quill
