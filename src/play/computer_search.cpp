#include "play/computer_search.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "play/duel_engine.h"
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

// The easy player's search: shallow, with noise on its scores and a chance of not seeing
// the forced replies. (The strong player has searches of its own: play/duel_engine.h with
// two players, play/round_search.h with more.)
struct Profile {
  int node_budget;
  int max_depth;             // plies
  std::array<int, 6> width;  // candidates tried at ply 0, 1, 2, ...
  int noise_percent;
  int miss_percent;  // chance of not seeing the forced replies
};

constexpr Profile kEasyProfile = {600, 1, {6, 1, 1, 1, 1, 1}, 60, 50};

int NextSeat(int player, int count) {
  return player % count + 1;
}

int Value(const BoardModel& b, int p) {
  return b.LineScore(p) + kPairValue[static_cast<size_t>(std::clamp(b.Pairs(p), 0, 5))] +
         kCaptureThreatValue * b.CaptureThreats(p) -
         kStoneUnderThreatValue * b.StonesUnderThreat(p);
}

// The root player's view: its value against the strongest other player's.
int Evaluate(const BoardModel& b, int root) {
  int best_other = -kWin;
  for (int p = 1; p <= b.PlayerCount(); ++p)
    if (p != root) best_other = std::max(best_other, Value(b, p));
  return Value(b, root) - best_other;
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
    out.push_back({cell, b.PlainMoveScore(cell, p)});
  }
  std::sort(out.begin(), out.end(), [](const Scored& x, const Scored& y) {
    return x.score != y.score ? x.score > y.score : x.cell < y.cell;
  });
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
    if (depth == 0 || aborted_) return LeafValue();
    if (OutOfBudget()) {
      aborted_ = true;
      return LeafValue();
    }
    size_t width = static_cast<size_t>(profile_.width[static_cast<size_t>(std::min(ply, 5))]);
    const int next = NextSeat(mover, b_.PlayerCount());
    const bool must_stop = b_.PlayerCount() == 2 && HasWinningCell(b_, next);
    auto moves = Candidates(b_, mover, nullptr);
    if (moves.empty())
      return must_stop ? (mover == root_ ? -kNearWin + ply : kNearWin - ply) : LeafValue();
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

  int LeafValue() const { return Evaluate(b_, root_); }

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

// Scores the moves by alpha-beta, deepened step by step within the profile's budget; the
// moves come back best first. Returns the depth completed.
int ScoreByAlphaBeta(BoardModel& b, int player, const Profile& profile, std::vector<Scored>& moves,
                     const RandomBelowFn& random_below, const ClockMsFn& clock_ms,
                     SearchFigures* figures) {
  Searcher searcher(b, player, profile, clock_ms);
  const int max_depth = profile.max_depth;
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

constexpr int kFirstStoneReach = 2;  // squared distance from the centre's nearest point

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
  const Profile& profile = kEasyProfile;
  BoardModel b = board;
  auto moves = Candidates(b, player, &allowed);
  if (moves.empty())
    return NearestCentre(allowed, random_below,
                         kind == ComputerKind::kStrong ? kFirstStoneReach : 0);

  // A win at once: a five or the fifth pair.
  for (const Scored& m : moves)
    if (b.WinsAt(m.cell, player)) return m.cell;

  // With three or more players the strong computer searches the others' replies round by
  // round (play/round_search.h).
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
