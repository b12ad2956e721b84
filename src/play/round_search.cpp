#include "play/round_search.h"

#include <algorithm>
#include <array>
#include <memory>

#include "play/threat_search.h"

namespace quill {

namespace {

constexpr double kWin = 1'000'000;
// A win that nobody stops, weighed by its chance.
constexpr double kSureWinValue = 300'000;
// Another player's win at once, as good as made when nobody before it blocks.
constexpr double kWinAtOnceValue = 900'000;
// Captured pairs are worth more the nearer a player is to the fifth: as the plain players
// weigh them (BoardModel::PlainMoveScore), and in the scores (where the fourth pair, with
// so many stones of the others about, is nearly the fifth).
constexpr std::array<int, 6> kPairOrder = {0, 250, 600, 1300, 3200, 1'000'000};
constexpr std::array<int, 6> kPairValue = {0, 500, 2000, 12000, 150000, 1'000'000};
constexpr int kCaptureThreatValue = 40;
constexpr int kStoneUnderThreatValue = 35;
// The mover's own stones another player can capture: that player moves before the mover
// can save them.
constexpr int kOwnStoneUnderThreatValue = 500;
// The mover's capture at its next turn, in percent of the pair (another may spoil it).
constexpr int kOwnCapturePercent = 50;
// The chances that one player blocks a four, or an open three, of another when it moves.
// Everybody blocks the mover's threats, as each of them is a threat to all the others.
constexpr double kBlocksFour = 0.8;
constexpr double kBlocksThree = 0.15;
constexpr double kMyBlocksFour = 0.8;
constexpr double kMyBlocksThree = 0.5;
// How the others reply: a win of another player is blocked with this chance, else one of
// the best line moves, each with its chance.
constexpr double kBlockChance = 0.6;
// A player with two or more winning points is rarely blocked by another: one stone does
// not stop it, so a player weighing its own moves sees no gain in it.
constexpr double kBlockOpenChance = 0.25;
constexpr std::array<double, 3> kReplyChances = {0.7, 0.2, 0.1};
// The share of the pattern order in a line move's chance (the rest is by the player's view).
constexpr double kPatternShare = 0.5;
// The share of the score against plain players in a move's score.
constexpr double kPlainShare = 0.5;
// Line moves weighed per reply, by the number of players (more players, fewer moves).
constexpr std::array<size_t, 9> kReplyWidth = {0, 0, 0, 3, 2, 1, 1, 1, 1};
// The mover's moves tried for its choice, and at its next turn.
constexpr size_t kRootWidth = 24;
constexpr size_t kNextWidth = 14;
// Search nodes for one choice: a position scored is one, a move list one more per so many
// cells read, so a crowded board costs what it takes.
constexpr int kNodeBudget = 5000;
constexpr int kCellsPerNode = 64;
constexpr int kClockCapMs = 200;
// Saving an own pair from capture, in the mover's move order.
constexpr int kSavePairOrder = 2500;
// In the opening, scores this near the best are all good moves.
constexpr double kNearBestMargin = 60;
constexpr int kVariedOpeningStones = 3;

int NextSeat(int player, int count) {
  return player % count + 1;
}

struct Scored {
  int cell;
  int score;
};

struct Chance {
  int cell;
  double weight;
};

// The capture steps: every direction from a point.
constexpr std::array<int, 8> kAllSteps = {
    -1, -1 - BoardModel::kWidth, -BoardModel::kWidth, 1 - BoardModel::kWidth,
    1,  1 + BoardModel::kWidth,  BoardModel::kWidth,  -1 + BoardModel::kWidth};

// Pairs holding a stone of the player that another player could capture on the cell.
int OwnPairsCapturableAt(const BoardModel& b, int cell, int p) {
  int pairs = 0;
  for (const int s : kAllSteps) {
    const int x = b.At(cell + s), y = b.At(cell + 2 * s), z = b.At(cell + 3 * s);
    if (x > 0 && y > 0 && z > 0 && z != x && z != y && (x == p || y == p)) ++pairs;
  }
  return pairs;
}

double Power(double x, int k) {
  double r = 1;
  for (int i = 0; i < k; ++i) r *= x;
  return r;
}

// The chance that fewer than `points` of `blockers` players, each blocking with chance
// `p`, block: the points left make the attacker's win.
double ChanceUnblocked(int points, int blockers, double p) {
  double total = 0, choose = 1;
  for (int k = 0; k < points && k <= blockers; ++k) {
    total += choose * Power(p, k) * Power(1 - p, blockers - k);
    choose = choose * (blockers - k) / (k + 1);
  }
  return total;
}

class RoundSearcher {
 public:
  RoundSearcher(BoardModel& b, int me, int node_budget, const std::function<uint64_t()>& clock_ms)
      : b_(b),
        me_(me),
        n_(b.PlayerCount()),
        node_budget_(node_budget),
        clock_ms_(clock_ms),
        start_ms_(clock_ms()) {}

