#include "play/many_player_search.h"

#include <algorithm>
#include <array>

#include "play/threat_search.h"

namespace quill {

namespace {

constexpr int kWin = 1'000'000;
// A win that nobody stops, weighed by its chance.
constexpr double kSureWinValue = 300'000;
// Captured pairs are worth more the nearer a player is to the fifth.
constexpr std::array<int, 6> kPairValue = {0, 250, 600, 1300, 3200, kWin};
constexpr int kCaptureThreatValue = 40;
constexpr int kStoneUnderThreatValue = 35;
// The mover's own stones that another player can capture at once: that player moves
// before the mover can save them.
constexpr int kOwnStoneUnderThreatValue = 150;
// The chances that another player blocks a four, and a three, when it sees one.
// The mover's capture at its next turn, in percent of the pair.
constexpr int kOwnCapturePercent = 50;
// The others block each other's threats more often than the mover's: the mover's four or
// three is a threat to all of them at once.
constexpr double kBlocksFour = 0.8;
constexpr double kBlocksThree = 0.3;
constexpr double kMyBlocksFour = 0.7;
constexpr double kMyBlocksThree = 0.5;
// The chance that a player takes a capture that opens another's four.
constexpr double kCaptureChance = 0.5;
constexpr size_t kPatternWidth = 24;
// The best moves by that score are tried against a round of the others' plain replies, with
// the mover's best of its next moves then; the two scores are mixed by this weight.
constexpr size_t kRoundMoves = 8;
constexpr size_t kRoundWidth = 8;
constexpr double kRoundWeight = 0.25;
// In the opening, scores this near the best are all good moves.
constexpr int kNearBestMargin = 30;
constexpr int kVariedOpeningStones = 3;

int NextSeat(int player, int count) {
  return player % count + 1;
}

// Each player's wins at once (points where one stone makes five or the fifth pair) and
// open-four points (where one stone makes two such points).
struct Outlook {
  std::array<int, 9> wins{};
  std::array<int, 9> doubles{};
};

class OutlookReader {
 public:
  Outlook Read(const BoardModel& b) {
    Outlook o;
    ++stamp_;
    std::vector<int> cells;
    for (int p = 1; p <= b.PlayerCount(); ++p) {
      threats_.WinningCells(b, p, cells);
      o.wins[static_cast<size_t>(p)] = static_cast<int>(cells.size());
    }
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
      if (b.At(cell) == BoardModel::kOffBoard) continue;
      for (const int step : BoardModel::kLineSteps) {
        int owner = 0, count = 0, e1 = -1, e2 = -1;
        bool open = true;
        for (int i = 0; i < 5 && open; ++i) {
          const int v = b.At(cell + i * step);
          if (v == BoardModel::kOffBoard) {
            open = false;
          } else if (v == 0) {
            (e1 < 0 ? e1 : e2) = cell + i * step;
          } else if (owner == 0 || owner == v) {
            owner = v;
            ++count;
          } else {
            open = false;
          }
        }
        if (!open || count != 3) continue;
        Note(o, owner, e1, e2);
        Note(o, owner, e2, e1);
      }
    }
    return o;
  }

 private:
  // The player's stone on `cell` would make a four whose winning point is `partner`.
  void Note(Outlook& o, int player, int cell, int partner) {
    auto& seen = seen_[static_cast<size_t>(player)][static_cast<size_t>(cell)];
    auto& first = partner_[static_cast<size_t>(player)][static_cast<size_t>(cell)];
    if (seen != stamp_) {
      seen = stamp_;
      first = partner;
      return;
    }
    if (first == partner || first < 0) return;
    first = -1;  // counted once
    ++o.doubles[static_cast<size_t>(player)];
  }

