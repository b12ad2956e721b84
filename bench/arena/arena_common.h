// What the arena's programs share: point names, the random stones of an opening, and
// quantiles of move times.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "play/board_model.h"
#include "play/computer_search.h"

namespace quill::arena {

// A point's name as the tests write it: column a..z, A, B and row 1..22.
inline std::string CellName(int cell) {
  const int column = BoardModel::ColumnOf(cell), row = BoardModel::RowOf(cell);
  const char letter =
      column < 26 ? static_cast<char>('a' + column) : static_cast<char>('A' + column - 26);
  return std::string(1, letter) + std::to_string(row + 1);
}

// `count` distinct random points of the middle 8 x 8.
inline std::vector<int> OpeningCells(int count, const RandomBelowFn& random_below) {
  std::vector<int> cells;
  while (static_cast<int>(cells.size()) < count) {
    const int cell =
        BoardModel::CellOf(kColumns / 2 - 4 + random_below(8), kRows / 2 - 4 + random_below(8));
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  }
  return cells;
}

inline double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  return v[i];
}

}  // namespace quill::arena