  // The mover's expected score after its own stone, with `rounds` rounds of the others'
  // replies and its own next moves to come.
  double AfterMyMove(int rounds, int ply) {
    if (rounds == 0 || aborted_) return Leaf();
    return Others(NextSeat(me_, n_), rounds, ply);
  }

  // The mover's moves by its own order: lines, spoils, captures and pairs saved; the
  // others' winning points always among them.
  void MyMoves(size_t width, std::vector<Scored>& out) {
    out.clear();
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
      if (!b_.IsEmpty(cell) || b_.Neighbours(cell) == 0) continue;
      out.push_back({cell, MyOrder(cell)});
    }
    Count(static_cast<int>(out.size()));
    SortAndKeep(out, width);
    for (int q = 1; q <= n_; ++q) {
      if (q == me_ || !CanWinAtOnce(b_, q)) continue;
      threats_.WinningCells(b_, q, cells_);
      for (const int c : cells_)
        if (std::none_of(out.begin(), out.end(), [c](const Scored& s) { return s.cell == c; }))
          out.push_back({c, 0});
    }
  }

  int MyOrder(int cell) const {
    return b_.PlainMoveScore(cell, me_) + kSavePairOrder * OwnPairsCapturableAt(b_, cell, me_);
  }

  int nodes_ = 0;
  bool aborted_ = false;
  bool clock_hit_ = false;
  // The others as plain players: each its win, else a block, else its best pattern move.
  bool plain_ = false;

 private:
  // A move list costs a node per so many cells read, a score one node.
  void Count(int cells = 0) {
    nodes_ += 1 + cells / kCellsPerNode;
    if (nodes_ >= node_budget_) aborted_ = true;
    if ((nodes_ & 15) == 0 && !clock_hit_ && clock_ms_() - start_ms_ >= kClockCapMs) {
      clock_hit_ = true;
      aborted_ = true;
    }
  }

  static void SortAndKeep(std::vector<Scored>& out, size_t keep) {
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
  }

  // The mover to play with `rounds` more rounds after this move.
  double MyTurn(int rounds, int ply) {
    if (CanWinAtOnce(b_, me_)) return kWin - ply;
    std::vector<Scored> moves;
    MyMoves(kNextWidth, moves);
    if (moves.empty()) return Leaf();
    double best = -kWin;
    for (const Scored& m : moves) {
      const auto undo = b_.Play(m.cell, me_);
      const double score = undo.five || undo.pair_win ? kWin - ply : AfterMyMove(rounds, ply + 1);
      b_.Take(undo);
      best = std::max(best, score);
    }
    return best;
  }

