// The sparring partner. Its own board keeps, for every five-point window, how many stones
// of each player it holds, so the line score and the points where a player makes five are
// known at once. Moves are ordered by the shapes they make and spoil in the four lines
// through them (read from a table of every nine-point line), and by captures. A move:
// a win at once; else its own win by continuous fours; else a forced block; else an
// alpha-beta search deepened step by step (with more players: every other player is
// taken to play against it), refusing moves that leave the next player a win by fours.
#include "sparring.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace quill::sparring {

namespace {

constexpr int kPad = 4;
constexpr int kW = kColumns + 2 * kPad;
constexpr int kH = kRows + 2 * kPad;
constexpr int kN = kW * kH;
constexpr std::array<int, 4> kSteps = {1, kW, kW + 1, kW - 1};
constexpr std::array<int, 8> kCaptureSteps = {1, -1, kW, -kW, kW + 1, -kW - 1, kW - 1, 1 - kW};
constexpr int kWin = 10'000'000;
constexpr int kNearWin = kWin / 2;

// Window values by the stones of one player in a window no other player has entered.
constexpr std::array<int, 6> kWindowValue = {0, 2, 10, 50, 200, 0};
constexpr std::array<int, 6> kPairValue = {0, 120, 320, 800, 2200, 0};
// Pairs a player could take with one stone: worth more to the player about to move.
constexpr std::array<int, 6> kThreatValue = {25, 40, 80, 160, 500, 0};
constexpr std::array<int, 6> kThreatToMove = {80, 150, 300, 700, 3000, 0};
// A window of three of the mover's stones: it moves first.
constexpr int kTempo = 30;
// A move that leaves a pair of its own open to capture.
constexpr int kOpenPairCost = 150;
// How many moves the search tries below the root, deep and shallow.
constexpr int kWideWidth = 10;
constexpr int kNarrowWidth = 8;
// A block counts nine tenths of the same attack.
constexpr int kDefencePct = 90;
// A deeper pass starts only while less than this share of the time is used.
constexpr int kStopPct = 90;
// Fours of a later player (not the next) are read this deep.
constexpr int kLaterDepth = 6;
// Forced replies are read this deep at most.
constexpr int kMaxPly = 14;
// Nodes of the search for its own win by fours.
constexpr int kOwnFourBudget = 15000;

enum Shape : int8_t { kNone, kTwo, kOpenTwo, kThree, kOpenThree, kFour, kOpenFour, kFive };

using Line = std::array<int8_t, 9>;  // 0 empty, 1 own, 2 blocked; the middle is the move

bool FiveThroughMiddle(const Line& d) {
  int run = 1;
  for (int i = 3; i >= 0 && d[i] == 1; --i) ++run;
  for (int i = 5; i < 9 && d[i] == 1; ++i) ++run;
  return run >= 5;
}

int LineCode(const Line& d) {
  int code = 0;
  for (const int8_t v : d) code = code * 3 + v;
  return code;
}

Shape Classify(Line& d, std::array<int8_t, 19683>& memo) {
  int8_t& m = memo[static_cast<size_t>(LineCode(d))];
  if (m >= 0) return static_cast<Shape>(m);
  Shape s = kNone;
  if (FiveThroughMiddle(d)) {
    s = kFive;
  } else {
    int five_points = 0;
    for (int i = 0; i < 9; ++i) {
      if (d[i] != 0) continue;
      d[i] = 1;
      if (FiveThroughMiddle(d)) ++five_points;
      d[i] = 0;
    }
    if (five_points >= 2) {
      s = kOpenFour;
    } else if (five_points == 1) {
      s = kFour;
    } else {
      Shape best_next = kNone;
      for (int i = 0; i < 9; ++i) {
        if (d[i] != 0) continue;
        d[i] = 1;
        best_next = std::max(best_next, Classify(d, memo));
        d[i] = 0;
      }
      if (best_next == kOpenFour)
        s = kOpenThree;
      else if (best_next == kFour)
        s = kThree;
      else if (best_next == kOpenThree)
        s = kOpenTwo;
      else if (best_next == kThree)
        s = kTwo;
    }
  }
  m = static_cast<int8_t>(s);
  return s;
}

struct Tables {
  std::array<int8_t, 19683> shape{};
  std::vector<std::array<int, 5>> windows;
  std::array<std::array<int16_t, 20>, kN> cell_windows{};
  std::array<uint8_t, kN> window_count{};
  std::array<bool, kN> on_board{};
  // Four-point lines: a pair in the middle can be taken from an end.
  std::vector<std::array<int, 4>> quads;
  std::array<std::array<int16_t, 16>, kN> cell_quads{};
  std::array<uint8_t, kN> quad_count{};
};

const Tables& GetTables() {
  static const Tables tables = [] {
    Tables t;
    t.shape.fill(-1);
    for (int code = 0; code < 19683; ++code) {
      Line d{};
      int c = code;
      for (int i = 8; i >= 0; --i) {
        d[static_cast<size_t>(i)] = static_cast<int8_t>(c % 3);
        c /= 3;
      }
      if (d[4] != 1) continue;
      Classify(d, t.shape);
    }
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        t.on_board[static_cast<size_t>((row + kPad) * kW + column + kPad)] = true;
    for (int cell = 0; cell < kN; ++cell) {
      if (!t.on_board[static_cast<size_t>(cell)]) continue;
      for (const int step : kSteps) {
        std::array<int, 5> w{};
        bool ok = true;
        for (int i = 0; i < 5; ++i) {
          w[static_cast<size_t>(i)] = cell + i * step;
          if (!t.on_board[static_cast<size_t>(w[static_cast<size_t>(i)])]) ok = false;
        }
        if (!ok) continue;
        const auto id = static_cast<int16_t>(t.windows.size());
        t.windows.push_back(w);
        for (const int c : w) {
          auto& n = t.window_count[static_cast<size_t>(c)];
          t.cell_windows[static_cast<size_t>(c)][n++] = id;
        }
      }
    }
    for (int cell = 0; cell < kN; ++cell) {
      if (!t.on_board[static_cast<size_t>(cell)]) continue;
      for (const int step : kSteps) {
        if (!t.on_board[static_cast<size_t>(cell + 3 * step)]) continue;
        const auto id = static_cast<int16_t>(t.quads.size());
        t.quads.push_back({cell, cell + step, cell + 2 * step, cell + 3 * step});
        for (int i = 0; i < 4; ++i) {
          auto& n = t.quad_count[static_cast<size_t>(cell + i * step)];
          t.cell_quads[static_cast<size_t>(cell + i * step)][n++] = id;
        }
      }
    }
    return t;
  }();
  return tables;
}

struct Undo {
  int cell = 0;
  int player = 0;
  int captured = 0;  // stones
  std::array<int, 10> cells{};
  std::array<int8_t, 10> owners{};
  int pairs_before = 0;
  bool five = false;
  bool pair_win = false;
};

class Board {
 public:
  Board(const BoardModel& model, const Tables& t)
      : t_(t), windows_(t.windows.size()), quad_threat_(t.quads.size()) {
    players_ = model.PlayerCount();
    at_.fill(-1);
    near_.fill(0);
    for (int cell = 0; cell < kN; ++cell)
      if (t.on_board[static_cast<size_t>(cell)]) at_[static_cast<size_t>(cell)] = 0;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        const int p = model.At(BoardModel::CellOf(column, row));
        if (p > 0) Put((row + kPad) * kW + column + kPad, p);
      }
    for (int p = 1; p <= players_; ++p) pairs_[static_cast<size_t>(p)] = model.Pairs(p);
  }

