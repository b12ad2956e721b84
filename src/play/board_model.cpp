/*
 * Holds a position as a flat array of cells with an off-board rim, and keeps running tallies
 * beside it: line scores, threes, fours, pair threats and nearby stones. Stones put down or lifted
 * go through Change, which adjusts the tallies around that cell alone, so a move can be tried with
 * Play and taken back with Take without a full recount. Takes must mirror the plays, last one
 * first. The move scoring at the end reads the cells and changes nothing.
 */
#include "play/board_model.h"

#include <algorithm>

namespace quill {

namespace {

// The capture order of the rules: left, up-left, up, up-right, right, down-right, down,
// down-left.
constexpr std::array<int, 8> kCaptureSteps = {
    -1, -1 - BoardModel::kWidth, -BoardModel::kWidth, 1 - BoardModel::kWidth,
    1,  1 + BoardModel::kWidth,  BoardModel::kWidth,  -1 + BoardModel::kWidth};

constexpr int kNearReach = 2;

// Five points from start along step: whether all lie on the board, whose stones are in it
// (0 none, -1 more than one player's) and how many.
struct LineWindow {
  bool on_board;
  int owner;
  int count;
};

// Reading stops at the first off-board cell and leaves owner and count half filled, so callers
// test on_board first. Stones 2, 2, 3 give owner -1 and count 3.
LineWindow ReadWindow(const std::array<int8_t, BoardModel::kCells>& cells, int start, int step) {
  LineWindow w{true, 0, 0};
  for (int i = 0; i < 5 && w.on_board; ++i) {
    const int v = cells[static_cast<size_t>(start + i * step)];
    if (v == BoardModel::kOffBoard) {
      w.on_board = false;
    } else if (v > 0) {
      if (w.owner == 0) w.owner = v;
      if (v != w.owner) w.owner = -1;
      ++w.count;
    }
  }
  return w;
}

}  // namespace

// Writing cells_ directly skips the tallies, which is right here because an empty board adds
// nothing to them.
BoardModel::BoardModel(int player_count) : player_count_(player_count) {
  cells_.fill(kOffBoard);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) cells_[static_cast<size_t>(CellOf(c, r))] = 0;
}

// Places the listed stones without running captures and copies the pair counts from the record
// instead. An entry off the board or with a player outside 1..8 is skipped, and the first stone on
// a point stays.
BoardModel BoardModel::FromRecord(const GameRecord& g) {
  BoardModel b(g.PlayerCount);
  for (int i = 1; i <= g.MoveCount && i <= kPoints; ++i) {
    const Point p{g.MoveX[i], g.MoveY[i]};
    if (!IsBoardPoint(p.x, p.y) || g.MovePlayer[i] < 1 || g.MovePlayer[i] > 8) continue;
    const int cell = CellOfPoint(p);
    if (b.IsEmpty(cell)) b.SetStone(cell, g.MovePlayer[i]);
  }
  for (int k = 1; k <= 8; ++k) b.SetPairs(k, g.Captures[k]);
  return b;
}

int BoardModel::CellOfPoint(Point p) {
  return CellOf(ColumnIndex(p), RowIndex(p));
}

Point BoardModel::PointOfCell(int cell) {
  return PointAt(ColumnOf(cell), RowOf(cell));
}

// Adds (sign +1) or removes (sign -1) what the lines through cell contribute as it stands. A
// five-point window holding cell starts zero to four steps before it: for cell 100 and step 1, at
// 100 down to 96. Windows are counted, not rows, so four stones with both ends free make two
// fours.
void BoardModel::RescoreWindows(int cell, int sign) {
  for (const int step : kLineSteps) {
    for (int k = 0; k < 5; ++k) {
      const int start = cell - k * step;
      const auto [window, owner, count] = ReadWindow(cells_, start, step);
      if (!window || owner <= 0) continue;
      line_score_[static_cast<size_t>(owner)] += sign * kWindowValue[static_cast<size_t>(count)];
      if (count == 4) fours_[static_cast<size_t>(owner)] += sign;
      if (count == 3) threes_[static_cast<size_t>(owner)] += sign;
    }
    for (int k = 0; k < 4; ++k) {
      const int start = cell - k * step;
      const int a = cells_[static_cast<size_t>(start)];
      const int b = cells_[static_cast<size_t>(start + step)];
      const int c = cells_[static_cast<size_t>(start + 2 * step)];
      const int d = cells_[static_cast<size_t>(start + 3 * step)];
      const int by = PairThreatener(a, b, c, d);
      if (by == 0) continue;
      threats_by_[static_cast<size_t>(by)] += sign;
      threatened_[static_cast<size_t>(b)] += sign;
      threatened_[static_cast<size_t>(c)] += sign;
    }
  }
}