  // Player q (not the mover) to reply, the others after it in turn.
  double Others(int q, int rounds, int ply) {
    if (q == me_) return MyTurn(rounds - 1, ply);
    std::vector<Chance> replies;
    ReplyChances(q, replies);
    if (replies.empty()) return Others(NextSeat(q, n_), rounds, ply);
    double total = 0;
    for (const Chance& r : replies) {
      const auto undo = b_.Play(r.cell, q);
      const double score =
          undo.five || undo.pair_win ? -kWin + ply : Others(NextSeat(q, n_), rounds, ply + 1);
      b_.Take(undo);
      total += r.weight * score;
    }
    return total;
  }

  // How player q replies: its win; else a block of the win of the first player after it
  // who has one (or one of its line moves); else one of its best line moves.
  void ReplyChances(int q, std::vector<Chance>& out) {
    out.clear();
    if (CanWinAtOnce(b_, q)) {
      threats_.WinningCells(b_, q, cells_);
      if (!cells_.empty()) {
        out.push_back({cells_.front(), 1.0});
        return;
      }
    }
    if (plain_) {
      out.push_back({PlainReply(q), 1.0});
      if (out.front().cell < 0) out.clear();
      return;
    }
    int block = -1;
    double block_chance = kBlockChance;
    for (int r = NextSeat(q, n_); r != q && block < 0; r = NextSeat(r, n_)) {
      if (!CanWinAtOnce(b_, r)) continue;
      threats_.WinningCells(b_, r, cells_);
      if (!cells_.empty()) block = cells_.front();
      if (cells_.size() >= 2) block_chance = kBlockOpenChance;
    }
    std::vector<Scored> lines;
    for (int cell = 0; cell < BoardModel::kCells; ++cell)
      if (b_.IsEmpty(cell) && b_.Neighbours(cell) > 0)
        lines.push_back({cell, b_.PlainMoveScore(cell, q)});
    Count(static_cast<int>(lines.size()));
    const size_t width = kReplyWidth[static_cast<size_t>(n_)];
    SortAndKeep(lines, width);
    double left = 1.0;
    if (block >= 0) {
      out.push_back({block, block_chance});
      left = 1.0 - block_chance;
    }
    // Each line move's rank by the pattern order and by the player's own view of the
    // position after it; its chance is a mix of the two ranks' chances.
    std::array<int, 3> view{};
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto undo = b_.Play(lines[i].cell, q);
      view[i] = undo.five || undo.pair_win ? 1 << 30 : ViewOf(q);
      b_.Take(undo);
    }
    double sum = 0;
    for (size_t i = 0; i < lines.size(); ++i) sum += kReplyChances[i];
    for (size_t i = 0; i < lines.size(); ++i) {
      size_t by_view = 0;
      for (size_t j = 0; j < lines.size(); ++j)
        if (view[j] > view[i] || (view[j] == view[i] && j < i)) ++by_view;
      const double w =
          left * (kPatternShare * kReplyChances[i] + (1 - kPatternShare) * kReplyChances[by_view]) /
          sum;
      const int c = lines[i].cell;
      auto same =
          std::find_if(out.begin(), out.end(), [c](const Chance& x) { return x.cell == c; });
      if (same != out.end())
        same->weight += w;
      else
        out.push_back({c, w});
    }
  }

