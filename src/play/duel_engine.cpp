#include "play/duel_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "play/threat_search.h"

namespace quill {

namespace {

using CellSet = std::array<bool, BoardModel::kCells>;
using RandomBelowFn = std::function<int(int)>;
using ClockMsFn = std::function<uint64_t()>;

constexpr int kCells = BoardModel::kCells;
constexpr int kWidth = BoardModel::kWidth;
constexpr std::array<int, 4> kLineSteps = BoardModel::kLineSteps;
// The capture order of the rules: left, up-left, up, up-right, right, down-right, down,
// down-left.
constexpr std::array<int, 8> kCaptureSteps = {-1, -1 - kWidth, -kWidth, 1 - kWidth,
                                              1,  1 + kWidth,  kWidth,  -1 + kWidth};
constexpr int kPairsToWin = BoardModel::kPairsToWin;
constexpr int kNearReach = 2;

// The shape a stone makes in one line, weakest first.
enum Shape : uint8_t { kNone, kTwo, kOpenTwo, kThree, kOpenThree, kFour, kOpenFour, kFive };

// What a stone on an empty point makes over its four lines together, weakest first: a
// double threat is as good as a win unless the other side has fours or captures.
enum Level : uint8_t { kQuiet, kDoubleThree, kFourThree, kWinNext, kFiveCell, kLevels };

// A line code holds the eight points around the middle, each 0 empty, 1 own, 2 blocked.
constexpr int kLineCodes = 6561;
constexpr int kLinePoints = 9;
constexpr int kMiddle = 4;

struct Combo {
  int16_t value = 0;
  uint8_t level = kQuiet;
  bool four = false;  // makes at least a four in some line
};

struct Tables {
  std::array<uint8_t, kLineCodes> shape{};
  std::array<Combo, 4096> combo{};       // four shapes of three bits
  std::array<int, kLinePoints> power{};  // the code's weight of each point (0 for the middle)
  // The shapes of both players from a line of points two bits each (0 empty, 1 and 2 the
  // players' stones, 3 off the board): player 1's in the low three bits, player 2's above.
  std::array<uint8_t, 65536> shapes{};
  std::array<int, kLinePoints> shift{};  // of each point's two bits
};

// Whether the own points through the middle run to five or more.
bool FiveThroughMiddle(const std::array<int, kLinePoints>& d) {
  int run = 1;
  for (int i = kMiddle + 1; i < kLinePoints && d[static_cast<size_t>(i)] == 1; ++i) ++run;
  for (int i = kMiddle - 1; i >= 0 && d[static_cast<size_t>(i)] == 1; --i) ++run;
  return run >= 5;
}

int FivePoints(std::array<int, kLinePoints> d) {
  int n = 0;
  for (size_t i = 0; i < kLinePoints; ++i) {
    if (d[i] != 0) continue;
    d[i] = 1;
    if (FiveThroughMiddle(d)) ++n;
    d[i] = 0;
  }
  return n;
}

Shape FourLevel(const std::array<int, kLinePoints>& d) {
  if (FiveThroughMiddle(d)) return kFive;
  const int f = FivePoints(d);
  return f >= 2 ? kOpenFour : f == 1 ? kFour : kNone;
}

Shape ThreeLevel(std::array<int, kLinePoints> d) {
  const Shape s = FourLevel(d);
  if (s != kNone) return s;
  Shape best = kNone;
  for (size_t i = 0; i < kLinePoints; ++i) {
    if (d[i] != 0) continue;
    d[i] = 1;
    const Shape after = FourLevel(d);
    d[i] = 0;
    if (after == kOpenFour) best = kOpenThree;
    if ((after == kFour || after == kFive) && best < kThree) best = kThree;
  }
  return best;
}

Shape LineShapeOf(std::array<int, kLinePoints> d) {
  const Shape s = ThreeLevel(d);
  if (s != kNone) return s;
  Shape best = kNone;
  for (size_t i = 0; i < kLinePoints; ++i) {
    if (d[i] != 0) continue;
    d[i] = 1;
    const Shape after = ThreeLevel(d);
    d[i] = 0;
    if (after == kOpenThree) best = kOpenTwo;
    if (after == kThree && best < kTwo) best = kTwo;
  }
  return best;
}

constexpr std::array<int, 8> kShapeValue = {0, 8, 40, 70, 450, 600, 0, 0};

Combo ComboOf(const std::array<int, 8>& n) {
  Combo c;
  c.four = n[kFour] + n[kOpenFour] + n[kFive] > 0;
  if (n[kFive] > 0) {
    c.level = kFiveCell;
    c.value = 3000;
  } else if (n[kOpenFour] > 0 || n[kFour] >= 2) {
    c.level = kWinNext;
    c.value = 2500;
  } else if (n[kFour] > 0 && n[kOpenThree] > 0) {
    c.level = kFourThree;
    c.value = 2000;
  } else if (n[kOpenThree] >= 2) {
    c.level = kDoubleThree;
    c.value = 1400;
  } else {
    int v = 0;
    for (size_t s = 0; s < 8; ++s) v += n[s] * kShapeValue[s];
    // Two lines of three or open two meeting at the point: the start of a double threat.
    if (n[kOpenThree] + n[kFour] + n[kThree] + n[kOpenTwo] >= 2) v += v / 2;
    c.value = static_cast<int16_t>(v);
  }
  return c;
}

Tables MakeTables() {
  Tables t;
  for (int i = 0, w = 1; i < kLinePoints; ++i) {
    if (i == kMiddle) continue;
    t.power[static_cast<size_t>(i)] = w;
    w *= 3;
  }
  for (int code = 0; code < kLineCodes; ++code) {
    std::array<int, kLinePoints> d{};
    for (int i = 0; i < kLinePoints; ++i)
      d[static_cast<size_t>(i)] = i == kMiddle ? 1 : code / t.power[static_cast<size_t>(i)] % 3;
    t.shape[static_cast<size_t>(code)] = LineShapeOf(d);
  }
  for (int i = 0, at = 0; i < kLinePoints; ++i) {
    if (i == kMiddle) continue;
    t.shift[static_cast<size_t>(i)] = 2 * at++;
  }
  for (int code = 0; code < 65536; ++code) {
    std::array<int, 2> three{};
    for (int i = 0; i < kLinePoints; ++i) {
      if (i == kMiddle) continue;
      const int v = code >> t.shift[static_cast<size_t>(i)] & 3;
      for (size_t q = 0; q < 2; ++q)
        three[q] += (v == 0                         ? 0
                     : v == static_cast<int>(q) + 1 ? 1
                                                    : 2) *
                    t.power[static_cast<size_t>(i)];
    }
    t.shapes[static_cast<size_t>(code)] = static_cast<uint8_t>(
        t.shape[static_cast<size_t>(three[0])] | t.shape[static_cast<size_t>(three[1])] << 3);
  }
  for (int k = 0; k < 4096; ++k) {
    std::array<int, 8> n{};
    for (int line = 0; line < 4; ++line) ++n[static_cast<size_t>((k >> (3 * line)) & 7)];
    t.combo[static_cast<size_t>(k)] = ComboOf(n);
  }
  return t;
}

const Tables& TablesOnce() {
  static const Tables tables = MakeTables();
  return tables;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Keys {
  std::array<std::array<uint64_t, kCells>, 3> stone{};
  std::array<std::array<uint64_t, 8>, 3> pairs{};
  uint64_t side = 0;
};

Keys MakeKeys() {
  Keys k;
  uint64_t seed = 0x51ED2701;
  for (size_t p = 1; p <= 2; ++p) {
    for (auto& key : k.stone[p]) key = SplitMix(seed);
    for (auto& key : k.pairs[p]) key = SplitMix(seed);
  }
  k.side = SplitMix(seed);
  return k;
}

const Keys& KeysOnce() {
  static const Keys keys = MakeKeys();
  return keys;
}

// The search's board of two players.
class DuelBoard {
 public:
  struct Undo {
    int cell = 0;
    int player = 0;
    int captured_count = 0;
    std::array<int, 10> captured_cells{};
    bool five = false;
    bool pair_win = false;
  };

  explicit DuelBoard(const BoardModel& b) : t_(TablesOnce()), keys_(KeysOnce()) {
    for (int c = 0; c < kCells; ++c) {
      const int v = b.At(c);
      cells_[static_cast<size_t>(c)] = static_cast<int8_t>(v < 0 ? -1 : 0);
    }
    for (int p = 1; p <= 2; ++p) pairs_[static_cast<size_t>(p)] = std::clamp(b.Pairs(p), 0, 4);
    for (int c = 0; c < kCells; ++c) {
      if (cells_[static_cast<size_t>(c)] < 0) continue;
      for (size_t line = 0; line < 4; ++line) {
        const int step = kLineSteps[line];
        for (int i = 0; i < kLinePoints; ++i) {
          if (i == kMiddle) continue;
          const int at = c + (i - kMiddle) * step;
          const int v = at < 0 || at >= kCells ? -1 : cells_[static_cast<size_t>(at)];
          code_[static_cast<size_t>(c)][line] =
              static_cast<uint16_t>(code_[static_cast<size_t>(c)][line] |
                                    PointBits(v) << t_.shift[static_cast<size_t>(i)]);
        }
      }
      for (size_t q = 0; q < 2; ++q)
        combo_[q][static_cast<size_t>(c)] = static_cast<uint16_t>(ComboIndex(c, q));
      AddCell(c, +1);
    }
    for (int c = 0; c < kCells; ++c)
      if (b.At(c) > 0) Change(c, static_cast<int8_t>(b.At(c)));
    hash_ = 0;
    for (int c = 0; c < kCells; ++c)
      if (At(c) > 0) hash_ ^= keys_.stone[static_cast<size_t>(At(c))][static_cast<size_t>(c)];
    for (size_t p = 1; p <= 2; ++p) hash_ ^= keys_.pairs[p][static_cast<size_t>(pairs_[p])];
  }

  int At(int cell) const { return cells_[static_cast<size_t>(cell)]; }
  bool IsEmpty(int cell) const { return cells_[static_cast<size_t>(cell)] == 0; }
  int Near(int cell) const { return near_[static_cast<size_t>(cell)]; }
  int Pairs(int p) const { return pairs_[static_cast<size_t>(p)]; }
  int Stones() const { return stones_; }
  uint64_t Hash() const { return hash_; }

  const Combo& ComboAt(int cell, int p) const {
    return t_.combo[combo_[static_cast<size_t>(p - 1)][static_cast<size_t>(cell)]];
  }
  Shape ShapeAt(int cell, int line, int p) const {
    const int both = t_.shapes[code_[static_cast<size_t>(cell)][static_cast<size_t>(line)]];
    return static_cast<Shape>(p == 1 ? both & 7 : both >> 3);
  }
  // Empty points of each level for the player, and points where it makes a four.
  int LevelCount(int p, Level level) const { return count_[static_cast<size_t>(p - 1)][level]; }
  int FourPoints(int p) const { return fours_[static_cast<size_t>(p - 1)]; }
  int Potential(int p) const { return sum_[static_cast<size_t>(p - 1)]; }
  // Pairs the player could capture with one stone, and own stones in pairs so threatened.
  int CaptureThreats(int p) const { return threats_by_[static_cast<size_t>(p)]; }
  int StonesUnderThreat(int p) const { return threatened_[static_cast<size_t>(p)]; }

  bool MakesFive(int cell, int p) const { return ComboAt(cell, p).level == kFiveCell; }

  // Calls fn(cell) for every empty point within two points of a stone.
  template <typename Fn>
  void ForEachNearPoint(Fn&& fn) const {
    const int r0 = std::max(0, low_row_ - kNearReach),
              r1 = std::min(kRows - 1, high_row_ + kNearReach);
    const int c0 = std::max(0, low_column_ - kNearReach),
              c1 = std::min(kColumns - 1, high_column_ + kNearReach);
    for (int r = r0; r <= r1; ++r)
      for (int cell = BoardModel::CellOf(c0, r), end = BoardModel::CellOf(c1, r); cell <= end;
           ++cell)
        if (IsEmpty(cell) && Near(cell) > 0) fn(cell);
  }

  int PairsCapturedAt(int cell, int p) const {
    int pairs = 0;
    for (const int step : kCaptureSteps) {
      const int b = At(cell + step), c = At(cell + 2 * step);
      if (At(cell + 3 * step) == p && b > 0 && b != p && c > 0 && c != p) ++pairs;
    }
    return pairs;
  }

  // A five or the fifth pair with one more stone.
  bool CanWinAtOnce(int p) const {
    return LevelCount(p, kFiveCell) > 0 || (Pairs(p) == kPairsToWin - 1 && CaptureThreats(p) > 0);
  }

  Undo Play(int cell, int p) {
    Undo u;
    u.cell = cell;
    u.player = p;
    u.five = MakesFive(cell, p);
    Change(cell, static_cast<int8_t>(p));
    hash_ ^= keys_.side;
    if (u.five) return u;
    auto& pairs = pairs_[static_cast<size_t>(p)];
    for (const int step : kCaptureSteps) {
      const int b = At(cell + step), c = At(cell + 2 * step);
      if (pairs < kPairsToWin && At(cell + 3 * step) == p && b > 0 && b != p && c > 0 && c != p) {
        for (int m = 1; m <= 2; ++m) {
          u.captured_cells[static_cast<size_t>(u.captured_count++)] = cell + m * step;
          Change(cell + m * step, 0);
        }
        hash_ ^= keys_.pairs[static_cast<size_t>(p)][static_cast<size_t>(pairs)];
        ++pairs;
        hash_ ^= keys_.pairs[static_cast<size_t>(p)][static_cast<size_t>(pairs)];
      }
      if (pairs >= kPairsToWin) {
        u.pair_win = true;
        break;
      }
    }
    return u;
  }

  void Take(const Undo& u) {
    const int other = 3 - u.player;
    for (int i = u.captured_count - 1; i >= 0; --i)
      Change(u.captured_cells[static_cast<size_t>(i)], static_cast<int8_t>(other));
    auto& pairs = pairs_[static_cast<size_t>(u.player)];
    for (int k = 0; k < u.captured_count / 2; ++k) {
      hash_ ^= keys_.pairs[static_cast<size_t>(u.player)][static_cast<size_t>(pairs)];
      --pairs;
      hash_ ^= keys_.pairs[static_cast<size_t>(u.player)][static_cast<size_t>(pairs)];
    }
    Change(u.cell, 0);
    hash_ ^= keys_.side;
  }

 private:
  int ComboIndex(int cell, size_t q) const {
    int index = 0;
    for (size_t line = 0; line < 4; ++line)
      index |= ShapeAt(cell, static_cast<int>(line), static_cast<int>(q) + 1) << (3 * line);
    return index;
  }

  static int PointBits(int v) { return v < 0 ? 3 : v; }

  // Adds (sign 1) or removes (-1) the worth of the empty cell's combination for a player.
  void Count(size_t q, int index, int sign) {
    const Combo& c = t_.combo[static_cast<size_t>(index)];
    sum_[q] += sign * c.value;
    count_[q][c.level] += sign;
    if (c.four) fours_[q] += sign;
  }

  void AddCell(int cell, int sign) {
    for (size_t q = 0; q < 2; ++q) Count(q, combo_[q][static_cast<size_t>(cell)], sign);
  }

  void RescoreCaptureWindows(int cell, int sign) {
    for (const int step : kLineSteps)
      for (int k = 0; k < 4; ++k) {
        const int start = cell - k * step;
        const int a = At(start), b = At(start + step), c = At(start + 2 * step),
                  d = At(start + 3 * step);
        const int by = BoardModel::PairThreatener(a, b, c, d);
        if (by == 0) continue;
        threats_by_[static_cast<size_t>(by)] += sign;
        threatened_[static_cast<size_t>(b)] += sign;
        threatened_[static_cast<size_t>(c)] += sign;
      }
  }

  void Change(int cell, int8_t owner) {
    const int old = At(cell);
    RescoreCaptureWindows(cell, -1);
    if (old == 0) AddCell(cell, -1);
    cells_[static_cast<size_t>(cell)] = owner;
    if (old > 0) hash_ ^= keys_.stone[static_cast<size_t>(old)][static_cast<size_t>(cell)];
    if (owner > 0) hash_ ^= keys_.stone[static_cast<size_t>(owner)][static_cast<size_t>(cell)];
    for (size_t line = 0; line < 4; ++line) {
      const int step = kLineSteps[line];
      const int shift = 3 * static_cast<int>(line);
      for (int k = -4; k <= 4; ++k) {
        if (k == 0) continue;
        const int x = cell - k * step;  // the changed point is at k steps from x
        if (At(x) < 0) continue;
        const bool live = At(x) == 0;
        auto& code = code_[static_cast<size_t>(x)][line];
        code = static_cast<uint16_t>(code ^ (PointBits(old) ^ PointBits(owner))
                                                << t_.shift[static_cast<size_t>(kMiddle + k)]);
        const int both = t_.shapes[code];
        for (size_t q = 0; q < 2; ++q) {
          auto& index = combo_[q][static_cast<size_t>(x)];
          const int now = (index & ~(7 << shift)) | (both >> (3 * q) & 7) << shift;
          if (now == index) continue;
          if (live) Count(q, index, -1);
          index = static_cast<uint16_t>(now);
          if (live) Count(q, index, +1);
        }
      }
    }
    if (owner == 0) AddCell(cell, +1);
    RescoreCaptureWindows(cell, +1);
    const int delta = (owner > 0 ? 1 : 0) - (old > 0 ? 1 : 0);
    stones_ += delta;
    if (owner > 0) {
      const int row = BoardModel::RowOf(cell), column = BoardModel::ColumnOf(cell);
      low_row_ = std::min(low_row_, row);
      high_row_ = std::max(high_row_, row);
      low_column_ = std::min(low_column_, column);
      high_column_ = std::max(high_column_, column);
    }
    for (int dr = -kNearReach; dr <= kNearReach; ++dr)
      for (int dc = -kNearReach; dc <= kNearReach; ++dc) {
        const auto n = static_cast<size_t>(cell + dr * kWidth + dc);
        near_[n] = static_cast<uint8_t>(near_[n] + delta);
      }
  }

  const Tables& t_;
  const Keys& keys_;
  std::array<int8_t, kCells> cells_{};
  std::array<uint8_t, kCells> near_{};
  std::array<std::array<uint16_t, 4>, kCells> code_{};
  std::array<std::array<uint16_t, kCells>, 2> combo_{};
  std::array<int, 2> sum_{};
  std::array<std::array<int, kLevels>, 2> count_{};
  std::array<int, 2> fours_{};
  std::array<int, 3> pairs_{};
  std::array<int, 3> threats_by_{};
  std::array<int, 3> threatened_{};
  int stones_ = 0;
  uint64_t hash_ = 0;
  // Rows and columns that ever held a stone: every point near a stone lies within two of them.
  int low_row_ = kRows, high_row_ = -1, low_column_ = kColumns, high_column_ = -1;
};

constexpr int kWin = 1'000'000;
constexpr int kMateRange = 1000;  // scores this near kWin are wins found at some ply
constexpr int kLikelyWin = 60'000;
constexpr int kMostPly = 40;
constexpr int kMostDepth = 12;
constexpr int kClockCapMs = 200;
// Captured pairs are worth more the nearer a player is to the fifth.
constexpr std::array<int, 6> kPairValue = {0, 200, 450, 1000, 2600, kWin};
constexpr int kCaptureThreatValue = 60;
constexpr int kStoneUnderThreatValue = 40;
// Moves searched a ply shallower first: from this depth left and this place in the order,
// below this order score (so no four and no block of the other's double threat).
constexpr int kReducedFromDepth = 3;
constexpr size_t kReducedFromMove = 3;
constexpr int kMostHistoryOrder = 300;
constexpr int kReducedBelowScore = 1000;
// Moves searched at ply 0, 1, 2, ... when nothing forces them.
constexpr std::array<int, 8> kWidths = {18, 12, 9, 8, 7, 6, 5, 5};

struct Move {
  int cell;
  int score;
};

struct Entry {
  uint64_t key = 0;
  int32_t score = 0;
  int16_t cell = -1;
  int8_t depth = -1;
  uint8_t bound = 0;  // 1 exact, 2 lower, 3 upper
};

constexpr size_t kTableSize = 1 << 16;

class DuelSearch {
 public:
  DuelSearch(DuelBoard& b, int node_budget, const ClockMsFn& clock_ms)
      : b_(b),
        table_(kTableSize),
        node_budget_(node_budget),
        clock_ms_(clock_ms),
        start_ms_(clock_ms()) {}

  int Nodes() const { return nodes_; }
  bool Aborted() const { return aborted_; }
  bool ClockHit() const { return clock_hit_; }

  // The mover's view of a quiet position: its potential against the other's, its pairs
  // and capture threats, and double threats it can make first.
  int Evaluate(int m) const {
    const int o = 3 - m;
    if (b_.LevelCount(o, kFiveCell) == 0) {
      if (b_.LevelCount(m, kWinNext) > 0) return kLikelyWin;
      if (b_.LevelCount(m, kFourThree) > 0 && b_.FourPoints(o) == 0) return kLikelyWin / 2;
    }
    int score = b_.Potential(m) - b_.Potential(o);
    score +=
        kPairValue[static_cast<size_t>(b_.Pairs(m))] - kPairValue[static_cast<size_t>(b_.Pairs(o))];
    // The mover takes a threatened pair first; the other's threats count less.
    score += kCaptureThreatValue * (2 * b_.CaptureThreats(m) - b_.CaptureThreats(o)) -
             kStoneUnderThreatValue * (b_.StonesUnderThreat(m) - 2 * b_.StonesUnderThreat(o));
    if (b_.Pairs(m) >= 3 && b_.CaptureThreats(m) > 0) score += 400 * (b_.Pairs(m) - 2);
    if (b_.Pairs(o) >= 3 && b_.CaptureThreats(o) > 0) score -= 250 * (b_.Pairs(o) - 2);
    if (b_.LevelCount(m, kDoubleThree) > 0 && b_.FourPoints(o) == 0) score += 1500;
    return score;
  }

  // The move's worth for ordering: what it makes for the mover, what it takes from the
  // other, and the pairs it captures or saves.
  int OrderScore(int cell, int m) const {
    const int o = 3 - m;
    int score = b_.ComboAt(cell, m).value + b_.ComboAt(cell, o).value * 9 / 10;
    const int taken = b_.CaptureThreats(m) > 0 ? b_.PairsCapturedAt(cell, m) : 0;
    if (taken > 0) {
      const int after = std::min(b_.Pairs(m) + taken, kPairsToWin);
      score += kPairValue[static_cast<size_t>(after)] / 2 -
               kPairValue[static_cast<size_t>(b_.Pairs(m))] / 2 + 300 * taken;
      if (after >= kPairsToWin) score += kWin / 2;
    }
    const int lost = b_.CaptureThreats(o) > 0 ? b_.PairsCapturedAt(cell, o) : 0;
    if (lost > 0) score += 200 * lost + 150 * lost * b_.Pairs(o);
    return score;
  }

  // Moves that stop every win at once of the other player; empty when none does.
  void Stops(int m, std::vector<Move>& out) {
    const int o = 3 - m;
    out.clear();
    const bool pair_threat = b_.Pairs(o) == kPairsToWin - 1 && b_.CaptureThreats(o) > 0;
    const bool can_capture = b_.CaptureThreats(m) > 0;
    const int fives = b_.LevelCount(o, kFiveCell);
    if (!pair_threat && !can_capture) {
      // Only a block can stop it, and one stone blocks one point.
      if (fives != 1) return;
      b_.ForEachNearPoint([&](int cell) {
        if (b_.MakesFive(cell, o)) out.push_back({cell, OrderScore(cell, m)});
      });
      return;
    }
    b_.ForEachNearPoint([&](int cell) {
      const bool blocks = b_.MakesFive(cell, o) || (pair_threat && b_.PairsCapturedAt(cell, o) > 0);
      if (!blocks && !(can_capture && b_.PairsCapturedAt(cell, m) > 0)) return;
      const auto u = b_.Play(cell, m);
      const bool stops = u.five || u.pair_win || !b_.CanWinAtOnce(o);
      b_.Take(u);
      if (stops) out.push_back({cell, OrderScore(cell, m)});
    });
  }

  // The moves of a position nothing forces; against the other's open three only the
  // moves that meet it.
  void Candidates(int m, int ply, size_t width, std::vector<Move>& out) {
    const int o = 3 - m;
    out.clear();
    const bool meet = b_.LevelCount(o, kWinNext) > 0;
    const bool can_capture = b_.CaptureThreats(m) > 0;
    const auto& k = killers_[static_cast<size_t>(ply)];
    b_.ForEachNearPoint([&](int cell) {
      if (meet && !b_.ComboAt(cell, o).four && !b_.ComboAt(cell, m).four &&
          !(can_capture && b_.PairsCapturedAt(cell, m) > 0))
        return;
      int score = OrderScore(cell, m);
      if (cell == k[0]) score += 500;
      if (cell == k[1]) score += 300;
      score += std::min(kMostHistoryOrder,
                        history_[static_cast<size_t>(m)][static_cast<size_t>(cell)] / 8);
      out.push_back({cell, score});
    });
    const auto better = [](const Move& x, const Move& y) {
      return x.score != y.score ? x.score > y.score : x.cell < y.cell;
    };
    if (!meet && width < out.size()) {
      std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(width), out.end(),
                        better);
      out.resize(width);
    } else {
      std::sort(out.begin(), out.end(), better);
    }
  }

  bool OutOfBudget() {
    if (nodes_ >= node_budget_) return true;
    if ((nodes_ & 127) == 0 && !clock_hit_ &&
        clock_ms_() - start_ms_ >= static_cast<uint64_t>(kClockCapMs))
      clock_hit_ = true;
    return clock_hit_;
  }

  // The mover's score with `depth` plies left (negamax).
  int Search(int depth, int alpha, int beta, int ply, int m) {
    ++nodes_;
    const int o = 3 - m;
    if (b_.CanWinAtOnce(m)) return kWin - ply - 1;
    if (ply >= kMostPly) return Evaluate(m);
    if (aborted_ || OutOfBudget()) {
      aborted_ = true;
      return Evaluate(m);
    }
    const bool threatened = b_.CanWinAtOnce(o);
    if (depth <= 0 && !threatened) return Evaluate(m);

    Entry& e = table_[b_.Hash() & (kTableSize - 1)];
    int tt_cell = -1;
    if (e.key == b_.Hash()) {
      tt_cell = e.cell;
      if (e.depth >= depth) {
        int s = e.score;
        if (s > kWin - kMateRange) s -= ply;
        if (s < -kWin + kMateRange) s += ply;
        if (e.bound == 1 || (e.bound == 2 && s >= beta) || (e.bound == 3 && s <= alpha)) return s;
      }
    }

    std::vector<Move>& moves = moves_[static_cast<size_t>(ply)];
    if (threatened) {
      Stops(m, moves);
      if (moves.empty()) return -(kWin - ply - 2);
      std::sort(moves.begin(), moves.end(),
                [](const Move& x, const Move& y) { return x.score > y.score; });
      ++depth;  // a forced reply uses up no depth
    } else {
      Candidates(m, ply, static_cast<size_t>(kWidths[static_cast<size_t>(std::min(ply, 7))]),
                 moves);
      if (moves.empty()) return Evaluate(m);
    }
    if (tt_cell >= 0)
      for (size_t i = 1; i < moves.size(); ++i)
        if (moves[i].cell == tt_cell) {
          std::rotate(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(i),
                      moves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          break;
        }

    const int alpha0 = alpha;
    int best = -kWin, best_cell = moves.front().cell;
    for (size_t i = 0; i < moves.size(); ++i) {
      const int cell = moves[i].cell;
      const auto u = b_.Play(cell, m);
      int score;
      if (u.five || u.pair_win) {
        score = kWin - ply - 1;
      } else if (i == 0) {
        score = -Search(depth - 1, -beta, -alpha, ply + 1, o);
      } else {
        // Late quiet moves are first searched a ply shallower.
        const bool late = !threatened && depth >= kReducedFromDepth && i >= kReducedFromMove &&
                          moves[i].score < kReducedBelowScore;
        score = -Search(depth - 1 - (late ? 1 : 0), -alpha - 1, -alpha, ply + 1, o);
        if (late && score > alpha && !aborted_)
          score = -Search(depth - 1, -alpha - 1, -alpha, ply + 1, o);
        if (score > alpha && score < beta && !aborted_)
          score = -Search(depth - 1, -beta, -alpha, ply + 1, o);
      }
      b_.Take(u);
      if (aborted_) return best > -kWin ? best : score;
      if (score > best) {
        best = score;
        best_cell = cell;
      }
      if (score > alpha) alpha = score;
      if (alpha >= beta) {
        history_[static_cast<size_t>(m)][static_cast<size_t>(cell)] += depth * depth;
        auto& k = killers_[static_cast<size_t>(ply)];
        if (k[0] != cell) {
          k[1] = k[0];
          k[0] = cell;
        }
        break;
      }
    }
    int stored = best;
    if (stored > kWin - kMateRange) stored += ply;
    if (stored < -kWin + kMateRange) stored -= ply;
    e.key = b_.Hash();
    e.score = stored;
    e.cell = static_cast<int16_t>(best_cell);
    e.depth = static_cast<int8_t>(depth);
    e.bound = best <= alpha0 ? 3 : best >= beta ? 2 : 1;
    return best;
  }

  // Scores every root move by deepening searches; the moves come back best first. Returns
  // the depth completed.
  // With `near_best` the moves near the best keep true scores, so the opening can choose
  // among them.
  int ScoreRoot(int m, std::vector<Move>& moves, bool near_best) {
    int done = 0;
    std::vector<int> scores(moves.size());
    for (int depth = 1; depth <= kMostDepth; ++depth) {
      int alpha = -kWin;
      for (size_t i = 0; i < moves.size(); ++i) {
        const auto u = b_.Play(moves[i].cell, m);
        int score;
        if (u.five || u.pair_win) {
          score = kWin;
        } else if (i == 0) {
          score = -Search(depth - 1, -kWin, kWin, 1, 3 - m);
        } else {
          const int floor = near_best ? alpha - kNearBestWindow : alpha;
          score = -Search(depth - 1, -floor - 1, -floor, 1, 3 - m);
          if (score > floor && !aborted_) score = -Search(depth - 1, -kWin, -floor, 1, 3 - m);
          if (score <= floor) score = std::min(score, floor - 1);  // only a bound: below
        }
        b_.Take(u);
        if (aborted_) break;
        scores[i] = score;
        alpha = std::max(alpha, score);
      }
      if (aborted_) break;
      done = depth;
      for (size_t i = 0; i < moves.size(); ++i) moves[i].score = scores[i];
      std::stable_sort(moves.begin(), moves.end(),
                       [](const Move& x, const Move& y) { return x.score > y.score; });
      if (moves.front().score > kWin - kMateRange || moves.front().score < -kWin + kMateRange)
        break;
    }
    return done;
  }

  static constexpr int kNearBestWindow = 3100;

 private:
  DuelBoard& b_;
  std::vector<Entry> table_;
  std::array<std::array<int, 2>, kMostPly + 1> killers_{};
  // Cut-offs a move made, by player, weighted by the depth left.
  std::array<std::array<int, kCells>, 3> history_{};
  std::array<std::vector<Move>, kMostPly + 1> moves_{};
  int nodes_ = 0;
  int node_budget_;
  bool aborted_ = false;
  bool clock_hit_ = false;
  const ClockMsFn& clock_ms_;
  uint64_t start_ms_;
};

// Effort of the threat searches at the root, in positions visited.
constexpr int kOwnFoursBudget = 6000;
constexpr int kOwnThreatsBudget = 5000;
constexpr int kTheirFoursBudget = 4000;
constexpr int kTheirThreatsBudget = 4000;
constexpr int kCheckFoursBudget = 400;  // one move checked as a defence
constexpr int kCheckThreatsBudget = 500;
constexpr int kMostFours = 14;
constexpr int kMostThreats = 4;
constexpr int kMostThreatsAgainst = 3;
constexpr size_t kDefenceWidth = 24;
constexpr int kVariedOpeningStones = 4;
constexpr int kNearBestMargin = 300;  // two thirds of an open three
constexpr size_t kLeastOpeningChoices = 8;
constexpr int kOpeningSpread = 3000;
constexpr int kFirstStoneReach = 13;  // squared distance beyond the nearest point to the centre

enum class Safety { kSafe, kUnknown, kLoses };

// Whether after the mover's stone the other has a forced win by fours (or by threats).
Safety SafetyOf(BoardModel& b, ThreatSearch& threats, int m, int cell, bool threes) {
  const int o = 3 - m;
  const auto u = b.Play(cell, m);
  Safety safety = Safety::kSafe;
  if (!u.five && !u.pair_win) {
    threats.AddBudget(kCheckFoursBudget);
    if (CanWinAtOnce(b, o) || threats.FindFourWin(b, o, kMostFours) >= 0)
      safety = Safety::kLoses;
    else if (threats.OutOfBudget())
      safety = Safety::kUnknown;
    if (safety == Safety::kSafe && threes) {
      threats.AddBudget(kCheckThreatsBudget);
      if (threats.FindThreatWin(b, o, kMostThreatsAgainst) >= 0)
        safety = Safety::kLoses;
      else if (threats.OutOfBudget())
        safety = Safety::kUnknown;
    }
  }
  b.Take(u);
  return safety;
}

int CentreCell() {
  return BoardModel::CellOf(kColumns / 2 - 1, kRows / 2 - 1);
}

// With no stone near: an allowed cell near the centre, at random among the nearest few.
int NearCentre(const CellSet& allowed, const RandomBelowFn& random_below) {
  std::vector<int> near;
  int best = 1 << 30;
  const int cc = BoardModel::ColumnOf(CentreCell()), cr = BoardModel::RowOf(CentreCell());
  auto distance = [&](int cell) {
    const int dc = BoardModel::ColumnOf(cell) - cc, dr = BoardModel::RowOf(cell) - cr;
    return dc * dc + dr * dr;
  };
  for (int cell = 0; cell < kCells; ++cell)
    if (allowed[static_cast<size_t>(cell)]) best = std::min(best, distance(cell));
  for (int cell = 0; cell < kCells; ++cell)
    if (allowed[static_cast<size_t>(cell)] && distance(cell) <= best + kFirstStoneReach)
      near.push_back(cell);
  if (near.empty()) return -1;
  return near[static_cast<size_t>(random_below(static_cast<int>(near.size())))];
}

}  // namespace

int ChooseDuelMove(const BoardModel& board, int player, const CellSet& allowed,
                   const RandomBelowFn& random_below, const ClockMsFn& clock_ms,
                   DuelFigures* figures, int node_budget) {
  if (board.PlayerCount() != 2) return -1;
  const int o = 3 - player;
  DuelBoard db(board);
  BoardModel b = board;
  DuelSearch search(db, node_budget, clock_ms);
  ThreatSearch threats(0);
  bool spent = false;
  auto finish = [&](int cell, int depth) {
    if (figures) {
      figures->nodes += search.Nodes() + threats.Nodes();
      figures->threat_nodes += threats.Nodes();
      figures->threat_budget_spent = figures->threat_budget_spent || spent;
      figures->depth = depth;
      figures->clock_cap_hit = figures->clock_cap_hit || search.ClockHit();
    }
    return cell;
  };
  auto threat_search = [&](int budget, auto&& fn) {
    threats.AddBudget(budget);
    const int cell = fn();
    spent = spent || threats.OutOfBudget();
    return cell;
  };

  std::vector<Move> moves;
  for (int cell = 0; cell < kCells; ++cell)
    if (allowed[static_cast<size_t>(cell)] && db.IsEmpty(cell) && db.Near(cell) > 0)
      moves.push_back({cell, search.OrderScore(cell, player)});
  if (moves.empty()) return finish(NearCentre(allowed, random_below), 0);
  std::stable_sort(moves.begin(), moves.end(),
                   [](const Move& x, const Move& y) { return x.score > y.score; });

  // A win at once: a five or the fifth pair.
  for (const Move& m : moves)
    if (b.WinsAt(m.cell, player)) return finish(m.cell, 0);

  bool answered = false;
  if (db.CanWinAtOnce(o)) {
    std::vector<Move> stops;
    for (const Move& m : moves) {
      const auto u = db.Play(m.cell, player);
      const bool stop = !db.CanWinAtOnce(o);
      db.Take(u);
      if (stop) stops.push_back(m);
    }
    if (stops.empty()) return finish(moves.front().cell, 0);
    moves = stops;
    // Of those, the ones that leave no win by fours.
    std::vector<Move> safe;
    for (const Move& m : moves)
      if (SafetyOf(b, threats, player, m.cell, false) != Safety::kLoses) safe.push_back(m);
    if (!safe.empty()) moves = safe;
    answered = true;
  } else {
    int cell =
        threat_search(kOwnFoursBudget, [&] { return threats.FindFourWin(b, player, kMostFours); });
    if (cell >= 0 && allowed[static_cast<size_t>(cell)]) return finish(cell, 0);
    cell = threat_search(kOwnThreatsBudget,
                         [&] { return threats.FindThreatWin(b, player, kMostThreats); });
    if (cell >= 0 && allowed[static_cast<size_t>(cell)] &&
        SafetyOf(b, threats, player, cell, true) == Safety::kSafe)
      return finish(cell, 0);
    // The other's forced wins as if it moved now: only the moves that remove them.
    bool fours = threat_search(kTheirFoursBudget,
                               [&] { return threats.FindFourWin(b, o, kMostFours); }) >= 0;
    bool threes = !fours && threat_search(kTheirThreatsBudget, [&] {
                              return threats.FindThreatWin(b, o, kMostThreatsAgainst);
                            }) >= 0;
    if (fours || threes) {
      std::vector<Move> safe, unknown;
      for (size_t i = 0; i < moves.size() && i < kDefenceWidth; ++i) {
        const Safety s = SafetyOf(b, threats, player, moves[i].cell, threes);
        if (s == Safety::kSafe) safe.push_back(moves[i]);
        if (s == Safety::kUnknown) unknown.push_back(moves[i]);
      }
      if (!safe.empty())
        moves = safe;
      else if (!unknown.empty())
        moves = unknown;
      answered = !safe.empty();
    }
  }
  if (moves.size() > static_cast<size_t>(kWidths[0])) moves.resize(static_cast<size_t>(kWidths[0]));
  const int depth = search.ScoreRoot(player, moves, db.Stones() < kVariedOpeningStones);

  const int best = moves.front().score;
  const int margin =
      std::abs(best) >= kLikelyWin || db.Stones() >= kVariedOpeningStones ? 0 : kNearBestMargin;
  std::vector<Move> near;
  for (const Move& m : moves)
    if (m.score >= best - margin) near.push_back(m);
  // The first stones' scores are far apart by little: the next best few are good too.
  for (size_t i = near.size(); margin > 0 && i < moves.size() && i < kLeastOpeningChoices; ++i)
    if (moves[i].score >= best - kOpeningSpread) near.push_back(moves[i]);
  // Near the best, one at random; a move that leaves the other a forced win by fours, or by
  // fours and threes, is passed over (the threes are let go when every move leaves them).
  std::vector<Move> rest;
  for (const Move& m : moves)
    if (std::none_of(near.begin(), near.end(), [&](const Move& n) { return n.cell == m.cell; }))
      rest.push_back(m);
  for (const bool threes : {true, false}) {
    std::vector<Move> pool = near;
    while (!pool.empty()) {
      const auto pick =
          pool.size() == 1 ? 0 : static_cast<size_t>(random_below(static_cast<int>(pool.size())));
      const int cell = pool[pick].cell;
      if (answered || SafetyOf(b, threats, player, cell, threes) != Safety::kLoses)
        return finish(cell, depth);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    for (const Move& m : rest)
      if (SafetyOf(b, threats, player, m.cell, threes) != Safety::kLoses)
        return finish(m.cell, depth);
  }
  return finish(moves.front().cell, depth);
}

}  // namespace quill
