// Reading keys: the type-ahead buffer filled by the host, extended keys as 0 and a
// scan code, and the waits that let a host's clock move on to the next key.
#include "platform/platform.h"

namespace quill {

bool Platform::KeyWaiting() {
  host_.PollKeys(keys_);
  if (keys_.HasCode()) {
    polled_since_pause_ = false;
    return true;
  }
  if (polled_since_pause_) {
    // Asked again without pausing in between: the program is waiting for a key.
    PresentIfChanged();
    while (!keys_.HasCode()) host_.NoKeyFound(keys_, true);
    polled_since_pause_ = false;
    return true;
  }
  polled_since_pause_ = true;
  PresentIfChanged();
  host_.NoKeyFound(keys_, false);
  return keys_.HasCode();
}

uint8_t Platform::NextKey() {
  host_.PollKeys(keys_);
  if (!keys_.HasCode()) {
    PresentIfChanged();
    while (!keys_.HasCode()) host_.NoKeyFound(keys_, true);
  }
  polled_since_pause_ = false;
  return keys_.PopCode();
}

uint8_t Platform::TakeKey() {
  while (!KeyWaiting()) {
  }
  uint8_t key = NextKey();
  if (KeyWaiting()) key = NextKey();
  return key;
}

void Platform::ClearKeyboardLocks() {
  host_.ClearLockKeys();
}

}  // namespace quill
