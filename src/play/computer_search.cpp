#include "play/computer_search.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "play/duel_engine.h"
#include "play/line_patterns.h"
#include "play/many_player_search.h"
#include "play/round_search.h"
#include "play/threat_search.h"

namespace quill {

namespace {

constexpr int kWin = 1'000'000;
constexpr int kNearWin = kWin / 2;
// Captured pairs are worth more the nearer a player is to the fifth.
constexpr std::array<int, 6> kPairValue = {0, 250, 600, 1300, 3200, kWin};
constexpr int kCaptureThreatValue = 40;
constexpr int kStoneUnderThreatValue = 35;
constexpr int kClockCapMs = 250;
constexpr int kMostExtendedPly = 14;

struct Profile {
  int node_budget;
  int max_depth_two;         // plies with two players
  int extra_depth_many;      // plies beyond one round with more players
  std::array<int, 6> width;  // candidates tried at ply 0, 1, 2, ...
  int noise_percent;
  int miss_percent;  // chance of not seeing the forced replies
  int tempo;         // worth of a three of the player to move
  bool shapes;       // with two players, open threes and fours and who is to move count
};

constexpr Profile kStrongProfile = {12000, 6, 0, {14, 9, 7, 6, 5, 4}, 0, 0, 200, true};

// Search nodes (other players' replies) of the round search with three or more players.
constexpr int kRoundNodeBudget = 20000;

constexpr Profile kEasyProfile = {600, 1, 0, {6, 1, 1, 1, 1, 1}, 60, 50, 0, false};

int NextSeat(int player, int count) {
  return player % count + 1;
}

int Value(const BoardModel& b, int p) {
  return b.LineScore(p) + kPairValue[static_cast<size_t>(std::clamp(b.Pairs(p), 0, 5))] +
         kCaptureThreatValue * b.CaptureThreats(p) -
         kStoneUnderThreatValue * b.StonesUnderThreat(p);
}

// With two players the strong computer weighs the pairs threatened more: beyond their worth
// in Value, for the root against the other.
constexpr int kExtraCaptureThreatValue = 40;
constexpr int kExtraStoneUnderThreatValue = 35;

int CaptureValueTwo(const BoardModel& b, int root) {
  const int other = NextSeat(root, 2);
  return kExtraCaptureThreatValue * (b.CaptureThreats(root) - b.CaptureThreats(other)) -
         kExtraStoneUnderThreatValue * (b.StonesUnderThreat(root) - b.StonesUnderThreat(other));
}

// The root player's view: its value against the strongest other player's.
int Evaluate(const BoardModel& b, int root) {
  int best_other = -kWin;
  for (int p = 1; p <= b.PlayerCount(); ++p)
    if (p != root) best_other = std::max(best_other, Value(b, p));
  return Value(b, root) - best_other;
}

int OrderScore(const BoardModel& b, int cell, int p) {
  const auto change = b.LineChangeAt(cell, p);
  int score = 11 * change.gain + 10 * change.spoil;
  const int pairs = b.PairsCapturedAt(cell, p);
  if (pairs > 0) {
    const int after = std::min(b.Pairs(p) + pairs, BoardModel::kPairsToWin);
    score +=
        10 * (kPairValue[static_cast<size_t>(after)] - kPairValue[static_cast<size_t>(b.Pairs(p))]);
  }
  return score;
}

struct Scored {
  int cell;
  int score;
};

std::vector<Scored> Candidates(const BoardModel& b, int p, const CellSet* allowed) {
  std::vector<Scored> out;
  out.reserve(128);
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!b.IsEmpty(cell) || b.Neighbours(cell) == 0) continue;
    if (allowed && !(*allowed)[static_cast<size_t>(cell)]) continue;
    out.push_back({cell, OrderScore(b, cell, p)});
  }
  std::sort(out.begin(), out.end(), [](const Scored& x, const Scored& y) {
    return x.score != y.score ? x.score > y.score : x.cell < y.cell;
  });
  return out;
}

// Two players: the shapes the stone makes for the player (attack) and spoils for the other
// (defence), pairs it captures, pairs it threatens, and its own pairs it leaves open.
constexpr std::array<int, 5> kPairThreatOrder = {50, 80, 160, 320, 1000};
constexpr int kOpenPairOrder = 150;
constexpr int kDefencePercent = 90;

