// Today's computer player, kept as it was when the threat search came in, so the arena
// can measure the new one against it (COMPUTER-1). Not part of the game.
#include "computer_one.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace quill::arena_one {

namespace {

constexpr int kWin = 1'000'000;
constexpr int kNearWin = kWin / 2;
// Captured pairs are worth more the nearer a player is to the fifth.
constexpr std::array<int, 6> kPairValue = {0, 250, 600, 1300, 3200, kWin};
constexpr int kCaptureThreatValue = 40;
constexpr int kStoneUnderThreatValue = 35;
constexpr int kClockCapMs = 250;

struct Profile {
  int node_budget;
  int max_depth_two;         // plies with two players
  int extra_depth_many;      // plies beyond one round with more players
  std::array<int, 6> width;  // candidates tried at ply 0, 1, 2, ...
  int noise_percent;
  int miss_percent;  // chance of not seeing the forced replies
};

constexpr Profile kStrongProfile = {24000, 4, 0, {14, 9, 7, 6, 5, 4}, 0, 0};

// Search nodes (other players' replies) of the round search with three or more players.
constexpr int kRoundNodeBudget = 20000;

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

// The player to move wins at once: a window of four and a gap, or a capture to the fifth.
bool WinsNext(const BoardModel& b, int p) {
  return b.Fours(p) > 0 || (b.Pairs(p) == BoardModel::kPairsToWin - 1 && b.CaptureThreats(p) > 0);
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

bool HasWinningCell(const BoardModel& b, int p) {
  if (WinsNext(b, p)) return true;
  if (b.Pairs(p) + 2 < BoardModel::kPairsToWin) return false;
  for (int cell = 0; cell < BoardModel::kCells; ++cell)
    if (b.IsEmpty(cell) && b.Neighbours(cell) > 0 && b.WinsAt(cell, p)) return true;
  return false;
}

class Searcher {
 public:
  Searcher(BoardModel& b, int root, const Profile& profile)
      : b_(b), root_(root), profile_(profile), start_(std::chrono::steady_clock::now()) {}

  bool OutOfBudget() {
    if (nodes_ >= profile_.node_budget) return true;
    if ((nodes_ & 15) == 0 && !clock_hit_) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start_)
                          .count();
      if (ms >= kClockCapMs) clock_hit_ = true;
    }
    return clock_hit_;
  }

  // The root's score after `mover` is to play with `depth` plies left.
  int Search(int depth, int ply, int mover, int alpha, int beta) {
    ++nodes_;
    if (HasWinningCell(b_, mover)) return mover == root_ ? kNearWin - ply : -kNearWin + ply;
    if (depth == 0 || aborted_) return Evaluate(b_, root_);
    if (OutOfBudget()) {
      aborted_ = true;
      return Evaluate(b_, root_);
    }
    auto moves = Candidates(b_, mover, nullptr);
    if (moves.empty()) return Evaluate(b_, root_);
    size_t width = static_cast<size_t>(profile_.width[static_cast<size_t>(std::min(ply, 5))]);
    const bool maximize = mover == root_;
    int best = maximize ? -kWin : kWin;
    const int next = NextSeat(mover, b_.PlayerCount());
    if (b_.PlayerCount() == 2 && HasWinningCell(b_, next)) {
      // The other player threatens to win: only the moves that stop it count (a block or
      // a capture out of the line), all of them, whatever the width.
      std::vector<Scored> stops;
      for (const Scored& m : moves) {
        const auto undo = b_.Play(m.cell, mover);
        if (!HasWinningCell(b_, next)) stops.push_back(m);
        b_.Take(undo);
      }
      if (stops.empty()) return maximize ? -kNearWin + ply : kNearWin - ply;
      moves = stops;
      width = moves.size();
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

  int nodes_ = 0;
  bool aborted_ = false;
  bool clock_hit_ = false;

 private:
  BoardModel& b_;
  int root_;
  const Profile& profile_;
  std::chrono::steady_clock::time_point start_;
};

int CentreCell() {
  return BoardModel::CellOf(kColumns / 2 - 1, kRows / 2 - 1);
}

// On an empty board (or with no allowed cell near a stone): the allowed cell nearest the
// centre, a random one among the nearest.
int NearestCentre(const CellSet& allowed, const RandomBelowFn& random_below) {
  std::vector<int> best;
  int best_distance = 1 << 30;
  const int cc = BoardModel::ColumnOf(CentreCell()), cr = BoardModel::RowOf(CentreCell());
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!allowed[static_cast<size_t>(cell)]) continue;
    const int dc = BoardModel::ColumnOf(cell) - cc, dr = BoardModel::RowOf(cell) - cr;
    const int d = dc * dc + dr * dr;
    if (d < best_distance) {
      best_distance = d;
      best.clear();
    }
    if (d == best_distance) best.push_back(cell);
  }
  if (best.empty()) return -1;
  return best[static_cast<size_t>(random_below(static_cast<int>(best.size())))];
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
  RoundSearch(BoardModel& b, int root, int node_budget)
      : b_(b), root_(root), node_budget_(node_budget), start_(std::chrono::steady_clock::now()) {}

