// The computer's own copy of the board: one cell per point with a border of off-board
// cells, the captured pairs, and an evaluation kept up to date as stones come and go
// (lines of two to five in every five-point window, captures threatened in every
// four-point window). It plays by the same rules as the screen: five first, then the
// pairs in the capture order, at most five pairs.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_record.h"

namespace quill {

class BoardModel {
 public:
  static constexpr int kPad = 4;
  static constexpr int kWidth = kColumns + 2 * kPad;
  static constexpr int kHeight = kRows + 2 * kPad;
  static constexpr int kCells = kWidth * kHeight;
  static constexpr int8_t kOffBoard = -1;
  static constexpr int kPairsToWin = 5;
  // The four lines: across, down, falling and rising diagonal.
  static constexpr std::array<int, 4> kLineSteps = {1, kWidth, kWidth + 1, 1 - kWidth};

  struct Undo {
    int cell = 0;
    int player = 0;
    int captured_count = 0;  // stones, two per pair
    std::array<int, 10> captured_cells{};
    std::array<int8_t, 10> captured_owners{};
    bool five = false;
    bool pair_win = false;
  };

  explicit BoardModel(int player_count = 2);
  // The position of a game record: the logged moves and the captured pairs.
  static BoardModel FromRecord(const GameRecord& g);

  static constexpr int CellOf(int column, int row) {  // column 0..27, row 0..21
    return (row + kPad) * kWidth + column + kPad;
  }
  static int CellOfPoint(Point p);
  static Point PointOfCell(int cell);
  static constexpr int ColumnOf(int cell) { return cell % kWidth - kPad; }
  static constexpr int RowOf(int cell) { return cell / kWidth - kPad; }

  int PlayerCount() const { return player_count_; }
  int At(int cell) const { return cells_[static_cast<size_t>(cell)]; }
  bool IsEmpty(int cell) const { return cells_[static_cast<size_t>(cell)] == 0; }
  int Pairs(int player) const { return pairs_[static_cast<size_t>(player)]; }
  int StoneCount() const { return stones_; }
  // Stones within two points of the cell (the cell itself included).
  int Neighbours(int cell) const { return near_[static_cast<size_t>(cell)]; }

  // Places the player's stone and applies the rules; the result undoes it.
  Undo Play(int cell, int player);
  void Take(const Undo& u);
  // Puts a stone down without any rule (building positions).
  void SetStone(int cell, int player);
  void SetPairs(int player, int pairs) { pairs_[static_cast<size_t>(player)] = pairs; }

  // Whether the player's stone on the empty cell would make five.
  bool MakesFive(int cell, int player) const;
  // Pairs the player's stone on the empty cell would capture (before the five-pair cap).
  int PairsCapturedAt(int cell, int player) const;
  // A five, or the fifth pair.
  bool WinsAt(int cell, int player) const {
    return MakesFive(cell, player) || Pairs(player) + PairsCapturedAt(cell, player) >= kPairsToWin;
  }

  // The evaluation's parts for one player.
  int LineScore(int player) const { return line_score_[static_cast<size_t>(player)]; }
  // Five-point windows holding four of the player's stones and one empty point.
  int Fours(int player) const { return fours_[static_cast<size_t>(player)]; }
  // Five-point windows holding three of the player's stones and two empty points.
  int Threes(int player) const { return threes_[static_cast<size_t>(player)]; }
  // Pairs the player could capture with one stone, and own stones in pairs so threatened.
  int CaptureThreats(int player) const { return threats_by_[static_cast<size_t>(player)]; }
  int StonesUnderThreat(int player) const { return threatened_[static_cast<size_t>(player)]; }
  // How much a stone of the player on the empty cell adds to its lines, and how much of
  // the other players' lines it spoils.
  struct LineChange {
    int gain = 0;
    int spoil = 0;
  };
  LineChange LineChangeAt(int cell, int player) const;
  // How a plain player weighs its stone on the empty cell: what it adds to its lines, what
  // it spoils of the others', and the pairs it captures (worth more near the fifth).
  int PlainMoveScore(int cell, int player) const;
  // Of four points in a line (off-board -1, empty 0, else the owner), the player who could
  // capture the middle two: its stone at one end, the other end empty, the middle two of
  // other players. 0 when there is none.
  static constexpr int PairThreatener(int a, int b, int c, int d) {
    if (a < 0 || b <= 0 || c <= 0 || d < 0) return 0;
    int by = 0;
    if (a > 0 && d == 0) by = a;
    if (d > 0 && a == 0) by = d;
    return by == b || by == c ? 0 : by;
  }

  static constexpr std::array<int, 6> kWindowValue = {0, 1, 12, 90, 800, 100000};

 private:
  void Change(int cell, int8_t owner);
  void RescoreWindows(int cell, int sign);

  int player_count_ = 2;
  int stones_ = 0;
  std::array<int8_t, kCells> cells_{};
  std::array<uint8_t, kCells> near_{};
  std::array<int, 9> pairs_{};
  std::array<int, 9> line_score_{};
  std::array<int, 9> fours_{};
  std::array<int, 9> threes_{};
  std::array<int, 9> threats_by_{};
  std::array<int, 9> threatened_{};
};

}  // namespace quill
