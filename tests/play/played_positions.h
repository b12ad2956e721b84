// What the tests of the computer's choices share: positions written as moves ("1:l15 2:p8
// ..."), played by the rules, a fixed random source, and point names.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "play/board_model.h"
#include "play/computer_search.h"
#include "tests/support/rules/board_position.h"

namespace quill::test {

inline int CellAt(std::string_view point_name) {
  return BoardModel::CellOfPoint(ParsePoint(point_name));
}

// The position after the moves, played by the rules (captures come off).
inline BoardModel Played(std::string_view moves, int players) {
  BoardModel b(players);
  for (const PlacedStone& s : ParsePosition(moves))
    b.Play(BoardModel::CellOfPoint(s.point), s.player);
  return b;
}

inline RandomBelowFn FixedRandom(uint32_t& seed) {
  return [&seed](int n) {
    seed = seed * 1103515245u + 12345u;  // unsigned: wraps around on purpose
    return static_cast<int>((seed >> 8) & 0x7fffff) % n;
  };
}

// A clock that stands still, as on the scripted host: the node budgets alone decide.
inline uint64_t StillClock() {
  return 0;
}

inline std::string NameOf(int cell) {
  return cell < 0 ? "none" : PointName(BoardModel::PointOfCell(cell));
}

// Whether the cell is one of the blank-separated point names.
inline bool InList(std::string_view list, int cell) {
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find(' ', at), list.size());
    if (end > at && CellAt(list.substr(at, end - at)) == cell) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace quill::test