  int Players() const { return players_; }
  int At(int c) const { return at_[static_cast<size_t>(c)]; }
  int Near(int c) const { return near_[static_cast<size_t>(c)]; }
  int Pairs(int p) const { return pairs_[static_cast<size_t>(p)]; }
  int Score(int p) const { return score_[static_cast<size_t>(p)]; }
  // Pairs the player could take with one stone.
  int CaptureThreats(int p) const { return threats_[static_cast<size_t>(p)]; }
  int ThreeWindows(int p) const { return three_windows_[static_cast<size_t>(p)]; }
  bool HasFivePoint(int p) const { return four_windows_[static_cast<size_t>(p)] > 0; }
  int Stones() const { return stones_; }

  Undo Play(int c, int p) {
    Undo u;
    u.cell = c;
    u.player = p;
    u.pairs_before = Pairs(p);
    Put(c, p);
    for (const int16_t w : WindowsOf(c)) {
      const auto& win = windows_[static_cast<size_t>(w)];
      if (win.owner == p && win.total == 5) u.five = true;
    }
    if (u.five) return u;
    for (const int s : kCaptureSteps) {
      const int a = At(c + s), b = At(c + 2 * s);
      if (a > 0 && a != p && b > 0 && b != p && At(c + 3 * s) == p) {
        u.cells[static_cast<size_t>(u.captured)] = c + s;
        u.owners[static_cast<size_t>(u.captured++)] = static_cast<int8_t>(a);
        u.cells[static_cast<size_t>(u.captured)] = c + 2 * s;
        u.owners[static_cast<size_t>(u.captured++)] = static_cast<int8_t>(b);
        Lift(c + s);
        Lift(c + 2 * s);
        if (++pairs_[static_cast<size_t>(p)] >= 5) {
          u.pair_win = true;
          break;
        }
      }
    }
    return u;
  }

