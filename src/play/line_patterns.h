// What a stone makes in the lines through its point: for each of the four lines, read nine
// points with the stone in the middle, the shape (a five, an open four, a four, an open
// three, ...) from a table of every such line; and what the shapes of the four lines are
// worth together (two fours or a four and an open three win, so they are worth nearly a
// five).
#pragma once

#include <array>
#include <cstdint>

#include "play/board_model.h"

namespace quill {

enum class LineShape : int8_t {
  kNone,
  kTwo,
  kOpenTwo,
  kThree,
  kOpenThree,
  kFour,
  kOpenFour,
  kFive
};

// The shape the player's stone on the (empty) cell makes in the line along `step`.
LineShape ShapeAt(const BoardModel& b, int cell, int step, int player);

// The worth of the player's stone on the empty cell by the shapes of its four lines.
int ShapeValueAt(const BoardModel& b, int cell, int player);

// For both of two players at once ([1] and [2]), reading each line once: the shapes' worth
// of a stone on the empty cell, what it adds to the player's five-point windows and what
// it spoils of the other's (as BoardModel::LineChangeAt counts them).
struct LineReading {
  std::array<int, 3> shapes{};
  std::array<int, 3> gain{};
  std::array<int, 3> spoil{};
};
LineReading ReadLinesAt(const BoardModel& b, int cell);

}  // namespace quill