// The old contents must be scored out before the cell is written, and the new ones scored in
// after. A window going from three stones to four thus loses a three and gains a four.
void BoardModel::Change(int cell, int8_t owner) {
  RescoreWindows(cell, -1);
  const bool was_stone = cells_[static_cast<size_t>(cell)] > 0;
  cells_[static_cast<size_t>(cell)] = owner;
  RescoreWindows(cell, +1);
  const int delta = (owner > 0 ? 1 : 0) - (was_stone ? 1 : 0);
  if (delta == 0) return;
  stones_ += delta;
  for (int dr = -kNearReach; dr <= kNearReach; ++dr)
    for (int dc = -kNearReach; dc <= kNearReach; ++dc) {
      const int n = cell + dr * kWidth + dc;
      if (n < 0 || n >= kCells) continue;
      near_[static_cast<size_t>(n)] = static_cast<uint8_t>(near_[static_cast<size_t>(n)] + delta);
    }
}

void BoardModel::SetStone(int cell, int player) {
  Change(cell, static_cast<int8_t>(player));
}

// The cell itself is counted but not read, so this works before the stone is placed. Six or more
// in a row pass too.
bool BoardModel::MakesFive(int cell, int player) const {
  for (const int step : kLineSteps) {
    int run = 1;
    for (int n = cell + step; cells_[static_cast<size_t>(n)] == player; n += step) ++run;
    for (int n = cell - step; cells_[static_cast<size_t>(n)] == player; n -= step) ++run;
    if (run >= 5) return true;
  }
  return false;
}

// The two stones between must belong to others, but not necessarily to the same opponent.
int BoardModel::PairsCapturedAt(int cell, int player) const {
  int pairs = 0;
  for (const int step : kCaptureSteps) {
    const int b = cells_[static_cast<size_t>(cell + step)];
    const int c = cells_[static_cast<size_t>(cell + 2 * step)];
    const int d = cells_[static_cast<size_t>(cell + 3 * step)];
    if (d == player && b > 0 && b != player && c > 0 && c != player) ++pairs;
  }
  return pairs;
}

BoardModel::Undo BoardModel::Play(int cell, int player) {
  Undo u;
  u.cell = cell;
  u.player = player;
  u.five = MakesFive(cell, player);
  Change(cell, static_cast<int8_t>(player));
  // A five ends the move before captures are looked for, so Take then has one stone to lift.
  if (u.five) return u;
  auto& pairs = pairs_[static_cast<size_t>(player)];
  for (const int step : kCaptureSteps) {
    const int b = cells_[static_cast<size_t>(cell + step)];
    const int c = cells_[static_cast<size_t>(cell + 2 * step)];
    const int d = cells_[static_cast<size_t>(cell + 3 * step)];
    // A negative pair count switches captures off for the player.
    if (pairs >= 0 && pairs < kPairsToWin && d == player && b > 0 && b != player && c > 0 &&
        c != player) {
      for (int m = 1; m <= 2; ++m) {
        const int at = cell + m * step;
        u.captured_cells[static_cast<size_t>(u.captured_count)] = at;
        u.captured_owners[static_cast<size_t>(u.captured_count)] = cells_[static_cast<size_t>(at)];
        ++u.captured_count;
        Change(at, 0);
      }
      ++pairs;
    }
    // Reaching the limit stops the loop; pairs in the remaining directions stay on the board.
    if (pairs >= kPairsToWin) {
      u.pair_win = true;
      break;
    }
  }
  return u;
}

void BoardModel::Take(const Undo& u) {
  for (int i = u.captured_count - 1; i >= 0; --i)
    Change(u.captured_cells[static_cast<size_t>(i)], u.captured_owners[static_cast<size_t>(i)]);
  pairs_[static_cast<size_t>(u.player)] -= u.captured_count / 2;
  Change(u.cell, 0);
}

// Expects an empty cell, so that count + 1 is at most 5. Windows with mixed owners are worth
// nothing to either side and are skipped.
BoardModel::LineChange BoardModel::LineChangeAt(int cell, int player) const {
  LineChange change;
  for (const int step : kLineSteps) {
    for (int k = 0; k < 5; ++k) {
      const int start = cell - k * step;
      const auto [window, owner, count] = ReadWindow(cells_, start, step);
      if (!window || owner < 0) continue;
      if (owner == 0 || owner == player) {
        change.gain +=
            kWindowValue[static_cast<size_t>(count + 1)] - kWindowValue[static_cast<size_t>(count)];
      } else {
        change.spoil += kWindowValue[static_cast<size_t>(count)];
      }
    }
  }
  return change;
}

// Own gain weighs slightly more than spoiling: 100 of each gives 1100 against 1000.
int BoardModel::PlainMoveScore(int cell, int player) const {
  // Indexed by pairs held; going from one pair to two adds 10 * (600 - 250) = 3500.
  constexpr std::array<int, 6> kPairOrder = {0, 250, 600, 1300, 3200, 1'000'000};
  const auto change = LineChangeAt(cell, player);
  int score = 11 * change.gain + 10 * change.spoil;
  const int pairs = PairsCapturedAt(cell, player);
  if (pairs > 0) {
    const int before = Pairs(player), after = std::min(before + pairs, kPairsToWin);
    score +=
        10 * (kPairOrder[static_cast<size_t>(after)] - kPairOrder[static_cast<size_t>(before)]);
  }
  return score;
}

}  // namespace quill