  ThreatSearch threats_{0};
  uint32_t stamp_ = 0;
  std::array<std::array<uint32_t, BoardModel::kCells>, 9> seen_{};
  std::array<std::array<int, BoardModel::kCells>, 9> partner_{};
};

// A player's lines and pairs. The others move before the mover's next turn, so a pair
// another player can capture at once counts as captured; the mover's own such capture may
// still be spoiled, so it counts for a part of the pair.
int OtherValue(const BoardModel& b, int p) {
  const int threats = b.CaptureThreats(p);
  const int pairs = std::clamp(b.Pairs(p) + (threats > 0 ? 1 : 0), 0, 5);
  return b.LineScore(p) + kPairValue[static_cast<size_t>(pairs)] +
         kCaptureThreatValue * std::max(0, threats - 1) -
         kStoneUnderThreatValue * b.StonesUnderThreat(p);
}

int OwnValue(const BoardModel& b, int p) {
  const int threats = b.CaptureThreats(p);
  const int pairs = std::clamp(b.Pairs(p), 0, 4);
  const int next_pair =
      kPairValue[static_cast<size_t>(pairs + 1)] - kPairValue[static_cast<size_t>(pairs)];
  return b.LineScore(p) + kPairValue[static_cast<size_t>(pairs)] +
         (threats > 0 ? next_pair * kOwnCapturePercent / 100 : 0) +
         kCaptureThreatValue * std::max(0, threats - 1) -
         kOwnStoneUnderThreatValue * b.StonesUnderThreat(p);
}

double Power(double x, int k) {
  double r = 1;
  for (int i = 0; i < k; ++i) r *= x;
  return r;
}

// The chance that fewer than `points` of `blockers` players, each blocking with chance
// `p`, block: the points left make the attacker's win.
double ChanceUnblocked(int points, int blockers, double p) {
  // Binomial: the chance of exactly k blocks, summed for k < points.
  double total = 0, choose = 1;
  for (int k = 0; k < points && k <= blockers; ++k) {
    total += choose * Power(p, k) * Power(1 - p, blockers - k);
    choose = choose * (blockers - k) / (k + 1);
  }
  return total;
}

// The mover's view after its own stone: its lines and pairs against the others', with the
// wins each player is heading for, weighed by their chances before the mover's next turn.
double ScoreAfter(const BoardModel& b, int me, const Outlook& o) {
  const int n = b.PlayerCount();
  double score = OwnValue(b, me);
  int worst = -kWin;
  for (int q = 1; q <= n; ++q)
    if (q != me) worst = std::max(worst, OtherValue(b, q));
  score -= worst;
  int d = 1;
  for (int q = NextSeat(me, n); q != me; q = NextSeat(q, n), ++d) {
    const int wins = o.wins[static_cast<size_t>(q)];
    if (wins > 0) {
      score -= kSureWinValue * ChanceUnblocked(wins, d - 1, kBlocksFour);
    } else if (o.doubles[static_cast<size_t>(q)] > 0) {
      // Its open four meets the mover and the others but itself.
      score -= kSureWinValue * ChanceUnblocked(1, d - 1, kBlocksThree) *
               ChanceUnblocked(1, n - 2, kBlocksFour);
    }
  }
  const int wins = o.wins[static_cast<size_t>(me)];
  if (wins > 0) {
    score += kSureWinValue * ChanceUnblocked(wins, n - 1, kMyBlocksFour);
  } else if (o.doubles[static_cast<size_t>(me)] > 0) {
    score += kSureWinValue * ChanceUnblocked(1, n - 1, kMyBlocksThree) *
             ChanceUnblocked(2, n - 1, kMyBlocksFour);
  }
  return score;
}

// Captures the others can make before the mover's next turn that give a player moving
// after the capturer (and before the mover) a win at once: a capture that takes a blocking
// stone out of a four. Each capturer counts once, at its worst capture.
double CaptureDangers(BoardModel& b, int me) {
  const int n = b.PlayerCount();
  std::array<double, 9> worst{};
  for (int e = 0; e < BoardModel::kCells; ++e) {
    if (!b.IsEmpty(e) || b.Neighbours(e) == 0) continue;
    for (int q = 1; q <= n; ++q) {
      if (q == me || b.PairsCapturedAt(e, q) == 0) continue;
      const auto undo = b.Play(e, q);
      double danger = 0;
      if (!undo.five && !undo.pair_win) {
        int between = 0;
        for (int r = NextSeat(q, n); r != me; r = NextSeat(r, n), ++between) {
          // The points the capture emptied where the player makes five.
          int reopened = 0;
          for (int k = 0; k < undo.captured_count; ++k)
            if (b.MakesFive(undo.captured_cells[static_cast<size_t>(k)], r)) ++reopened;
          if (reopened > 0)
            danger = std::max(danger, ChanceUnblocked(reopened, between, kBlocksFour));
        }
      }
      b.Take(undo);
      worst[static_cast<size_t>(q)] = std::max(worst[static_cast<size_t>(q)], danger);
    }
  }
  double total = 0;
  for (const double w : worst) total += w;
  return total * kCaptureChance * kSureWinValue;
}

// The pattern worth of the player's stone on the empty cell: its lines, the others' lines
// it spoils, the pairs it captures.
int PatternScore(const BoardModel& b, int cell, int p) {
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

// The cells near stones, best pattern first, at most `width`.
std::vector<int> PatternMoves(const BoardModel& b, int p, size_t width) {
  std::vector<std::pair<int, int>> scored;
  for (int cell = 0; cell < BoardModel::kCells; ++cell)
    if (b.IsEmpty(cell) && b.Neighbours(cell) > 0)
      scored.push_back({-PatternScore(b, cell, p), cell});
  const size_t keep = std::min(width, scored.size());
  std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(keep),
                    scored.end());
  std::vector<int> out;
  for (size_t i = 0; i < keep; ++i) out.push_back(scored[i].second);
  return out;
}

// The move of a plain player: its win at once, else a block of another's win (in seat
// order), else its best pattern move.
int PlainReply(const BoardModel& b, int p, ThreatSearch& threats) {
  std::vector<int> cells;
  threats.WinningCells(b, p, cells);
  if (!cells.empty()) return cells.front();
  for (int q = 1; q <= b.PlayerCount(); ++q) {
    if (q == p) continue;
    threats.WinningCells(b, q, cells);
    if (!cells.empty()) return cells.front();
  }
  const auto best = PatternMoves(b, p, 1);
  return best.empty() ? -1 : best.front();
}

// The mover's score after its stone on `cell`, the others' plain replies in turn, and its
// best next move.
double ScoreByRound(BoardModel& b, int me, int cell, OutlookReader& reader, ThreatSearch& threats,
                    int& nodes) {
  std::array<BoardModel::Undo, 9> undos;
  size_t played = 0;
  undos[played++] = b.Play(cell, me);
  double result = 0;
  bool decided = false;
  for (int p = NextSeat(me, b.PlayerCount()); p != me; p = NextSeat(p, b.PlayerCount())) {
    const int reply = PlainReply(b, p, threats);
    if (reply < 0) break;
    undos[played] = b.Play(reply, p);
    if (undos[played++].five || undos[played - 1].pair_win) {
      result = -kSureWinValue;
      decided = true;
      break;
    }
  }
  if (!decided && CanWinAtOnce(b, me)) {
    result = kSureWinValue;
    decided = true;
  }
  if (!decided) {
    result = -kWin;
    for (const int next : PatternMoves(b, me, kRoundWidth)) {
      ++nodes;
      const auto undo = b.Play(next, me);
      result = std::max(result, ScoreAfter(b, me, reader.Read(b)) - CaptureDangers(b, me));
      b.Take(undo);
    }
  }
  while (played > 0) b.Take(undos[--played]);
  return result;
}

}  // namespace