  void Take(const Undo& u) {
    for (int i = u.captured - 1; i >= 0; --i)
      Put(u.cells[static_cast<size_t>(i)], u.owners[static_cast<size_t>(i)]);
    pairs_[static_cast<size_t>(u.player)] = u.pairs_before;
    Lift(u.cell);
  }

  // Pairs the player's stone on the empty cell captures.
  int CapturesAt(int c, int p) const {
    int n = 0;
    for (const int s : kCaptureSteps) {
      const int a = At(c + s), b = At(c + 2 * s);
      if (a > 0 && a != p && b > 0 && b != p && At(c + 3 * s) == p) ++n;
    }
    return n;
  }

  Shape ShapeAt(int c, int step, int p) const {
    int code = 0;
    for (int i = -4; i <= 4; ++i) {
      int digit = 1;
      if (i != 0) {
        const int v = At(c + i * step);
        digit = v == p ? 1 : v == 0 ? 0 : 2;
      }
      code = code * 3 + digit;
    }
    return static_cast<Shape>(t_.shape[static_cast<size_t>(code)]);
  }

  // The empty points where the player makes five.
  void FivePoints(int p, std::vector<int>& out) const {
    out.clear();
    if (HasFivePoint(p)) EmptiesOfWindows(p, 4, out);
  }

  // The empty points where the player would make a window of four (a four).
  void FourMoves(int p, std::vector<int>& out) const {
    out.clear();
    EmptiesOfWindows(p, 3, out);
  }