  // The plain player's move: a block of the first player in seat order who can win at
  // once, else its best pattern move.
  int PlainReply(int q) {
    for (int r = 1; r <= n_; ++r) {
      if (r == q || !CanWinAtOnce(b_, r)) continue;
      threats_.WinningCells(b_, r, cells_);
      if (!cells_.empty()) return cells_.front();
    }
    int best = -1, best_score = 0, read = 0;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
      if (!b_.IsEmpty(cell) || b_.Neighbours(cell) == 0) continue;
      ++read;
      const int score = b_.PlainMoveScore(cell, q);
      if (best < 0 || score > best_score) {
        best = cell;
        best_score = score;
      }
    }
    Count(read);
    return best;
  }

  // Player q's own view just after its stone: its lines and pairs against the best
  // other's, and a loss when the next player can win at once.
  int ViewOf(int q) const {
    const int next = NextSeat(q, n_);
    if (CanWinAtOnce(b_, next)) return -(1 << 29);
    int best_other = -(1 << 29);
    for (int r = 1; r <= n_; ++r)
      if (r != q) best_other = std::max(best_other, PlainValue(r));
    return PlainValue(q) - best_other;
  }

  int PlainValue(int p) const {
    return b_.LineScore(p) + kPairOrder[static_cast<size_t>(std::clamp(b_.Pairs(p), 0, 5))] +
           kCaptureThreatValue * b_.CaptureThreats(p) -
           kStoneUnderThreatValue * b_.StonesUnderThreat(p);
  }

  // The winning points and the open-four points of every player.
  void ReadOutlook() {
    for (int p = 1; p <= n_; ++p) {
      wins_[static_cast<size_t>(p)] = 0;
      doubles_[static_cast<size_t>(p)] = 0;
      if (CanWinAtOnce(b_, p)) {
        threats_.WinningCells(b_, p, cells_);
        wins_[static_cast<size_t>(p)] = static_cast<int>(cells_.size());
      }
    }
    bool any_threes = false;
    for (int p = 1; p <= n_; ++p) any_threes = any_threes || b_.Threes(p) >= 2;
    if (!any_threes) return;
    ++stamp_;
    for (int s = 0; s < BoardModel::kCells; ++s) {
      const int p = b_.At(s);
      if (p <= 0 || b_.Threes(p) < 2) continue;
      for (const int step : BoardModel::kLineSteps)
        for (int k = 0; k < 5; ++k) ReadWindow(s, s - k * step, step, p);
    }
  }

  // A window of five from `start`, read once: from its first stone `s` of player p.
  void ReadWindow(int s, int start, int step, int p) {
    int count = 0, e1 = -1, e2 = -1;
    for (int i = 0; i < 5; ++i) {
      const int c = start + i * step;
      const int v = b_.At(c);
      if (v == 0) {
        if (e1 < 0)
          e1 = c;
        else
          e2 = c;
      } else if (v != p) {
        return;
      } else {
        if (count == 0 && c != s) return;
        ++count;
      }
    }
    if (count != 3) return;
    Note(p, e1, e2);
    Note(p, e2, e1);
  }

  // The player's stone on `cell` would make a four whose winning point is `partner`.
  void Note(int p, int cell, int partner) {
    auto& seen = seen_[static_cast<size_t>(p)][static_cast<size_t>(cell)];
    auto& first = partner_[static_cast<size_t>(p)][static_cast<size_t>(cell)];
    if (seen != stamp_) {
      seen = stamp_;
      first = partner;
      return;
    }
    if (first == partner || first < 0) return;
    first = -1;
    ++doubles_[static_cast<size_t>(p)];
  }

  int OwnValue() const {
    const int threats = b_.CaptureThreats(me_);
    const int pairs = std::clamp(b_.Pairs(me_), 0, 4);
    const int next_pair =
        kPairValue[static_cast<size_t>(pairs + 1)] - kPairValue[static_cast<size_t>(pairs)];
    return b_.LineScore(me_) + kPairValue[static_cast<size_t>(pairs)] +
           (threats > 0 ? next_pair * kOwnCapturePercent / 100 : 0) +
           kCaptureThreatValue * std::max(0, threats - 1) -
           kOwnStoneUnderThreatValue * b_.StonesUnderThreat(me_);
  }

  // Another player's lines and pairs: it moves before the mover, so a pair it can capture
  // counts as taken.
  int OtherValue(int q) const {
    const int threats = b_.CaptureThreats(q);
    const int pairs = std::clamp(b_.Pairs(q) + (threats > 0 ? 1 : 0), 0, 4);
    return b_.LineScore(q) + kPairValue[static_cast<size_t>(pairs)] +
           kCaptureThreatValue * std::max(0, threats - 1) -
           kStoneUnderThreatValue * b_.StonesUnderThreat(q);
  }

  // The mover's score just after its stone, the others to move.
  double Leaf() {
    Count();
    ReadOutlook();
    double score = OwnValue();
    int worst = -1 << 30;
    for (int q = 1; q <= n_; ++q)
      if (q != me_) worst = std::max(worst, OtherValue(q));
    score -= worst;
    int d = 1;
    for (int q = NextSeat(me_, n_); q != me_; q = NextSeat(q, n_), ++d) {
      const auto i = static_cast<size_t>(q);
      if (wins_[i] > 0) {
        score -= kWinAtOnceValue *
                 ChanceUnblocked(wins_[i], d - 1, wins_[i] >= 2 ? kBlockOpenChance : kBlocksFour);
      } else if (doubles_[i] > 0) {
        score -= kSureWinValue * ChanceUnblocked(1, d - 1, kBlocksThree) *
                 ChanceUnblocked(1, n_ - 2, kBlocksFour);
      }
    }
    const auto mine = static_cast<size_t>(me_);
    if (wins_[mine] > 0) {
      score += kSureWinValue * ChanceUnblocked(wins_[mine], n_ - 1, kMyBlocksFour);
    } else if (doubles_[mine] > 0) {
      score += kSureWinValue * ChanceUnblocked(1, n_ - 1, kMyBlocksThree) *
               ChanceUnblocked(2, n_ - 1, kMyBlocksFour);
    }
    return score;
  }

  BoardModel& b_;
  int me_;
  int n_;
  int node_budget_;
  const std::function<uint64_t()>& clock_ms_;
  uint64_t start_ms_;
  ThreatSearch threats_{0};
  std::vector<int> cells_;
  std::array<int, 9> wins_{};
  std::array<int, 9> doubles_{};
  uint32_t stamp_ = 0;
  std::array<std::array<uint32_t, BoardModel::kCells>, 9> seen_{};
  std::array<std::array<int, BoardModel::kCells>, 9> partner_{};
};

}  // namespace