int ChooseManyPlayerMove(BoardModel& b, int player, const std::vector<int>& moves,
                         const std::function<int(int)>& random_below,
                         const std::function<uint64_t()>& clock_ms, ManyPlayerFigures* figures) {
  (void)clock_ms;  // the scoring is bounded by the candidates, far below the clock's cap
  OutlookReader reader;
  // The pattern order's best, then the points of every player's threats.
  std::vector<int> tried(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(moves.size(), kPatternWidth)));
  ThreatSearch threats(0);
  std::vector<int> cells, more;
  for (int p = 1; p <= b.PlayerCount(); ++p) {
    threats.WinningCells(b, p, more);
    cells.insert(cells.end(), more.begin(), more.end());
    threats.FourMoves(b, p, more);
    cells.insert(cells.end(), more.begin(), more.end());
  }
  for (const int c : cells)
    if (std::find(tried.begin(), tried.end(), c) == tried.end() &&
        std::find(moves.begin(), moves.end(), c) != moves.end())
      tried.push_back(c);
  std::vector<double> scores;
  for (const int cell : tried) {
    const auto undo = b.Play(cell, player);
    scores.push_back(undo.five || undo.pair_win
                         ? kWin
                         : ScoreAfter(b, player, reader.Read(b)) - CaptureDangers(b, player));
    b.Take(undo);
  }
  int nodes = static_cast<int>(tried.size());
  std::vector<size_t> order(tried.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return scores[x] > scores[y]; });
  // The moves so tried rank above the rest.
  if (scores[order.front()] < kWin) {
    const double cut = order.size() > kRoundMoves ? scores[order[kRoundMoves]] : -kWin;
    for (size_t k = 0; k < order.size() && k < kRoundMoves; ++k)
      scores[order[k]] =
          (1 - kRoundWeight) * scores[order[k]] +
          kRoundWeight * ScoreByRound(b, player, tried[order[k]], reader, threats, nodes) +
          (kWin / 2.0 - cut);
  }
  if (figures) figures->nodes += nodes;
  double best = scores.front();
  for (const double s : scores) best = std::max(best, s);
  const double margin = b.StoneCount() < kVariedOpeningStones ? kNearBestMargin : 0;
  std::vector<int> near;
  for (size_t i = 0; i < tried.size(); ++i)
    if (scores[i] >= best - margin) near.push_back(tried[i]);
  if (near.size() == 1) return near.front();
  return near[static_cast<size_t>(random_below(static_cast<int>(near.size())))];
}

}  // namespace quill