  // The stones of the player's fours that end on the empty point.
  void FourStones(int p, int point, std::vector<int>& out) const {
    for (const int16_t w : WindowsOf(point)) {
      const auto& win = windows_[static_cast<size_t>(w)];
      if (win.owner != p || win.total != 4) continue;
      for (const int c : t_.windows[static_cast<size_t>(w)])
        if (At(c) == p && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
  }

  // The empty points where the capturer takes a pair holding one of the stones.
  void CapturesHitting(const std::vector<int>& stones, int capturer, std::vector<int>& out) const {
    for (const int x : stones)
      for (const int s : kCaptureSteps) {
        const int y = x + s, vy = At(y);
        if (vy <= 0 || vy == capturer) continue;
        const int before = x - s, after = y + s;
        int point = -1;
        if (At(before) == capturer && At(after) == 0) point = after;
        if (At(after) == capturer && At(before) == 0) point = before;
        if (point >= 0 && std::find(out.begin(), out.end(), point) == out.end())
          out.push_back(point);
      }
  }

  void Candidates(std::vector<int>& out) const {
    out.clear();
    for (int c = 0; c < kN; ++c)
      if (at_[static_cast<size_t>(c)] == 0 && near_[static_cast<size_t>(c)] > 0) out.push_back(c);
  }

 private:
  struct Window {
    uint8_t total = 0;
    uint8_t owner = 0;  // the only player with stones in it, else 0
    std::array<uint8_t, 9> count{};
  };

  struct Span {
    const int16_t* b;
    const int16_t* e;
    const int16_t* begin() const { return b; }
    const int16_t* end() const { return e; }
  };
  Span WindowsOf(int c) const {
    const auto& a = t_.cell_windows[static_cast<size_t>(c)];
    return {a.data(), a.data() + t_.window_count[static_cast<size_t>(c)]};
  }

  void Unscore(const Window& w, int sign) {
    if (w.owner == 0) return;
    score_[w.owner] += sign * kWindowValue[w.total];
    if (w.total == 4) four_windows_[w.owner] += sign;
    if (w.total == 3) three_windows_[w.owner] += sign;
  }

  // The player who can take the middle pair of the four-point line, or 0.
  int QuadThreat(int id) const {
    const auto& q = t_.quads[static_cast<size_t>(id)];
    const int a = At(q[0]), b = At(q[1]), c = At(q[2]), d = At(q[3]);
    if (b <= 0 || c <= 0) return 0;
    if (a == 0 && d > 0 && d != b && d != c) return d;
    if (d == 0 && a > 0 && a != b && a != c) return a;
    return 0;
  }

  void RescoreQuads(int c) {
    const auto& ids = t_.cell_quads[static_cast<size_t>(c)];
    for (int i = 0; i < t_.quad_count[static_cast<size_t>(c)]; ++i) {
      const int id = ids[static_cast<size_t>(i)];
      uint8_t& owner = quad_threat_[static_cast<size_t>(id)];
      if (owner) --threats_[owner];
      owner = static_cast<uint8_t>(QuadThreat(id));
      if (owner) ++threats_[owner];
    }
  }

  void Put(int c, int p) {
    at_[static_cast<size_t>(c)] = static_cast<int8_t>(p);
    ++stones_;
    RescoreQuads(c);
    for (const int16_t id : WindowsOf(c)) {
      Window& w = windows_[static_cast<size_t>(id)];
      Unscore(w, -1);
      w.owner = static_cast<uint8_t>(w.total == 0 || w.owner == p ? p : 0);
      ++w.total;
      ++w.count[static_cast<size_t>(p)];
      Unscore(w, +1);
    }
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) ++near_[static_cast<size_t>(c + dy * kW + dx)];
  }

  void Lift(int c) {
    const int p = At(c);
    at_[static_cast<size_t>(c)] = 0;
    --stones_;
    RescoreQuads(c);
    for (const int16_t id : WindowsOf(c)) {
      Window& w = windows_[static_cast<size_t>(id)];
      Unscore(w, -1);
      --w.total;
      --w.count[static_cast<size_t>(p)];
      if (w.total == 0) {
        w.owner = 0;
      } else if (w.owner == 0) {
        for (int q = 1; q <= players_; ++q)
          if (w.count[static_cast<size_t>(q)] == w.total) w.owner = static_cast<uint8_t>(q);
      }
      Unscore(w, +1);
    }
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) --near_[static_cast<size_t>(c + dy * kW + dx)];
  }