int ChooseRoundMove(BoardModel& b, int player, const std::vector<int>& moves,
                    const std::function<int(int)>& random_below,
                    const std::function<uint64_t()>& clock_ms, RoundFigures* figures) {
  for (const int cell : moves)
    if (b.WinsAt(cell, player)) return cell;
  auto searcher = std::make_unique<RoundSearcher>(b, player, kNodeBudget, clock_ms);
  std::vector<Scored> ranked;
  searcher->MyMoves(kRootWidth, ranked);
  std::vector<Scored> tried;
  for (const Scored& m : ranked)
    if (std::find(moves.begin(), moves.end(), m.cell) != moves.end()) tried.push_back(m);
  if (tried.empty()) return moves.front();
  std::vector<double> scores;
  for (const Scored& m : tried) {
    const auto undo = b.Play(m.cell, player);
    // Moves not searched to the end when the budget ran out are passed over.
    double score = kWin;
    if (!undo.five && !undo.pair_win) {
      searcher->plain_ = false;
      score = (1 - kPlainShare) * searcher->AfterMyMove(1, 1);
      searcher->plain_ = true;
      score += kPlainShare * searcher->AfterMyMove(1, 1);
    }
    scores.push_back(searcher->aborted_ && scores.size() > 0 ? -2 * kWin : score);
    b.Take(undo);
  }
  if (figures) {
    figures->nodes += searcher->nodes_;
    figures->clock_cap_hit = figures->clock_cap_hit || searcher->clock_hit_;
  }
  double best = scores.front();
  for (const double s : scores) best = std::max(best, s);
  const double margin = b.StoneCount() < kVariedOpeningStones ? kNearBestMargin : 0;
  std::vector<int> near;
  for (size_t i = 0; i < tried.size(); ++i)
    if (scores[i] >= best - margin) near.push_back(tried[i].cell);
  // Later, equal scores keep the mover's own order.
  if (near.size() == 1 || margin == 0) return near.front();
  return near[static_cast<size_t>(random_below(static_cast<int>(near.size())))];
}

}  // namespace quill