int ShapeOrderScore(const BoardModel& b, int cell, int p) {
  const int other = NextSeat(p, 2);
  const auto lines = ReadLinesAt(b, cell);
  const auto mover = static_cast<size_t>(p), them = static_cast<size_t>(other);
  int score = lines.shapes[mover] + lines.shapes[them] * kDefencePercent / 100 +
              11 * lines.gain[mover] + 10 * lines.spoil[mover];
  const int pairs = b.PairsCapturedAt(cell, p);
  if (pairs > 0) {
    if (b.Pairs(p) + pairs >= BoardModel::kPairsToWin) return 2'000'000;
    const int after = std::min(b.Pairs(p) + pairs, BoardModel::kPairsToWin);
    score += 10 * (kPairValue[static_cast<size_t>(after)] -
                   kPairValue[static_cast<size_t>(b.Pairs(p))]) +
             pairs * (400 + 300 * b.Pairs(p));
  }
  const int taken = b.PairsCapturedAt(cell, other);
  if (taken > 0) score += taken * (300 + 300 * b.Pairs(other));
  const size_t mine = static_cast<size_t>(std::clamp(b.Pairs(p), 0, 4));
  for (const int line : BoardModel::kLineSteps)
    for (const int step : {line, -line}) {
      const int a = b.At(cell + step), c = b.At(cell + 2 * step), back = b.At(cell - step);
      if (a == p && c == other && back == 0) score -= kOpenPairOrder;
      if (a == p && c == 0 && back == other) score -= kOpenPairOrder;
      if (a == other && c == other && b.At(cell + 3 * step) == 0) score += kPairThreatOrder[mine];
    }
  return score;
}

// The best `keep` of them, best first; with `stopping` only blocks of the other's winning
// points and captures (the only moves that can stop a win at once).
std::vector<Scored> ShapeCandidates(const BoardModel& b, int p, size_t keep, bool stopping) {
  std::vector<Scored> out;
  out.reserve(128);
  const int other = NextSeat(p, 2);
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!b.IsEmpty(cell) || b.Neighbours(cell) == 0) continue;
    if (stopping && !b.WinsAt(cell, other) && b.PairsCapturedAt(cell, p) == 0) continue;
    out.push_back({cell, ShapeOrderScore(b, cell, p)});
  }
  const auto better = [](const Scored& x, const Scored& y) {
    return x.score != y.score ? x.score > y.score : x.cell < y.cell;
  };
  if (keep < out.size()) {
    std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(keep), out.end(),
                      better);
    out.resize(keep);
  } else {
    std::sort(out.begin(), out.end(), better);
  }
  return out;
}

bool HasWinningCell(const BoardModel& b, int p) {
  return CanWinAtOnce(b, p);
}

class Searcher {
 public:
  Searcher(BoardModel& b, int root, const Profile& profile, const ClockMsFn& clock_ms)
      : b_(b), root_(root), profile_(profile), clock_ms_(clock_ms), start_ms_(clock_ms()) {}

  bool OutOfBudget() {
    if (nodes_ >= profile_.node_budget) return true;
    if ((nodes_ & 15) == 0 && !clock_hit_ && clock_ms_() - start_ms_ >= kClockCapMs)
      clock_hit_ = true;
    return clock_hit_;
  }