  bool OutOfBudget() {
    if (nodes_ >= node_budget_) return true;
    if ((nodes_ & 15) == 0 && !clock_hit_) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start_)
                          .count();
      if (ms >= kClockCapMs / 2) clock_hit_ = true;
    }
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
  std::chrono::steady_clock::time_point start_;
};

// Among the root's moves, the best after one or two rounds of plain replies; equal
// best scores: one of them at random.
int ChooseByRounds(BoardModel& b, int player, const std::vector<Scored>& moves,
                   const RandomBelowFn& random_below, SearchFigures* figures) {
  RoundSearch search(b, player, kRoundNodeBudget);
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
  int best = -kWin - 1;
  std::vector<int> best_cells;
  for (size_t i = 0; i < moves.size(); ++i) {
    if (scores[i] > best) {
      best = scores[i];
      best_cells.clear();
    }
    if (scores[i] == best) best_cells.push_back(moves[i].cell);
  }
  if (figures) {
    figures->nodes = search.nodes_;
    figures->depth = rounds_done + 1;
    figures->clock_cap_hit = search.clock_hit_;
  }
  return best_cells[static_cast<size_t>(random_below(static_cast<int>(best_cells.size())))];
}

}  // namespace

int ChooseComputerOneMove(const BoardModel& board, int player, const CellSet& allowed,
                          const RandomBelowFn& random_below, SearchFigures* figures) {
  const ComputerKind kind = ComputerKind::kStrong;
  const Profile& profile = kStrongProfile;
  BoardModel b = board;
  auto moves = Candidates(b, player, &allowed);
  if (moves.empty()) return NearestCentre(allowed, random_below);

  // A win at once: a five or the fifth pair.
  for (const Scored& m : moves)
    if (b.WinsAt(m.cell, player)) return m.cell;

  const bool sees_forced = profile.miss_percent == 0 || random_below(100) >= profile.miss_percent;
  if (sees_forced) moves = ForcedReplies(b, player, moves);
  const size_t width = static_cast<size_t>(profile.width[0]);
  if (moves.size() > width) moves.resize(width);

  if (kind == ComputerKind::kStrong && b.PlayerCount() >= 3)
    return ChooseByRounds(b, player, moves, random_below, figures);

  Searcher searcher(b, player, profile);
  const int round =
      b.PlayerCount() == 2 ? profile.max_depth_two : b.PlayerCount() + profile.extra_depth_many;
  const int max_depth = kind == ComputerKind::kStrong ? round : profile.max_depth_two;
  int best_cell = moves.front().cell;
  int depth_done = 0;
  std::vector<int> scores(moves.size(), 0);
  for (int depth = 1; depth <= max_depth; ++depth) {
    std::vector<int> this_scores(moves.size(), -kWin);
    int best = -kWin - 1;
    int best_index = 0;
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
      if (score > best) {
        best = score;
        best_index = static_cast<int>(i);
      }
    }
    if (searcher.aborted_) break;
    depth_done = depth;
    scores = this_scores;
    // The next depth tries the best moves first; ties keep the pattern order.
    std::vector<size_t> order(moves.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return this_scores[x] > this_scores[y]; });
    std::vector<Scored> sorted;
    std::vector<int> sorted_scores;
    for (size_t i : order) {
      sorted.push_back(moves[i]);
      sorted_scores.push_back(this_scores[i]);
    }
    moves = sorted;
    scores = sorted_scores;
    best_cell = moves[static_cast<size_t>(0)].cell;
    (void)best_index;
    if (best >= kNearWin) break;  // a forced win found
  }
  // Equal best scores: one of them at random, so games vary.
  size_t ties = 1;
  while (depth_done > 0 && ties < moves.size() && scores[ties] == scores[0]) ++ties;
  if (ties > 1) best_cell = moves[static_cast<size_t>(random_below(static_cast<int>(ties)))].cell;
  if (figures) {
    figures->nodes = searcher.nodes_;
    figures->depth = depth_done;
    figures->clock_cap_hit = searcher.clock_hit_;
  }
  return best_cell;
}

}  // namespace quill::arena_one
