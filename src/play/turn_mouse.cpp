#include "play/turn_mouse.h"

#include "platform/key_codes.h"
#include "play/computer_turn.h"
#include "play/cursor_path.h"
#include "rules/board.h"
#include "screens/click_keys.h"

namespace quill {

std::optional<Point> BoardPointAt(PageClick click) {
  if (click.x < kFirstX || click.y < kFirstY) return std::nullopt;
  const int column = (click.x - kFirstX) / kStepX;
  const int row = (click.y - kFirstY) / kStepY;
  if (column >= kColumns || row >= kRows) return std::nullopt;
  return Point{kFirstX + column * kStepX, kFirstY + row * kStepY};
}

std::vector<KeyStroke> TurnClickKeys(const Game& g, TurnPhase phase, PageClick click) {
  if (IsComputerSeat(g, g.CurrentPlayer)) return {};
  const bool roster = phase == TurnPhase::kRosterBlink;
  // While the roster stone blinks the key card's keys work as typed.
  if (roster) {
    std::vector<KeyStroke> named = KeyCardClickKeys(click);
    if (!named.empty()) return named;
  }
  const std::optional<Point> point = BoardPointAt(click);
  if (!point) {
    if (roster) return {TypedKey(kKeyEnter)};
    return {};
  }
  const Point cursor{g.CursorX, g.CursorY};
  // The cursor's own point is free, whether its blink shows the stone or not.
  if (!(*point == cursor) && ProbeColour(g, point->x, point->y) != EmptyColour) return {};
  const std::vector<uint8_t> path = CursorKeyPath(g, cursor, *point);
  if (path.empty() && !(*point == cursor)) return {};  // out of the cursor's reach
  std::vector<KeyStroke> keys;
  if (roster) keys.push_back(TypedKey(kKeyEnter));
  // As the computer walks: each key as its one code, so each step takes one blink.
  for (const uint8_t scan : path) keys.push_back(TypedKey(scan));
  keys.push_back(TypedKey(kKeyEnter));
  return keys;
}

Platform::ClickMeaning TurnClicks(const Game& g, TurnPhase phase) {
  return [&g, phase](PageClick click) { return TurnClickKeys(g, phase, click); };
}

}  // namespace quill