  // The root's score after `mover` is to play with `depth` plies left.
  int Search(int depth, int ply, int mover, int alpha, int beta) {
    ++nodes_;
    if (HasWinningCell(b_, mover)) return mover == root_ ? kNearWin - ply : -kNearWin + ply;
    if (depth == 0 || aborted_) return LeafValue(mover);
    if (OutOfBudget()) {
      aborted_ = true;
      return LeafValue(mover);
    }
    size_t width = static_cast<size_t>(profile_.width[static_cast<size_t>(std::min(ply, 5))]);
    const int next = NextSeat(mover, b_.PlayerCount());
    const bool must_stop = b_.PlayerCount() == 2 && HasWinningCell(b_, next);
    auto moves = profile_.shapes && b_.PlayerCount() == 2
                     ? ShapeCandidates(b_, mover, must_stop ? BoardModel::kCells : width, must_stop)
                     : Candidates(b_, mover, nullptr);
    if (moves.empty())
      return must_stop ? (mover == root_ ? -kNearWin + ply : kNearWin - ply) : LeafValue(mover);
    const bool maximize = mover == root_;
    int best = maximize ? -kWin : kWin;
    if (must_stop) {
      // The other player threatens to win: only the moves that stop it count (a block or
      // a capture out of the line), all of them, whatever the width.
      std::vector<Scored> stops;
      for (const Scored& m : moves) {
        // Only a block of a winning point or a capture can stop it.
        if (!b_.WinsAt(m.cell, next) && b_.PairsCapturedAt(m.cell, mover) == 0) continue;
        const auto undo = b_.Play(m.cell, mover);
        if (!HasWinningCell(b_, next)) stops.push_back(m);
        b_.Take(undo);
      }
      if (stops.empty()) return maximize ? -kNearWin + ply : kNearWin - ply;
      moves = stops;
      width = moves.size();
      // A forced reply uses up no depth, so a line of fours is read to its end.
      if (ply < kMostExtendedPly) ++depth;
    }
    for (size_t i = 0; i < moves.size() && i < width; ++i) {
      const auto undo = b_.Play(moves[i].cell, mover);
      int score;
      if (undo.five || undo.pair_win) {
        score = maximize ? kWin - ply : -kWin + ply;
      } else {
        score = Search(depth - 1, ply + 1, next, alpha, beta);
      }
      b_.Take(undo);
      if (maximize) {
        best = std::max(best, score);
        alpha = std::max(alpha, score);
      } else {
        best = std::min(best, score);
        beta = std::min(beta, score);
      }
      if (alpha >= beta || aborted_) break;
    }
    return best;
  }

  // The evaluation with the move in hand: with two players, the mover's threes are worth
  // more (it can make them fours first), the other's less.
  int LeafValue(int mover) const {
    const int value = Evaluate(b_, root_);
    if (profile_.tempo == 0 || b_.PlayerCount() != 2) return value;
    const int other = NextSeat(mover, 2);
    int tempo = profile_.tempo * b_.Threes(mover);
    if (b_.Fours(other) == 0 && b_.Threes(mover) >= 2) tempo += 4 * profile_.tempo;
    const int captures = profile_.shapes ? CaptureValueTwo(b_, root_) : 0;
    return (mover == root_ ? value + tempo : value - tempo) + captures;
  }

  int nodes_ = 0;
  bool aborted_ = false;
  bool clock_hit_ = false;

 private:
  BoardModel& b_;
  int root_;
  const Profile& profile_;
  const ClockMsFn& clock_ms_;
  uint64_t start_ms_;
};

int CentreCell() {
  return BoardModel::CellOf(kColumns / 2 - 1, kRows / 2 - 1);
}

// On an empty board (or with no allowed cell near a stone): the allowed cell nearest the
// centre, a random one among the nearest (or among those up to `reach` squared farther).
int NearestCentre(const CellSet& allowed, const RandomBelowFn& random_below, int reach = 0) {
  std::vector<int> near;
  int best_distance = 1 << 30;
  const int cc = BoardModel::ColumnOf(CentreCell()), cr = BoardModel::RowOf(CentreCell());
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!allowed[static_cast<size_t>(cell)]) continue;
    const int dc = BoardModel::ColumnOf(cell) - cc, dr = BoardModel::RowOf(cell) - cr;
    best_distance = std::min(best_distance, dc * dc + dr * dr);
  }
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!allowed[static_cast<size_t>(cell)]) continue;
    const int dc = BoardModel::ColumnOf(cell) - cc, dr = BoardModel::RowOf(cell) - cr;
    if (dc * dc + dr * dr <= best_distance + reach) near.push_back(cell);
  }
  if (near.empty()) return -1;
  return near[static_cast<size_t>(random_below(static_cast<int>(near.size())))];
}

// Of the moves, those after which no other player can win at once (none before the
// mover's next turn, else at least not the next player). All of them when none is safe.
std::vector<Scored> ForcedReplies(BoardModel& b, int me, const std::vector<Scored>& moves) {
  std::vector<Scored> level0, level1;
  const int next = NextSeat(me, b.PlayerCount());
  for (const Scored& m : moves) {
    const auto undo = b.Play(m.cell, me);
    bool next_wins = HasWinningCell(b, next);
    bool other_wins = false;
    for (int p = NextSeat(next, b.PlayerCount()); !next_wins && !other_wins && p != me;
         p = NextSeat(p, b.PlayerCount()))
      other_wins = HasWinningCell(b, p);
    b.Take(undo);
    if (!next_wins && !other_wins) level0.push_back(m);
    if (!next_wins) level1.push_back(m);
  }
  if (!level0.empty()) return level0;
  if (!level1.empty()) return level1;
  return moves;
}

