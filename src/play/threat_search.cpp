/*
 * Looks for a forced win of one player by trying its threats and every listed answer to them.
 * FourWin uses only moves that threaten to win at once; ThreatWin falls back on quieter moves that
 * prepare such fours, and RepliesLose checks the answers to those. The attacker is taken to move
 * again after a single reply, not after a full round. Trial stones go on the caller's board and
 * come off in reverse order before each return. A search that runs out of budget reports no win.
 */
#include "play/threat_search.h"

#include <algorithm>

namespace quill {

namespace {

constexpr std::array<int, 8> kAllSteps = {
    -1, -1 - BoardModel::kWidth, -BoardModel::kWidth, 1 - BoardModel::kWidth,
    1,  1 + BoardModel::kWidth,  BoardModel::kWidth,  -1 + BoardModel::kWidth};

int NextSeat(int player, int count) {
  return player % count + 1;
}

bool IsOtherStone(int v, int player) {
  return v > 0 && v != player;
}

// Cells where the player's stone would capture at least one pair.
template <typename Fn>
void ForEachCapture(const BoardModel& b, int player, Fn&& fn) {
  // Matches own stone, two stones of others, empty cell, in eight directions; the two need not
  // share an owner. A cell that captures several pairs is passed once per pair, so callers must
  // expect repeats.
  for (int s = 0; s < BoardModel::kCells; ++s) {
    if (b.At(s) != player) continue;
    for (const int d : kAllSteps)
      if (IsOtherStone(b.At(s + d), player) && IsOtherStone(b.At(s + 2 * d), player) &&
          b.At(s + 3 * d) == 0)
        fn(s + 3 * d, s + d, s + 2 * d);
  }
}

}  // namespace

bool CanWinAtOnce(const BoardModel& b, int player) {
  if (b.Fours(player) > 0) return true;
  if (b.Pairs(player) == BoardModel::kPairsToWin - 1 && b.CaptureThreats(player) > 0) return true;
  // The scan starts at two pairs short because one stone can capture in several directions: with
  // three pairs of five, a cell that takes two wins.
  if (b.Pairs(player) + 2 < BoardModel::kPairsToWin) return false;
  bool wins = false;
  ForEachCapture(b, player, [&](int cell, int, int) {
    if (!wins && b.Pairs(player) + b.PairsCapturedAt(cell, player) >= BoardModel::kPairsToWin)
      wins = true;
  });
  return wins;
}

bool OtherCanWinAtOnce(const BoardModel& b, int player) {
  for (int p = 1; p <= b.PlayerCount(); ++p)
    if (p != player && CanWinAtOnce(b, p)) return true;
  return false;
}

// A fresh number makes the marks of earlier scans stale without clearing the arrays. When the
// counter wraps to 0 the arrays are cleared and counting restarts at 1, so 0 stays free to mean
// unmarked.
uint32_t ThreatSearch::NextStamp() {
  if (++stamp_ == 0) {
    window_seen_.fill(0);
    cell_seen_.fill(0);
    stamp_ = 1;
  }
  return stamp_;
}

// Collects, once each, the empty cells of the five-cell windows that hold exactly this many of the
// player's stones and otherwise only empty cells. With 4 these cells complete a five; with 3 they
// make a four. Windows are found from the player's own stones, so the count must be at least 1.
void ThreatSearch::WindowCells(const BoardModel& b, int player, int stones, std::vector<int>& out) {
  out.clear();
  const uint32_t stamp = NextStamp();
  for (int s = 0; s < BoardModel::kCells; ++s) {
    if (b.At(s) != player) continue;
    for (int dir = 0; dir < 4; ++dir) {
      const int step = BoardModel::kLineSteps[static_cast<size_t>(dir)];
      for (int k = 0; k < 5; ++k) {
        const int start = s - k * step;
        // A window is reached from each own stone in it, but is judged only once per direction.
        auto& seen = window_seen_[static_cast<size_t>(start * 4 + dir)];
        if (seen == stamp) continue;
        seen = stamp;
        int own = 0;
        bool open = true;
        for (int i = 0; i < 5 && open; ++i) {
          const int v = b.At(start + i * step);
          if (v == player)
            ++own;
          else if (v != 0)
            open = false;
        }
        if (!open || own != stones) continue;
        for (int i = 0; i < 5; ++i) {
          const int c = start + i * step;
          if (b.At(c) != 0) continue;
          auto& cell_seen = cell_seen_[static_cast<size_t>(c)];
          if (cell_seen == stamp) continue;
          cell_seen = stamp;
          out.push_back(c);
        }
      }
    }
  }
}

// Uses the same pair threshold as CanWinAtOnce, so captures are listed only from two pairs short.
void ThreatSearch::WinningCells(const BoardModel& b, int player, std::vector<int>& out) {
  WindowCells(b, player, 4, out);
  if (b.Pairs(player) + 2 < BoardModel::kPairsToWin) return;
  ForEachCapture(b, player, [&](int cell, int, int) {
    if (b.Pairs(player) + b.PairsCapturedAt(cell, player) >= BoardModel::kPairsToWin &&
        std::find(out.begin(), out.end(), cell) == out.end())
      out.push_back(cell);
  });
}

void ThreatSearch::FourMoves(const BoardModel& b, int player, std::vector<int>& out) {
  WindowCells(b, player, 3, out);
  if (b.Pairs(player) < BoardModel::kPairsToWin - 1) return;
  // One pair short of winning: a stone that threatens a capture is a four too.
  for (int s = 0; s < BoardModel::kCells; ++s) {
    if (!IsOtherStone(b.At(s), player)) continue;
    // Four directions are enough, as the opposite four would find the same pair from its other
    // stone. Both ends must be empty: a stone on one leaves the other free for the capture.
    for (int dir = 0; dir < 4; ++dir) {
      const int d = BoardModel::kLineSteps[static_cast<size_t>(dir)];
      if (!IsOtherStone(b.At(s + d), player)) continue;
      if (b.At(s - d) == 0 && b.At(s + 2 * d) == 0) {
        for (const int c : {s - d, s + 2 * d})
          if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
      }
    }
  }
}

// These are only candidates; ThreatWin plays each one and keeps it only if a win by fours would
// follow.
void ThreatSearch::ThreeMoves(const BoardModel& b, int player, std::vector<int>& out) {
  WindowCells(b, player, 2, out);
}

// Blocks are given to the player right after the attacker, captures to whoever can make them.
// Against a three, the list also takes in the cells where the attacker would make a four and the
// next player's own fours, which can gain time.
void ThreatSearch::Defences(const BoardModel& b, int attacker, bool against_three,
                            std::vector<Reply>& out) {
  out.clear();
  const int next = NextSeat(attacker, b.PlayerCount());
  std::vector<int> cells;
  WinningCells(b, attacker, cells);
  for (const int c : cells) out.push_back({c, next});
  if (against_three) {
    WindowCells(b, attacker, 3, cells);
    for (const int c : cells)
      if (std::none_of(out.begin(), out.end(), [c](const Reply& r) { return r.cell == c; }))
        out.push_back({c, next});
    FourMoves(b, next, cells);
    for (const int c : cells)
      if (std::none_of(out.begin(), out.end(), [c](const Reply& r) { return r.cell == c; }))
        out.push_back({c, next});
  }
  for (int q = 1; q <= b.PlayerCount(); ++q) {
    if (q == attacker) continue;
    ForEachCapture(b, q, [&](int cell, int first, int second) {
      // Only a capture that removes an attacker's stone counts as a defence here.
      if (b.At(first) != attacker && b.At(second) != attacker) return;
      if (std::none_of(out.begin(), out.end(), [cell](const Reply& r) { return r.cell == cell; }))
        out.push_back({cell, q});
    });
  }
}

// A move wins if it ends the game, or if it threatens to, no other player can win first, and each
// defence leaves a win at once or another win by fours. A four with two winning cells survives a
// block on one; a four with a single cell needs a further four, with fours_left one lower.
bool ThreatSearch::FourWin(BoardModel& b, int attacker, int fours_left, int* first) {
  if (fours_left <= 0 || OutOfBudget()) return false;
  std::vector<int> moves;
  FourMoves(b, attacker, moves);
  std::vector<Reply> replies;
  for (const int m : moves) {
    ++nodes_;
    const auto undo = b.Play(m, attacker);
    bool wins = undo.five || undo.pair_win;
    if (!wins && CanWinAtOnce(b, attacker) && !OtherCanWinAtOnce(b, attacker)) {
      Defences(b, attacker, false, replies);
      wins = true;
      for (const Reply& r : replies) {
        ++nodes_;
        const auto reply = b.Play(r.cell, r.player);
        const bool still =
            !reply.five && !reply.pair_win &&
            (CanWinAtOnce(b, attacker) || FourWin(b, attacker, fours_left - 1, nullptr));
        b.Take(reply);
        if (!still) {
          wins = false;
          break;
        }
      }
    }
    // The stone comes off before any return, so the board is unchanged whether or not a win was
    // found.
    b.Take(undo);
    if (wins) {
      if (first) *first = m;
      return true;
    }
    if (OutOfBudget()) return false;
  }
  return false;
}

bool ThreatSearch::ThreatWin(BoardModel& b, int attacker, int moves_left, int* first) {
  constexpr int kFoursPerThreat = 8;
  if (FourWin(b, attacker, std::min(moves_left, kFoursPerThreat), first)) return true;
  if (moves_left <= 1 || OutOfBudget()) return false;
  std::vector<int> moves;
  ThreeMoves(b, attacker, moves);
  for (const int m : moves) {
    ++nodes_;
    const auto undo = b.Play(m, attacker);
    bool wins = undo.five || undo.pair_win;
    // Moves that already threaten to win at once were tried by FourWin above. The others count as
    // a threat only if the attacker, left alone, would win within two fours.
    if (!wins && !OtherCanWinAtOnce(b, attacker) && !CanWinAtOnce(b, attacker) &&
        FourWin(b, attacker, 2, nullptr))
      wins = RepliesLose(b, attacker, moves_left, kCounterFours);
    b.Take(undo);
    if (wins) {
      if (first) *first = m;
      return true;
    }
    if (OutOfBudget()) return false;
  }
  return false;
}

// True only if every listed reply fails; one that holds settles it. After a quiet reply the search
// goes on with one move fewer.
bool ThreatSearch::RepliesLose(BoardModel& b, int attacker, int moves_left, int counters_left) {
  std::vector<Reply> replies;
  Defences(b, attacker, true, replies);
  std::vector<int> cells;
  for (const Reply& r : replies) {
    ++nodes_;
    const auto reply = b.Play(r.cell, r.player);
    bool loses = false;
    if (reply.five || reply.pair_win) {
      loses = false;
    } else if (CanWinAtOnce(b, attacker)) {
      loses = true;
    } else if (OtherCanWinAtOnce(b, attacker)) {
      // A four in reply: the attacker blocks it, and its threat must still stand.
      WinningCells(b, r.player, cells);
      // Two winning cells cannot both be blocked, so only a single one is answered. The recursion
      // keeps moves_left and lowers counters_left, which is what bounds a chain of counter-fours.
      if (counters_left > 0 && cells.size() == 1) {
        const auto block = b.Play(cells.front(), attacker);
        loses = !OtherCanWinAtOnce(b, attacker) &&
                (CanWinAtOnce(b, attacker) || FourWin(b, attacker, 2, nullptr)) &&
                RepliesLose(b, attacker, moves_left, counters_left - 1);
        b.Take(block);
      }
    } else {
      loses = ThreatWin(b, attacker, moves_left - 1, nullptr);
    }
    b.Take(reply);
    if (!loses) return false;
    if (OutOfBudget()) return false;
  }
  return true;
}

// Gives the first move of the win, or -1 when none was found or the budget ran out. The node count
// is not reset here, so successive calls add to it.
int ThreatSearch::FindFourWin(BoardModel& b, int attacker, int max_fours) {
  int first = -1;
  return FourWin(b, attacker, max_fours, &first) ? first : -1;
}

int ThreatSearch::FindThreatWin(BoardModel& b, int attacker, int max_moves) {
  int first = -1;
  return ThreatWin(b, attacker, max_moves, &first) ? first : -1;
}

}  // namespace quill
