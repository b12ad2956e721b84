/*
 * Rates a stone on a point by turning the nine points of each line around it into a base-three
 * number and looking that number up. Two tables, each built on first use, give the line's shape
 * and the worth of its five-point windows. The middle is coded as the player's own stone, so the
 * point is judged as if the stone were already there and the board is not changed. Shapes are
 * counted over the lines before they are valued, because combinations across lines matter more
 * than single ones. One entry point reads both players' codes in a single pass; the others serve
 * one player.
 */
#include "play/line_patterns.h"

#include <vector>

namespace quill {

namespace {

constexpr int kLinePoints = 9;
constexpr int kMiddle = 4;
constexpr int kCodes = 19683;  // 3 to the 9th: each point empty, own or blocked
// The first point of the line has the highest place value, the order in which the codes are put
// together below. Adding kDigit[i] to a code whose point i is empty puts an own stone there.
constexpr std::array<int, kLinePoints> kDigit = {6561, 2187, 729, 243, 81, 27, 9, 3, 1};

constexpr int kEmpty = 0, kOwn = 1;

int DigitOf(int code, int i) {
  return code / kDigit[static_cast<size_t>(i)] % 3;
}

// Whether the own points through the middle run to five or more.
bool FiveThroughMiddle(int code) {
  // Five neighbouring points out of nine always include the middle, so counting outwards from it
  // misses no five. Longer runs count as well.
  if (DigitOf(code, kMiddle) != kOwn) return false;
  int run = 1;
  for (int i = kMiddle + 1; i < kLinePoints && DigitOf(code, i) == kOwn; ++i) ++run;
  for (int i = kMiddle - 1; i >= 0 && DigitOf(code, i) == kOwn; --i) ++run;
  return run >= 5;
}

// The shape of every nine-point line with an own stone in the middle, found level by level:
// a five; the points that make five (two: an open four); a point that makes an open four
// (an open three) or a four (a three); a point that makes an open three or a three (two).
std::vector<LineShape> MakeShapeTable() {
  // For each line that is not yet a five, the number of empty points that would complete one. Own
  // stones on points 3 to 6 with 2 and 7 empty give two; with 2 blocked, one.
  std::vector<int> fives(kCodes, 0);
  for (int code = 0; code < kCodes; ++code) {
    if (DigitOf(code, kMiddle) != kOwn || FiveThroughMiddle(code)) continue;
    for (int i = 0; i < kLinePoints; ++i)
      if (DigitOf(code, i) == kEmpty && FiveThroughMiddle(code + kDigit[static_cast<size_t>(i)]))
        ++fives[static_cast<size_t>(code)];
  }
  std::vector<LineShape> shape(kCodes, LineShape::kNone);
  // Tries an own stone on each empty point and keeps the best result. The comparison relies on
  // LineShape being declared from weakest to strongest.
  auto best_after_one = [&](int code, auto&& of) {
    LineShape best = LineShape::kNone;
    for (int i = 0; i < kLinePoints; ++i)
      if (DigitOf(code, i) == kEmpty) {
        const LineShape s = of(code + kDigit[static_cast<size_t>(i)]);
        if (s > best) best = s;
      }
    return best;
  };
  auto four_level = [&](int code) {
    if (FiveThroughMiddle(code)) return LineShape::kFive;
    const int f = fives[static_cast<size_t>(code)];
    return f >= 2 ? LineShape::kOpenFour : f == 1 ? LineShape::kFour : LineShape::kNone;
  };
  // Kept as a full table of its own because the last pass looks up codes with one more own stone.
  // Those are larger numbers, which a single rising pass would not have reached yet.
  std::vector<LineShape> three(kCodes, LineShape::kNone);
  for (int code = 0; code < kCodes; ++code) {
    if (DigitOf(code, kMiddle) != kOwn) continue;
    const LineShape s = four_level(code);
    if (s != LineShape::kNone) {
      shape[static_cast<size_t>(code)] = s;
      three[static_cast<size_t>(code)] = s;
      continue;
    }
    // No five can turn up here, since a line one stone short of five was already settled as a
    // four. Own stones on 3, 4 and 5 in an otherwise empty line reach an open four and so are an
    // open three; with point 2 blocked they reach only a four and are a three.
    const LineShape after = best_after_one(code, four_level);
    three[static_cast<size_t>(code)] = after == LineShape::kOpenFour ? LineShape::kOpenThree
                                       : after >= LineShape::kFour   ? LineShape::kThree
                                                                     : LineShape::kNone;
  }
  for (int code = 0; code < kCodes; ++code) {
    if (DigitOf(code, kMiddle) != kOwn || shape[static_cast<size_t>(code)] != LineShape::kNone)
      continue;
    const LineShape t = three[static_cast<size_t>(code)];
    if (t != LineShape::kNone) {
      shape[static_cast<size_t>(code)] = t;
      continue;
    }
    // Only lines that are not even a three get here. Stones on 4 and 5 in an empty line can become
    // an open three, so they are an open two; a lone middle stone stays kNone.
    const LineShape after =
        best_after_one(code, [&](int c) { return three[static_cast<size_t>(c)]; });
    shape[static_cast<size_t>(code)] = after == LineShape::kOpenThree ? LineShape::kOpenTwo
                                       : after == LineShape::kThree   ? LineShape::kTwo
                                                                      : LineShape::kNone;
  }
  return shape;
}

// For every line code: over the five-point windows through the middle with no blocked
// point, what the middle stone adds, and what the others' stones there are worth.
struct WindowWorth {
  int gain = 0;
  int held = 0;
};

std::vector<WindowWorth> MakeWindowTable() {
  std::vector<WindowWorth> table(kCodes);
  for (int code = 0; code < kCodes; ++code) {
    // The starts run from 0 to 4, so every window holds the middle. The middle is left out of the
    // count, which keeps own at 4 or less and own + 1 at 5 or less.
    for (int start = kMiddle - 4; start <= kMiddle; ++start) {
      int own = 0;
      bool open = true;
      for (int i = start; i < start + 5; ++i) {
        const int d = DigitOf(code, i);
        if (d == 2) open = false;
        if (d == kOwn && i != kMiddle) ++own;
      }
      // A window with a blocked point can never become a five, so it adds nothing to either sum.
      if (!open) continue;
      const auto& value = BoardModel::kWindowValue;
      table[static_cast<size_t>(code)].gain +=
          value[static_cast<size_t>(own + 1)] - value[static_cast<size_t>(own)];
      table[static_cast<size_t>(code)].held += value[static_cast<size_t>(own)];
    }
  }
  return table;
}

// The table is built at the first call and shared by reference afterwards.
const std::vector<WindowWorth>& WindowTable() {
  static const std::vector<WindowWorth> table = MakeWindowTable();
  return table;
}

const std::vector<LineShape>& ShapeTable() {
  static const std::vector<LineShape> table = MakeShapeTable();
  return table;
}

// Tested from strongest to weakest, so the first match decides. A four with an open three gives
// 20,000, while a three with an open two falls through to the sum, 60 + 40 = 100. With four lines
// that sum stays below the 5,000 of two open threes.
int ValueOfShapes(const std::array<int, 8>& n) {
  auto count = [&](LineShape s) { return n[static_cast<size_t>(s)]; };
  if (count(LineShape::kFive) > 0) return 1'000'000;
  if (count(LineShape::kOpenFour) > 0 || count(LineShape::kFour) >= 2) return 100'000;
  if (count(LineShape::kFour) > 0 && count(LineShape::kOpenThree) > 0) return 20'000;
  if (count(LineShape::kOpenThree) >= 2) return 5'000;
  return 700 * count(LineShape::kFour) + 500 * count(LineShape::kOpenThree) +
         60 * count(LineShape::kThree) + 40 * count(LineShape::kOpenTwo) +
         8 * count(LineShape::kTwo);
}

// The line's code for the player, the middle counted as the player's stone.
int LineCode(const BoardModel& b, int cell, int step, int player) {
  int code = 0;
  for (int i = 0; i < kLinePoints; ++i) {
    const int at = cell + (i - kMiddle) * step;
    // The middle is not read from the board. Points outside the array become -1 and so count as
    // blocked, like any stone that is not the player's.
    const int v = i == kMiddle ? player : at < 0 || at >= BoardModel::kCells ? -1 : b.At(at);
    code = code * 3 + (v == player ? kOwn : v == 0 ? kEmpty : 2);
  }
  return code;
}

}  // namespace

LineShape ShapeAt(const BoardModel& b, int cell, int step, int player) {
  return ShapeTable()[static_cast<size_t>(LineCode(b, cell, step, player))];
}

int ShapeValueAt(const BoardModel& b, int cell, int player) {
  std::array<int, 8> n{};
  for (const int step : BoardModel::kLineSteps)
    ++n[static_cast<size_t>(ShapeAt(b, cell, step, player))];
  return ValueOfShapes(n);
}

LineReading ReadLinesAt(const BoardModel& b, int cell) {
  const auto& table = ShapeTable();
  const auto& windows = WindowTable();
  std::array<std::array<int, 8>, 3> n{};
  LineReading r;
  for (const int step : BoardModel::kLineSteps) {
    std::array<int, 3> code{};
    for (int i = 0; i < kLinePoints; ++i) {
      const int at = cell + (i - kMiddle) * step;
      const int v = i == kMiddle ? 0 : at < 0 || at >= BoardModel::kCells ? -1 : b.At(at);
      // The same stone reads differently in the two codes: player 1's is own in code[1] and
      // blocked in code[2]. The middle is own in both.
      for (int p = 1; p <= 2; ++p)
        code[static_cast<size_t>(p)] =
            code[static_cast<size_t>(p)] * 3 + (i == kMiddle || v == p ? kOwn
                                                : v == 0               ? kEmpty
                                                                       : 2);
    }
    for (size_t p = 1; p <= 2; ++p) {
      const auto c = static_cast<size_t>(code[p]);
      ++n[p][static_cast<size_t>(table[c])];
      r.gain[p] += windows[c].gain;
      // What player p holds in the open windows is what the opponent's stone here would spoil, so
      // it is credited to the other player: 3 - p turns 1 into 2 and 2 into 1.
      r.spoil[3 - p] += windows[c].held;
    }
  }
  for (size_t p = 1; p <= 2; ++p) r.shapes[p] = ValueOfShapes(n[p]);
  return r;
}

}  // namespace quill