// The first cell where the player would win at once; -1 when there is none.
int WinningCell(const BoardModel& b, int p) {
  if (!HasWinningCell(b, p)) return -1;
  for (int cell = 0; cell < BoardModel::kCells; ++cell)
    if (b.IsEmpty(cell) && b.Neighbours(cell) > 0 && b.WinsAt(cell, p)) return cell;
  return -1;
}

// The move of a plain opponent: its own win, else a block of a win (the root's first,
// then the others' in seat order), else its best pattern move.
int ReplyOf(const BoardModel& b, int p, int root) {
  int cell = WinningCell(b, p);
  if (cell < 0) cell = WinningCell(b, root);
  for (int q = NextSeat(p, b.PlayerCount()); cell < 0 && q != p; q = NextSeat(q, b.PlayerCount()))
    if (q != root) cell = WinningCell(b, q);
  if (cell >= 0) return cell;
  int best = -1, best_score = 0;
  for (int c = 0; c < BoardModel::kCells; ++c) {
    if (!b.IsEmpty(c) || b.Neighbours(c) == 0) continue;
    const int score = OrderScore(b, c, p);
    if (best < 0 || score > best_score) {
      best = c;
      best_score = score;
    }
  }
  return best;
}

// With three or more players: each other player answers the root's move with its plain
// reply, then the root moves again (`rounds` more times). Guarding against every other
// player at once makes the root too timid; this finds the threats they cannot all stop.
class RoundSearch {
 public:
  RoundSearch(BoardModel& b, int root, int node_budget, const ClockMsFn& clock_ms)
      : b_(b), root_(root), node_budget_(node_budget), clock_ms_(clock_ms), start_ms_(clock_ms()) {}

  bool OutOfBudget() {
    if (nodes_ >= node_budget_) return true;
    if ((nodes_ & 15) == 0 && !clock_hit_ && clock_ms_() - start_ms_ >= kClockCapMs / 2)
      clock_hit_ = true;
    return clock_hit_;
  }

  // The root's score after its own move: the others reply in turn, then `rounds` more.
  int AfterRootMove(int rounds, int ply) {
    std::array<BoardModel::Undo, 8> undos;
    size_t played = 0;
    int result = 0;
    bool decided = false;
    for (int p = NextSeat(root_, b_.PlayerCount()); p != root_; p = NextSeat(p, b_.PlayerCount())) {
      ++nodes_;
      const int cell = ReplyOf(b_, p, root_);
      if (cell < 0) break;
      undos[played] = b_.Play(cell, p);
      if (undos[played++].five || undos[played - 1].pair_win) {
        result = -kWin + ply;
        decided = true;
        break;
      }
    }
    if (!decided) {
      if (HasWinningCell(b_, root_)) {
        result = kNearWin - ply;
      } else if (rounds == 0 || aborted_ || OutOfBudget()) {
        if (rounds > 0) aborted_ = true;
        result = Evaluate(b_, root_);
      } else {
        const auto moves = Candidates(b_, root_, nullptr);
        result = moves.empty() ? Evaluate(b_, root_) : -kWin;
        for (size_t i = 0; i < moves.size() && i < kInnerWidth; ++i) {
          const auto undo = b_.Play(moves[i].cell, root_);
          const int score =
              (undo.five || undo.pair_win) ? kWin - ply : AfterRootMove(rounds - 1, ply + 1);
          b_.Take(undo);
          result = std::max(result, score);
          if (aborted_) break;
        }
      }
    }
    while (played > 0) b_.Take(undos[--played]);
    return result;
  }

  static constexpr size_t kInnerWidth = 8;
  int nodes_ = 0;
  bool aborted_ = false;
  bool clock_hit_ = false;

 private:
  BoardModel& b_;
  int root_;
  int node_budget_;
  const ClockMsFn& clock_ms_;
  uint64_t start_ms_;
};

// The moves with their scores, best first (a stable order: equal scores keep the pattern
// order).
void SortByScore(std::vector<Scored>& moves, const std::vector<int>& scores) {
  std::vector<size_t> order(moves.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return scores[x] > scores[y]; });
  std::vector<Scored> sorted;
  for (const size_t i : order) sorted.push_back({moves[i].cell, scores[i]});
  moves = sorted;
}

