/*
 * Sorts key codes by turn phase, S and the function keys counting only in the roster phase, and
 * steps the cursor one point with wrapping edges.
 */
#include "play/cursor_keys.h"

#include "platform/key_codes.h"

namespace quill {

bool IsRosterPhaseKey(uint8_t code) {
  return code == kKeyEnter || IsFunctionKey(code) || IsCursorKey(code) || code == kKeyTakeBack;
}

bool IsCursorPhaseKey(uint8_t code) {
  return code == kKeyEnter || IsCursorKey(code);
}

Point StepCursor(Point from, uint8_t key) {
  const bool up = key == kKeyUp || key == kKeyHome || key == kKeyPgUp;
  const bool down = key == kKeyDown || key == kKeyEnd || key == kKeyPgDn;
  const bool left = key == kKeyLeft || key == kKeyHome || key == kKeyEnd;
  const bool right = key == kKeyRight || key == kKeyPgUp || key == kKeyPgDn;
  Point to = from;
  // Edges are found by exact equality, so `from` must be a board point. Home in the first column
  // of a middle row gives the last column, one row up.
  if (up) to.y = (from.y == kFirstY) ? kLastY : from.y - kStepY;
  if (down) to.y = (from.y == kLastY) ? kFirstY : from.y + kStepY;
  if (left) to.x = (from.x == kFirstX) ? kLastX : from.x - kStepX;
  if (right) to.x = (from.x == kLastX) ? kFirstX : from.x + kStepX;
  return to;
}

}  // namespace quill