  // The empty points of the windows holding `stones` of the player and nobody else's.
  void EmptiesOfWindows(int p, int stones, std::vector<int>& out) const {
    for (size_t w = 0; w < windows_.size(); ++w) {
      const auto& win = windows_[w];
      if (win.owner != p || win.total != stones) continue;
      for (const int c : t_.windows[w])
        if (At(c) == 0 && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
  }

  const Tables& t_;
  int players_ = 2;
  int stones_ = 0;
  std::array<int8_t, kN> at_{};
  std::array<uint8_t, kN> near_{};
  std::array<int, 9> pairs_{};
  std::array<int, 9> score_{};
  std::array<int, 9> four_windows_{};
  std::array<int, 9> three_windows_{};
  std::vector<Window> windows_;
  std::vector<uint8_t> quad_threat_;
  std::array<int, 9> threats_{};
};

// What a stone of the player on the empty cell makes in its four lines.
// The value of a shape count: a five, the unstoppable pairs of threats, else a sum.
int ValueOfShapes(const std::array<int, 8>& n) {
  if (n[kFive] > 0) return 1'000'000;
  if (n[kOpenFour] > 0 || n[kFour] >= 2) return 100'000;
  if (n[kFour] > 0 && n[kOpenThree] > 0) return 20'000;
  if (n[kOpenThree] >= 2) return 5'000;
  return 700 * n[kFour] + 500 * n[kOpenThree] + 60 * n[kThree] + 40 * n[kOpenTwo] + 8 * n[kTwo];
}

// What a stone of the player on the empty cell makes in its four lines.
int ShapeValue(const Board& b, int c, int p) {
  std::array<int, 8> n{};
  for (const int step : kSteps) ++n[static_cast<size_t>(b.ShapeAt(c, step, p))];
  return ValueOfShapes(n);
}

// The same for every player at once, reading each line once.
void ShapeValues(const Board& b, const Tables& t, int c, std::array<int, 9>& out) {
  std::array<std::array<int, 8>, 9> n{};
  const int players = b.Players();
  for (const int step : kSteps) {
    std::array<int, 9> v{};
    for (int i = 0; i < 9; ++i) v[static_cast<size_t>(i)] = b.At(c + (i - 4) * step);
    for (int p = 1; p <= players; ++p) {
      int code = 0;
      for (int i = 0; i < 9; ++i) {
        const int x = v[static_cast<size_t>(i)];
        code = code * 3 + (i == 4 || x == p ? 1 : x == 0 ? 0 : 2);
      }
      ++n[static_cast<size_t>(p)][static_cast<size_t>(t.shape[static_cast<size_t>(code)])];
    }
  }
  for (int p = 1; p <= players; ++p)
    out[static_cast<size_t>(p)] = ValueOfShapes(n[static_cast<size_t>(p)]);
}

class Engine {
 public:
  Engine(const BoardModel& model, int me, Budget budget)
      : b_(model, GetTables()), me_(me), n_(model.PlayerCount()) {
    start_ = std::chrono::steady_clock::now();
    by_nodes_ = budget.nodes > 0;
    budget_ = by_nodes_ ? budget.nodes : budget.ms * 1000L;
  }

  int Choose(const CellSet& allowed, const RandomBelowFn& random_below);
  bool FourWin(int node_budget, int* first) {
    deadline_ = budget_;
    return VcfWithin(me_, Next(me_), node_budget, first);
  }

 private:
  int Next(int p) const { return p % n_ + 1; }
  // Effort spent: search nodes under a node budget, else microseconds.
  long Spent() const { return by_nodes_ ? nodes_ : ElapsedUs(); }
  long ElapsedUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }
  bool OutOfTime() {
    if (((++nodes_ & 15) == 0 || by_nodes_) && Spent() > deadline_) stopped_ = true;
    return stopped_;
  }

  int Order(int c, int s) const {
    std::array<int, 9> shapes{};
    ShapeValues(b_, GetTables(), c, shapes);
    int attack = shapes[static_cast<size_t>(s)];
    const int caps = b_.CapturesAt(c, s);
    if (caps > 0) {
      if (b_.Pairs(s) + caps >= 5) return 2'000'000;
      attack += caps * (400 + 300 * b_.Pairs(s));
    }
    // A pair of its own that the stone leaves open to capture, or a pair it threatens.
    for (const int step : kCaptureSteps) {
      const int a = b_.At(c + step), b = b_.At(c + 2 * step), back = b_.At(c - step);
      if (a == s && b > 0 && b != s && back == 0) attack -= kOpenPairCost;
      if (a == s && b == 0 && back > 0 && back != s) attack -= kOpenPairCost;
      if (a > 0 && a != s && b > 0 && b != s && b_.At(c + 3 * step) == 0)
        attack += kThreatValue[static_cast<size_t>(b_.Pairs(s))] * 2;
    }
    int defence = 0;
    for (int q = 1; q <= n_; ++q) {
      if (q == s) continue;
      int d = shapes[static_cast<size_t>(q)];
      if (b_.Pairs(q) == 4 && b_.CapturesAt(c, q) > 0) d = std::max(d, 1'000'000);
      defence = std::max(defence, q == Next(s) ? d : d * 3 / 4);
    }
    return attack + defence * kDefencePct / 100;
  }

  bool WinsNow(int p, std::vector<int>& cand) const {
    if (b_.HasFivePoint(p)) return true;
    if (b_.Pairs(p) == 4)
      for (const int c : cand)
        if (b_.CapturesAt(c, p) > 0) return true;
    return false;
  }

  // Points the mover must take (or capture around) so that a threatening player does not
  // win at once: its five points and, with four pairs, its capture points.
  void ForcedPoints(int mover, std::vector<int>& cand, std::vector<int>& out) const {
    out.clear();
    std::vector<int> fp;
    for (int q = 1; q <= n_; ++q) {
      if (q == mover) continue;
      if (mover != me_ && q != me_) continue;  // the others all play against me
      b_.FivePoints(q, fp);
      for (const int c : fp)
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
      if (b_.Pairs(q) == 4)
        for (const int c : cand)
          if (b_.CapturesAt(c, q) > 0 && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
  }

  // The moves searched from a node, and whether they are forced replies.
  bool Moves(int mover, int width, std::vector<int>& moves) {
    std::vector<int> cand;
    b_.Candidates(cand);
    std::vector<int> forced;
    ForcedPoints(mover, cand, forced);
    moves.clear();
    std::vector<std::pair<int, int>> scored;
    if (!forced.empty()) {
      for (const int c : cand)
        if (std::find(forced.begin(), forced.end(), c) != forced.end() ||
            b_.CapturesAt(c, mover) > 0)
          scored.emplace_back(Order(c, mover), c);
    } else {
      for (const int c : cand) scored.emplace_back(Order(c, mover), c);
    }
    if (forced.empty() && static_cast<int>(scored.size()) > width) {
      std::partial_sort(scored.begin(), scored.begin() + width, scored.end(), std::greater<>());
      scored.resize(static_cast<size_t>(width));
    } else {
      std::sort(scored.begin(), scored.end(), std::greater<>());
    }
    for (const auto& [_, c] : scored) moves.push_back(c);
    return !forced.empty();
  }

  // The mover's capture threats are nearly pairs; the others' are chances.
  long Worth(int p, int mover) const {
    const auto pairs = static_cast<size_t>(b_.Pairs(p));
    long v = b_.Score(p) + kPairValue[pairs];
    if (p == mover) v += static_cast<long>(b_.ThreeWindows(p)) * kTempo;
    v += static_cast<long>(b_.CaptureThreats(p)) *
         (p == mover ? kThreatToMove[pairs] : kThreatValue[pairs]);
    return v;
  }

  int Eval(int mover) const {
    const long mine = Worth(me_, mover);
    long others = 0, worst = 0;
    for (int q = 1; q <= n_; ++q) {
      if (q == me_) continue;
      const long v = Worth(q, mover);
      others += v;
      worst = std::max(worst, v);
    }
    if (n_ == 2) return static_cast<int>(mine - others);
    return static_cast<int>(mine - (worst + others) / 2);
  }

  int Search(int mover, int depth, int alpha, int beta, int ply) {
    if (OutOfTime()) return 0;
    std::vector<int> cand;
    if (b_.HasFivePoint(mover)) return mover == me_ ? kWin - ply : -(kWin - ply);
    if (depth <= 0) {
      if (b_.Pairs(mover) == 4) {
        b_.Candidates(cand);
        if (WinsNow(mover, cand)) return mover == me_ ? kWin - ply : -(kWin - ply);
      }
      // A leaf facing a four is read on through the forced replies.
      bool facing_four = false;
      for (int q = 1; q <= n_; ++q)
        if (q != mover && (mover == me_ || q == me_) && b_.HasFivePoint(q)) facing_four = true;
      if (!facing_four || ply >= kMaxPly) return Eval(mover);
    }
    std::vector<int> moves;
    const bool forced = Moves(mover, depth >= 3 ? kWideWidth : kNarrowWidth, moves);
    if (moves.empty()) return Eval(mover);
    // A forced reply does not use up depth, so threat sequences are read to their end.
    const int next_depth = forced && ply < kMaxPly ? depth : depth - 1;
    const bool maximise = mover == me_;
    int best = maximise ? -kWin : kWin;
    for (const int m : moves) {
      const Undo u = b_.Play(m, mover);
      int v;
      if (u.five || u.pair_win)
        v = maximise ? kWin - ply : -(kWin - ply);
      else
        v = Search(Next(mover), next_depth, alpha, beta, ply + 1);
      b_.Take(u);
      if (stopped_) return 0;
      if (maximise) {
        best = std::max(best, v);
        alpha = std::max(alpha, v);
      } else {
        best = std::min(best, v);
        beta = std::min(beta, v);
      }
      if (alpha >= beta) break;
    }
    return best;
  }

  // Whether the attacker, to move, wins by fours against the defender (who answers each
  // four by a block or a capture out of its line); the first move in `first`.
  bool Vcf(int a, int d, int depth, int* first) {
    if (++vcf_nodes_ > vcf_budget_ || OutOfTime()) return false;
    if (b_.HasFivePoint(a)) {
      if (first) {
        std::vector<int> fp;
        b_.FivePoints(a, fp);
        *first = fp[0];
      }
      return true;
    }
    if (depth == 0) return false;
    std::vector<int> tries;
    if (b_.HasFivePoint(d)) {
      // Only a block that is itself a four keeps the attack going.
      b_.FivePoints(d, tries);
      if (tries.size() > 1) return false;
    } else {
      b_.FourMoves(a, tries);
      // A capture may open a line into a four, or take the fifth pair.
      std::vector<int> cand;
      b_.Candidates(cand);
      for (const int c : cand)
        if (b_.CapturesAt(c, a) > 0 && std::find(tries.begin(), tries.end(), c) == tries.end())
          tries.push_back(c);
      std::vector<std::pair<int, int>> scored;
      for (const int c : tries) scored.emplace_back(ShapeValue(b_, c, a), c);
      std::sort(scored.begin(), scored.end(), std::greater<>());
      tries.clear();
      for (const auto& [_, c] : scored) tries.push_back(c);
    }
    std::vector<int> fp, stones, defences;
    for (const int m : tries) {
      const Undo u = b_.Play(m, a);
      bool win = u.five || u.pair_win;
      if (!win && b_.HasFivePoint(a) && !b_.HasFivePoint(d)) {
        b_.FivePoints(a, fp);
        stones.clear();
        for (const int f : fp) b_.FourStones(a, f, stones);
        defences.clear();
        if (fp.size() == 1) defences.push_back(fp[0]);
        b_.CapturesHitting(stones, d, defences);
        win = true;
        if (b_.Pairs(d) == 4) {
          std::vector<int> cand;
          b_.Candidates(cand);
          if (WinsNow(d, cand)) win = false;
        }
        for (size_t i = 0; win && i < defences.size(); ++i) {
          const Undo v = b_.Play(defences[i], d);
          if (v.five || v.pair_win || !Vcf(a, d, depth - 1, nullptr)) win = false;
          b_.Take(v);
        }
      }
      b_.Take(u);
      if (win) {
        if (first) *first = m;
        return true;
      }
      if (stopped_ || vcf_nodes_ > vcf_budget_) return false;
    }
    return false;
  }

  bool VcfWithin(int a, int d, int budget, int* first, int depth = 14) {
    vcf_nodes_ = 0;
    vcf_budget_ = budget;
    return Vcf(a, d, depth, first);
  }

  Board b_;
  int me_;
  int n_;
  std::chrono::steady_clock::time_point start_;
  bool by_nodes_ = false;
  long budget_ = 0;
  long deadline_ = 0;
  long nodes_ = 0;
  bool stopped_ = false;
  int vcf_nodes_ = 0;
  int vcf_budget_ = 0;
};

int Engine::Choose(const CellSet& allowed, const RandomBelowFn& random_below) {
  auto allowed_at = [&](int c) {
    const int column = c % kW - kPad, row = c / kW - kPad;
    return allowed[static_cast<size_t>(BoardModel::CellOf(column, row))];
  };
  auto model_cell = [](int c) { return BoardModel::CellOf(c % kW - kPad, c / kW - kPad); };
  std::vector<int> cand;
  b_.Candidates(cand);
  cand.erase(std::remove_if(cand.begin(), cand.end(), [&](int c) { return !allowed_at(c); }),
             cand.end());
  if (cand.empty()) {
    // An empty board (or nothing near the stones allowed): near the middle.
    std::vector<int> any;
    for (int c = 0; c < kN; ++c)
      if (b_.At(c) == 0 && allowed_at(c)) any.push_back(c);
    if (any.empty()) return -1;
    std::sort(any.begin(), any.end(), [](int x, int y) {
      auto dist = [](int c) {
        const int dx = c % kW - kW / 2, dy = c / kW - kH / 2;
        return dx * dx + dy * dy;
      };
      return dist(x) < dist(y);
    });
    const int pick = std::min<int>(static_cast<int>(any.size()), 4);
    return model_cell(any[static_cast<size_t>(random_below(pick))]);
  }
  // A win at once.
  for (const int c : cand) {
    const Undo u = b_.Play(c, me_);
    const bool win = u.five || u.pair_win;
    b_.Take(u);
    if (win) return model_cell(c);
  }
  std::vector<int> forced;
  ForcedPoints(me_, cand, forced);
  const int next = Next(me_);
  // Its own win by fours, when nobody threatens to win at once.
  deadline_ = budget_ / 4;
  int first = -1;
  if (forced.empty() && VcfWithin(me_, next, kOwnFourBudget, &first) && allowed_at(first))
    return model_cell(first);
  stopped_ = false;

  std::vector<std::pair<int, int>> scored;
  for (const int c : cand) {
    if (!forced.empty() && std::find(forced.begin(), forced.end(), c) == forced.end() &&
        b_.CapturesAt(c, me_) == 0)
      continue;
    scored.emplace_back(Order(c, me_) * 8 + random_below(8), c);
  }
  if (scored.empty())
    for (const int c : cand) scored.emplace_back(Order(c, me_), c);
  std::sort(scored.begin(), scored.end(), std::greater<>());
  std::vector<int> root;
  for (const auto& [_, c] : scored) root.push_back(c);
  if (forced.empty() && root.size() > 24) root.resize(24);

  // Refuse moves that leave another player a win by fours, when some move avoids it: the
  // next player's in full, the later players' short ones (nobody else is trusted to block).
  deadline_ = budget_ * 5 / 10;
  std::vector<int> threats;
  auto vcf_depth = [&](int q) { return q == next ? 14 : kLaterDepth; };
  if (forced.empty())
    for (int q = next; q != me_; q = Next(q))
      if (VcfWithin(q, me_, q == next ? 3000 : 600, nullptr, vcf_depth(q))) threats.push_back(q);
  if (!threats.empty()) {
    std::vector<int> safe;
    for (const int m : root) {
      const Undo u = b_.Play(m, me_);
      bool loses = false;
      for (const int q : threats)
        if (!loses && VcfWithin(q, me_, q == next ? 1500 : 300, nullptr, vcf_depth(q)))
          loses = true;
      b_.Take(u);
      if (stopped_) break;
      if (!loses) safe.push_back(m);
    }
    stopped_ = false;
    if (!safe.empty()) root = safe;
  }
  if (root.size() == 1) return model_cell(root[0]);

  // Alpha-beta deepened step by step; a deeper pass counts only once its best is known.
  deadline_ = budget_;
  int best = root[0];
  for (int depth = 1; depth <= 12; ++depth) {
    int alpha = -kWin - 1, pass_best = -1;
    for (const int m : root) {
      const Undo u = b_.Play(m, me_);
      int v;
      if (u.five || u.pair_win)
        v = kWin;
      else
        v = Search(next, depth - 1, alpha, kWin + 1, 1);
      b_.Take(u);
      if (stopped_) break;
      if (v > alpha) {
        alpha = v;
        pass_best = m;
      }
    }
    // The previous best is searched first, so any best of an unfinished pass beats it.
    if (pass_best >= 0) best = pass_best;
    if (stopped_) break;
    // The best first on the next pass.
    std::stable_partition(root.begin(), root.end(), [best](int c) { return c == best; });
    if (alpha >= kNearWin || alpha <= -kNearWin) break;
    if (Spent() * 100 > budget_ * kStopPct) break;
  }
  return model_cell(best);
}

}  // namespace

int ChooseSparringMove(const BoardModel& board, int player, const CellSet& allowed,
                       const RandomBelowFn& random_below, Budget budget) {
  Engine engine(board, player, budget);
  return engine.Choose(allowed, random_below);
}

bool FindFourWin(const BoardModel& board, int player, int node_budget, int* first) {
  Engine engine(board, player, Budget{60'000, 0});
  int cell = -1;
  const bool win = engine.FourWin(node_budget, &cell);
  if (win && first) *first = BoardModel::CellOf(cell % kW - kPad, cell / kW - kPad);
  return win;
}

}  // namespace quill::sparring