// Scores the root's moves after one or two rounds of plain replies.
void ScoreByRounds(BoardModel& b, int player, std::vector<Scored>& moves, const ClockMsFn& clock_ms,
                   SearchFigures* figures) {
  RoundSearch search(b, player, kRoundNodeBudget, clock_ms);
  // Not even one round searched: the pattern order.
  std::vector<int> scores(moves.size());
  for (size_t i = 0; i < moves.size(); ++i) scores[i] = -static_cast<int>(i);
  int rounds_done = -1;
  for (int rounds = 0; rounds <= 1; ++rounds) {
    std::vector<int> these(moves.size(), -kWin);
    for (size_t i = 0; i < moves.size(); ++i) {
      const auto undo = b.Play(moves[i].cell, player);
      these[i] = (undo.five || undo.pair_win) ? kWin : search.AfterRootMove(rounds, 1);
      b.Take(undo);
      if (search.aborted_) break;
    }
    if (search.aborted_) break;
    rounds_done = rounds;
    scores = these;
  }
  SortByScore(moves, scores);
  if (figures) {
    figures->nodes += search.nodes_;
    figures->depth = rounds_done + 1;
    figures->clock_cap_hit = figures->clock_cap_hit || search.clock_hit_;
  }
}

// Scores the moves by alpha-beta, deepened step by step within the profile's budget; the
// moves come back best first. Returns the depth completed.
int ScoreByAlphaBeta(BoardModel& b, int player, const Profile& profile, std::vector<Scored>& moves,
                     const RandomBelowFn& random_below, const ClockMsFn& clock_ms,
                     SearchFigures* figures) {
  Searcher searcher(b, player, profile, clock_ms);
  const int max_depth = profile.max_depth_two;
  int depth_done = 0;
  for (auto& m : moves) m.score = 0;
  for (int depth = 1; depth <= max_depth; ++depth) {
    std::vector<int> this_scores(moves.size(), -kWin);
    int best = -kWin - 1;
    for (size_t i = 0; i < moves.size(); ++i) {
      const auto undo = b.Play(moves[i].cell, player);
      int score =
          (undo.five || undo.pair_win)
              ? kWin
              : searcher.Search(depth - 1, 1, NextSeat(player, b.PlayerCount()), best, kWin);
      b.Take(undo);
      if (searcher.aborted_) break;
      if (profile.noise_percent > 0) {
        const int spread = std::max(1, std::abs(score) * profile.noise_percent / 100 + 20);
        score += random_below(2 * spread + 1) - spread;
      }
      this_scores[i] = score;
      best = std::max(best, score);
    }
    if (searcher.aborted_) break;
    depth_done = depth;
    // The next depth tries the best moves first.
    SortByScore(moves, this_scores);
    if (best >= kNearWin) break;  // a forced win found
  }
  if (figures) {
    figures->nodes += searcher.nodes_;
    figures->depth = depth_done;
    figures->clock_cap_hit = figures->clock_cap_hit || searcher.clock_hit_;
  }
  return depth_done;
}

// Effort of the strong player's threat searches, in positions visited: each search has its
// own budget, so the whole move stays within their sum.
constexpr int kOwnFoursBudget = 6000;
constexpr int kOwnThreatsBudget = 6000;
constexpr int kTheirFoursBudget = 4000;
constexpr int kTheirThreatsBudget = 5000;
constexpr int kCheckFoursBudget = 500;  // one move checked as a defence
constexpr int kCheckThreatsBudget = 700;
constexpr int kMostFours = 14;           // fours in one win by continuous fours
constexpr int kMostFoursOfNext = 2;      // with more players, of the next player
constexpr int kMostGuardingPlayers = 4;  // players up to which the next one is guarded against

constexpr int kMostThreats = 4;  // threes and fours in one win by threats
constexpr int kMostThreatsAgainst = 3;
// Moves tried as defences when the next player has a forced win.
constexpr size_t kDefenceWidth = 28;
// In the opening, scores this near the best are all good moves: one of them is played at
// random, so games differ; later only equal best scores are.
constexpr int kNearBestMargin = 30;
constexpr int kVariedOpeningStones = 3;
constexpr int kFirstStoneReach = 2;  // squared distance from the centre's nearest point
constexpr size_t kStrongWidth = 14;
// The moves the round search checks, and from how many players on.
constexpr size_t kRoundCheckWidth = 24;
constexpr int kRoundCheckPlayers = 4;

