#include "play/cursor_path.h"

#include <array>
#include <deque>

#include "play/cursor_keys.h"
#include "rules/board.h"

namespace quill {

namespace {

constexpr std::array<uint8_t, 8> kCursorScans = {71, 72, 73, 75, 77, 79, 80, 81};

}  // namespace

Point CursorDestination(const Game& g, Point from, uint8_t key) {
  Point point = from;
  do {
    point = StepCursor(point, key);
  } while (!(point == from) && ProbeColour(g, point.x, point.y) != EmptyColour);
  return point;
}

std::vector<uint8_t> CursorKeyPath(const Game& g, Point from, Point to) {
  std::vector<uint8_t> path;
  if (!IsBoardPoint(from.x, from.y) || !IsBoardPoint(to.x, to.y)) return path;
  std::array<int, kPoints> came_from{};
  std::array<uint8_t, kPoints> by_key{};
  came_from.fill(-1);
  std::deque<Point> open{from};
  came_from[GridIndex(from)] = GridIndex(from);
  while (!open.empty() && came_from[GridIndex(to)] < 0) {
    const Point at = open.front();
    open.pop_front();
    for (uint8_t scan : kCursorScans) {
      // Each walk treats its own start as empty; only `from` really shows empty when
      // the cursor leaves it, and every other point on the way is empty anyway.
      const Point next = CursorDestination(g, at, scan);
      const int n = GridIndex(next);
      if (came_from[n] >= 0) continue;
      came_from[n] = GridIndex(at);
      by_key[n] = scan;
      open.push_back(next);
    }
  }
  int at = GridIndex(to);
  if (came_from[at] < 0) return path;
  while (at != GridIndex(from)) {
    path.insert(path.begin(), by_key[at]);
    at = came_from[at];
  }
  return path;
}

}  // namespace quill
