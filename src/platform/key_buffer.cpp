/*
 * Two independent ring queues, one of keys and one of clicks: a push writes at head plus count, a
 * pop advances head, both modulo the capacity.
 */
#include "platform/key_buffer.h"

namespace quill {

bool KeyBuffer::Push(KeyStroke key) {
  if (count_ == kCapacity) return false;  // the PC beeped and dropped it
  ring_[(head_ + count_) % kCapacity] = key;
  ++count_;
  ++pushes_;
  return true;
}

// The held scan code goes out before the ring is read, so no other key can slip in behind an
// extended key's 0.
uint8_t KeyBuffer::PopCode() {
  if (pending_scan_) {
    pending_scan_ = false;
    return scan_;
  }
  if (count_ == 0) return 0;
  const KeyStroke key = ring_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  if (key.ascii == 0) {
    // An extended key: 0 now, its scan code on the next read.
    pending_scan_ = true;
    scan_ = key.scan;
  }
  return key.ascii;
}

void KeyBuffer::Clear() {
  // pushes_ stays as it is, because callers compare it with an earlier value.
  head_ = 0;
  count_ = 0;
  pending_scan_ = false;
  scan_ = 0;
  click_head_ = 0;
  click_count_ = 0;
}

bool KeyBuffer::PushClick(PageClick click) {
  if (click_count_ == kClickCapacity) return false;
  clicks_[(click_head_ + click_count_) % kClickCapacity] = click;
  ++click_count_;
  return true;
}

PageClick KeyBuffer::PopClick() {
  if (click_count_ == 0) return {};
  const PageClick click = clicks_[click_head_];
  click_head_ = (click_head_ + 1) % kClickCapacity;
  --click_count_;
  return click;
}

}  // namespace quill