enum class Safety { kSafe, kUnknown, kLoses };

// Whether, after the mover's stone on `cell`, the player `next` has a forced win (by fours,
// or with `threes` by fours and threes); unknown when the budget ran out.
Safety SafetyOf(BoardModel& b, ThreatSearch& threats, int mover, int cell, bool threes, int next) {
  const auto undo = b.Play(cell, mover);
  Safety safety = Safety::kSafe;
  if (!undo.five && !undo.pair_win) {
    threats.AddBudget(kCheckFoursBudget);
    const int most_fours = b.PlayerCount() == 2 ? kMostFours : kMostFoursOfNext;
    if (CanWinAtOnce(b, next) || threats.FindFourWin(b, next, most_fours) >= 0)
      safety = Safety::kLoses;
    else if (threats.OutOfBudget())
      safety = Safety::kUnknown;
    if (safety == Safety::kSafe && threes) {
      threats.AddBudget(kCheckThreatsBudget);
      if (threats.FindThreatWin(b, next, kMostThreatsAgainst) >= 0)
        safety = Safety::kLoses;
      else if (threats.OutOfBudget())
        safety = Safety::kUnknown;
    }
  }
  b.Take(undo);
  return safety;
}

// The moves worth trying against the player's threats: the points of its lines of three
// and four, the mover's own fours, then the pattern order.
std::vector<Scored> DefenceCandidates(const BoardModel& b, ThreatSearch& threats, int mover,
                                      const std::vector<Scored>& moves, int next) {
  std::vector<int> cells, own;
  threats.FourMoves(b, next, cells);
  threats.ThreeMoves(b, next, own);
  cells.insert(cells.end(), own.begin(), own.end());
  threats.FourMoves(b, mover, own);
  cells.insert(cells.end(), own.begin(), own.end());
  std::vector<Scored> out;
  auto add = [&](const Scored& m) {
    if (out.size() < kDefenceWidth &&
        std::none_of(out.begin(), out.end(), [&](const Scored& o) { return o.cell == m.cell; }))
      out.push_back(m);
  };
  // Ranked by the pattern order among themselves.
  for (const Scored& m : moves)
    if (std::find(cells.begin(), cells.end(), m.cell) != cells.end()) add(m);
  for (const Scored& m : moves) add(m);
  return out;
}

// The moves that leave the player `next` no forced win; else those not known to; else all.
std::vector<Scored> Defences(BoardModel& b, ThreatSearch& threats, int mover,
                             const std::vector<Scored>& moves, bool threes, int next) {
  std::vector<Scored> safe, unknown;
  for (const Scored& m : DefenceCandidates(b, threats, mover, moves, next)) {
    const Safety s = SafetyOf(b, threats, mover, m.cell, threes, next);
    if (s == Safety::kSafe) safe.push_back(m);
    if (s == Safety::kUnknown) unknown.push_back(m);
  }
  if (!safe.empty()) return safe;
  return unknown.empty() ? moves : unknown;
}

