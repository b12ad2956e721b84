// Tables indexed by what they hold, numbered from 1 as players, moves, points, pairs and
// stones are: table[n] is entry n, and slot 0 stays unused. Debug builds check each index
// against the numbers the table holds, so a slip past either end stops at once.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

#include "rules/board_geometry.h"

namespace quill {

#ifdef NDEBUG
inline constexpr bool kTableNumbersChecked = false;
#else
inline constexpr bool kTableNumbersChecked = true;
#endif

[[noreturn]] inline void TableNumberOutOfRange(int number, int last) {
  std::fprintf(stderr, "table entry %d asked for; the table holds 1..%d\n", number, last);
  std::abort();
}

template <typename T, int kLast>
struct NumberedTable {
  static constexpr int kFirstNumber = 1;
  static constexpr int kLastNumber = kLast;

  constexpr T& operator[](int number) {
    Check(number);
    return slots[number];
  }
  constexpr const T& operator[](int number) const {
    Check(number);
    return slots[number];
  }

  // The entries 1..kLast, in order.
  constexpr T* begin() { return slots.data() + 1; }
  constexpr T* end() { return slots.data() + slots.size(); }
  constexpr const T* begin() const { return slots.data() + 1; }
  constexpr const T* end() const { return slots.data() + slots.size(); }
  constexpr void fill(const T& value) { slots.fill(value); }

  friend bool operator==(const NumberedTable&, const NumberedTable&) = default;

  std::array<T, kLast + 1> slots{};

 private:
  static constexpr void Check(int number) {
    if (kTableNumbersChecked && (number < kFirstNumber || number > kLast))
      TableNumberOutOfRange(number, kLast);
  }
};

inline constexpr int kMostPlayers = 8;
inline constexpr int kPairsToWin = 5;

template <typename T>
using PlayerTable = NumberedTable<T, kMostPlayers>;  // players 1..8
template <typename T>
using PointTable = NumberedTable<T, kPoints>;  // the free points' list, entries 1..616
template <typename T>
using MoveTable = NumberedTable<T, kPoints>;  // the move log, moves 1..616
template <typename T>
using PairTable = NumberedTable<T, kPairsToWin>;  // a player's captured pairs 1..5
template <typename T>
using StoneTable = NumberedTable<T, 2>;  // a pair's stones 1..2

}  // namespace quill
