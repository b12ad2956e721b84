// Reading keys: the type-ahead buffer filled by the host, extended keys as 0 and a
// scan code, and the waits that let a host's clock move on to the next key.
#include "platform/platform.h"

namespace quill {

bool Platform::KeyWaiting() {
  host_.PollKeys(keys_);
  TypeClickKeys();
  if (keys_.HasCode()) {
    polled_since_pause_ = false;
    return true;
  }
  if (polled_since_pause_) {
    // Asked again without pausing in between: the program is waiting for a key.
    PresentIfChanged();
    WaitForKey();
    polled_since_pause_ = false;
    return true;
  }
  polled_since_pause_ = true;
  PresentIfChanged();
  host_.NoKeyFound(keys_, false);
  TypeClickKeys();
  return keys_.HasCode();
}

void Platform::WaitForKey() {
  while (!keys_.HasCode()) {
    host_.NoKeyFound(keys_, true);
    TypeClickKeys();
  }
}

uint8_t Platform::NextKey() {
  host_.PollKeys(keys_);
  TypeClickKeys();
  if (!keys_.HasCode()) {
    PresentIfChanged();
    WaitForKey();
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

bool Platform::TakeClick(PageClick& click) {
  if (!keys_.HasClick()) return false;
  click = keys_.PopClick();
  return true;
}

void Platform::TypeClickKeys() {
  // A key typed since the click's last key went in: the player's own keys take over.
  if (keys_.Pushes() != pushes_after_click_key_) click_keys_.clear();
  PageClick click;
  while (TakeClick(click)) {
    std::vector<KeyStroke> keys;
    if (click_meaning_) keys = click_meaning_(click);
    if (!keys.empty()) click_keys_.assign(keys.begin(), keys.end());
  }
  if (!keys_.HasCode() && !click_keys_.empty()) {
    keys_.Push(click_keys_.front());
    click_keys_.pop_front();
  }
  pushes_after_click_key_ = keys_.Pushes();
}

void Platform::ClearKeyboardLocks() {
  host_.ClearLockKeys();
}

}  // namespace quill