// The strong player: its own forced win first; else, when the next player has a forced
// win, only the moves that remove it; the rest scored by search, and of the moves near the
// best score one at random that leaves the next player no forced win.
int ChooseStrongMove(BoardModel& b, int player, std::vector<Scored> moves, const CellSet& allowed,
                     const RandomBelowFn& random_below, const ClockMsFn& clock_ms,
                     SearchFigures* figures) {
  ThreatSearch threats(0);
  const int next = NextSeat(player, b.PlayerCount());
  const bool two = b.PlayerCount() == 2;
  if (two && kStrongProfile.shapes) {
    for (Scored& m : moves) m.score = ShapeOrderScore(b, m.cell, player);
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Scored& x, const Scored& y) { return x.score > y.score; });
  }
  const bool threatened = OtherCanWinAtOnce(b, player);
  bool spent = false;
  auto finish = [&](int cell) {
    if (figures) {
      figures->nodes += threats.Nodes();
      figures->threat_nodes = threats.Nodes();
      figures->threat_budget_spent = spent;
    }
    return cell;
  };
  auto search = [&](int budget, auto&& fn) {
    threats.AddBudget(budget);
    const int cell = fn();
    spent = spent || threats.OutOfBudget();
    return cell;
  };
  if (!threatened && two) {
    int cell = search(kOwnFoursBudget, [&] { return threats.FindFourWin(b, player, kMostFours); });
    if (cell >= 0 && allowed[static_cast<size_t>(cell)]) return finish(cell);
    cell =
        search(kOwnThreatsBudget, [&] { return threats.FindThreatWin(b, player, kMostThreats); });
    if (cell >= 0 && allowed[static_cast<size_t>(cell)] &&
        SafetyOf(b, threats, player, cell, false, next) == Safety::kSafe)
      return finish(cell);
  }
  if (!threatened && !two) {
    // More winning points than the others have stones before the mover's next turn.
    std::vector<int> cells;
    for (size_t i = 0; i < moves.size() && i < kDefenceWidth; ++i) {
      const auto undo = b.Play(moves[i].cell, player);
      threats.WinningCells(b, player, cells);
      const bool wins =
          static_cast<int>(cells.size()) >= b.PlayerCount() && !OtherCanWinAtOnce(b, player);
      b.Take(undo);
      if (wins) return finish(moves[i].cell);
    }
  }
  // The other player's forced wins as if it moved now: the moves must answer them. With
  // more players the others' threats are left to the plain replies of the round search:
  // guarding against their wins by fours (against one defending stone, so overrated) made
  // the mover too timid, and it won less against every kind of player in the arena.
  bool answered = !two;
  if (two && threatened) {
    // Of the replies that stop the win at once, those that leave no win by fours either.
    moves = Defences(b, threats, player, moves, false, next);
    answered = true;
  } else if (!two && b.PlayerCount() <= kMostGuardingPlayers) {
    // The next player moves before anyone else can stop it: its quick win by fours (an open
    // three, a four and a three) is blocked. With more players this too made the mover
    // win less.
    if (search(kTheirFoursBudget, [&] { return threats.FindFourWin(b, next, kMostFoursOfNext); }) >=
        0) {
      const auto safe = Defences(b, threats, player, moves, false, next);
      if (safe.size() < moves.size()) moves = safe;
    }
  } else {
    if (search(kTheirFoursBudget, [&] { return threats.FindFourWin(b, next, kMostFours); }) >= 0) {
      moves = Defences(b, threats, player, moves, false, next);
      answered = true;
    } else if (search(kTheirThreatsBudget,
                      [&] { return threats.FindThreatWin(b, next, kMostThreatsAgainst); }) >= 0) {
      moves = Defences(b, threats, player, moves, true, next);
      answered = true;
    }
  }
  if (moves.size() > kStrongWidth) moves.resize(kStrongWidth);
  if (two) {
    ScoreByAlphaBeta(b, player, kStrongProfile, moves, random_below, clock_ms, figures);
  } else {
    ScoreByRounds(b, player, moves, clock_ms, figures);
  }
  // Near the best, one at random; a move that leaves a forced win is passed over.
  const int best = moves.front().score;
  const int margin =
      std::abs(best) >= kNearWin || b.StoneCount() >= kVariedOpeningStones ? 0 : kNearBestMargin;
  std::vector<Scored> near;
  for (const Scored& m : moves)
    if (m.score >= best - margin) near.push_back(m);
  while (!near.empty()) {
    const auto pick = static_cast<size_t>(random_below(static_cast<int>(near.size())));
    const int cell = near[pick].cell;
    if (answered || SafetyOf(b, threats, player, cell, false, next) != Safety::kLoses)
      return finish(cell);
    near.erase(near.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  for (const Scored& m : moves)
    if (m.score < best - margin &&
        SafetyOf(b, threats, player, m.cell, false, next) != Safety::kLoses)
      return finish(m.cell);
  return finish(moves.front().cell);
}

}  // namespace

CellSet AllEmptyCells(const BoardModel& board) {
  CellSet all{};
  for (int cell = 0; cell < BoardModel::kCells; ++cell)
    all[static_cast<size_t>(cell)] = board.IsEmpty(cell);
  return all;
}

uint64_t SteadyClockMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

int ChooseComputerMove(const BoardModel& board, int player, ComputerKind kind,
                       const CellSet& allowed, const RandomBelowFn& random_below,
                       SearchFigures* figures, const ClockMsFn& clock_ms) {
  // With two players the strong computer plays the duel search (play/duel_engine.h).
  if (kind == ComputerKind::kStrong && board.PlayerCount() == 2) {
    DuelFigures duel;
    const int cell = ChooseDuelMove(board, player, allowed, random_below, clock_ms, &duel);
    if (figures) {
      figures->nodes += duel.nodes;
      figures->threat_nodes += duel.threat_nodes;
      figures->threat_budget_spent = figures->threat_budget_spent || duel.threat_budget_spent;
      figures->depth = duel.depth;
      figures->clock_cap_hit = figures->clock_cap_hit || duel.clock_cap_hit;
    }
    return cell;
  }
  const Profile& profile = kind == ComputerKind::kStrong ? kStrongProfile : kEasyProfile;
  BoardModel b = board;
  auto moves = Candidates(b, player, &allowed);
  if (moves.empty())
    return NearestCentre(allowed, random_below,
                         kind == ComputerKind::kStrong ? kFirstStoneReach : 0);

  // A win at once: a five or the fifth pair.
  for (const Scored& m : moves)
    if (b.WinsAt(m.cell, player)) return m.cell;

  // With three or more players the strong computer searches the others' replies round by
  // round (play/round_search.h): it won more than the scoring below against every kind of
  // player in the arena.
  if (kind == ComputerKind::kStrong && b.PlayerCount() >= 3) {
    std::vector<int> cells;
    for (const Scored& m : moves) cells.push_back(m.cell);
    RoundFigures round;
    const int cell = ChooseRoundMove(b, player, cells, random_below, clock_ms, &round);
    if (figures) {
      figures->nodes += round.nodes;
      figures->depth = 2;
      figures->clock_cap_hit = figures->clock_cap_hit || round.clock_cap_hit;
    }
    return cell;
  }

  const bool sees_forced = profile.miss_percent == 0 || random_below(100) >= profile.miss_percent;
  if (sees_forced) moves = ForcedReplies(b, player, moves);
  if (kind == ComputerKind::kStrong && b.PlayerCount() >= 3) {
    // The round search of plain replies models players who take what they see: a move
    // after which the mover wins at once whatever they reply is played; one that wins a
    // round later goes to the scoring, which plays it when it ranks it near the top too.
    // With three players the check made the mover win less against ROBOTs.
    std::vector<int> forcing;
    if (b.PlayerCount() >= kRoundCheckPlayers) {
      auto ranked = moves;
      if (ranked.size() > kRoundCheckWidth) ranked.resize(kRoundCheckWidth);
      ScoreByRounds(b, player, ranked, clock_ms, figures);
      if (ranked.front().score >= kNearWin - 1) return ranked.front().cell;
      for (const Scored& r : ranked)
        if (r.score >= kNearWin / 2) forcing.push_back(r.cell);
    }
    std::vector<int> cells;
    for (const Scored& m : moves) cells.push_back(m.cell);
    ManyPlayerFigures many;
    const int cell = ChooseManyPlayerMove(b, player, cells, forcing, random_below, clock_ms, &many);
    if (figures) {
      figures->nodes += many.nodes;
      figures->clock_cap_hit = figures->clock_cap_hit || many.clock_cap_hit;
    }
    return cell;
  }
  if (kind == ComputerKind::kStrong)
    return ChooseStrongMove(b, player, moves, allowed, random_below, clock_ms, figures);

  const size_t width = static_cast<size_t>(profile.width[0]);
  if (moves.size() > width) moves.resize(width);
  const int depth = ScoreByAlphaBeta(b, player, profile, moves, random_below, clock_ms, figures);
  // Equal best scores: one of them at random, so games vary.
  size_t ties = 1;
  while (depth > 0 && ties < moves.size() && moves[ties].score == moves[0].score) ++ties;
  if (ties == 1) return moves.front().cell;
  return moves[static_cast<size_t>(random_below(static_cast<int>(ties)))].cell;
}

int ChooseGreedyMove(const BoardModel& board, int player, const CellSet& allowed,
                     const RandomBelowFn& random_below) {
  BoardModel b = board;
  const auto moves = Candidates(b, player, &allowed);
  if (moves.empty()) return NearestCentre(allowed, random_below);
  for (const Scored& m : moves)
    if (b.WinsAt(m.cell, player)) return m.cell;
  // Block: a point where another player would win at once.
  for (int p = 1; p <= b.PlayerCount(); ++p) {
    if (p == player) continue;
    for (const Scored& m : moves)
      if (b.WinsAt(m.cell, p)) return m.cell;
  }
  size_t ties = 1;
  while (ties < moves.size() && moves[ties].score == moves[0].score) ++ties;
  return moves[static_cast<size_t>(random_below(static_cast<int>(ties)))].cell;
}

}  // namespace quill
