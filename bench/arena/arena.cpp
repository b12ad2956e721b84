// Headless games between computer players on the board model with the game's rules:
//   arena [--games N] [--seed S] [--opening K] [--show-losses] [--games-to FILE]
//         [--times-to FILE] PLAYER PLAYER [PLAYER...]
// PLAYER is COMPUTER, ROUND (COMPUTER with play/round_search.h for three or more players),
// COMPUTER-1 (the computer before its threat search), DUEL (the two-player search of
// play/duel_engine.h; DUEL@N searches N nodes), threats (a small
// player that builds double threats), sparring (an independent threat-based searcher;
// sparring@Nms thinks about N ms a move, 8 by default; sparring@Nn searches N nodes), ROBOT, greedy
// or random. Seats rotate from game to game, so every player moves first in turn. --opening K
// starts each game from K random stones in the middle (of the players in turn), every opening
// played once from each seat rotation. --show-losses prints the moves of every game the first named
// player did not win, as a position string ("1:k11 2:l12 ..."); --games-to writes every game's
// moves, one line a game; --times-to writes every move's time ("NAME ms", one line a move). A game
// is drawn only when no free point is left. Ends with one line per kind of player: its wins with a
// 95% interval, and its time per move.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "arena_common.h"
#include "computer_one.h"
#include "play/board_model.h"
#include "play/computer_search.h"
#include "play/duel_engine.h"
#include "play/round_search.h"
#include "play/threat_search.h"
#include "sparring.h"

namespace {

using quill::BoardModel;
using quill::arena::CellName;
using quill::arena::OpeningCells;
using quill::arena::Quantile;

enum class Kind {
  kComputer,
  kRound,
  kComputerOne,
  kDuel,
  kThreats,
  kSparring,
  kRobot,
  kGreedy,
  kRandom
};

bool ParseKind(const std::string& s, Kind& kind, quill::sparring::Budget& budget) {
  budget = {};
  if (s == "sparring" || s.rfind("sparring@", 0) == 0) {
    kind = Kind::kSparring;
    if (s == "sparring") return true;
    char* end = nullptr;
    const long n = std::strtol(s.c_str() + 9, &end, 10);
    const std::string unit = end;
    if (n <= 0 || n > 10'000'000) return false;
    if (unit == "ms")
      budget.ms = static_cast<int>(n);
    else if (unit == "n")
      budget.nodes = static_cast<int>(n);
    else
      return false;
    return true;
  }
  if (s == "COMPUTER")
    kind = Kind::kComputer;
  else if (s == "ROUND")
    kind = Kind::kRound;
  else if (s == "COMPUTER-1")
    kind = Kind::kComputerOne;
  else if (s == "DUEL")
    kind = Kind::kDuel;
  else if (s.rfind("DUEL@", 0) == 0 && std::atoi(s.c_str() + 5) > 0) {
    kind = Kind::kDuel;
    budget.nodes = std::atoi(s.c_str() + 5);
  } else if (s == "threats")
    kind = Kind::kThreats;
  else if (s == "ROBOT")
    kind = Kind::kRobot;
  else if (s == "greedy")
    kind = Kind::kGreedy;
  else if (s == "random")
    kind = Kind::kRandom;
  else
    return false;
  return true;
}

struct Tally {
  int games = 0;
  int wins = 0;
  std::vector<double> move_ms;
  int clock_caps = 0;
  int threat_budget_spent = 0;
  int pair_wins = 0;
  long threat_nodes = 0;
  int most_threat_nodes = 0;
};

// Wilson score interval.
void Interval(int wins, int n, double& lo, double& hi) {
  if (n == 0) {
    lo = hi = 0;
    return;
  }
  // 1.96 is the normal quantile for 95%. With 0 wins of 10, centre and half both come to about
  // 0.139, giving 0 to 28%, where a plain normal interval would have no width.
  const double z = 1.96, p = static_cast<double>(wins) / n;
  const double denom = 1 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denom;
  lo = 100 * std::max(0.0, centre - half);
  hi = 100 * std::min(1.0, centre + half);
}

// The threats player: a win or a forced block at once, its own win by fours or threes,
// else the move that gives it the most points where a four can be made (two threats at
// once where it can), taking such points from the others.
int ChooseThreatsMove(const BoardModel& board, int player, const quill::CellSet& allowed,
                      const quill::RandomBelowFn& random_below) {
  BoardModel b = board;
  const int greedy = quill::ChooseGreedyMove(b, player, allowed, random_below);
  if (greedy < 0 || b.WinsAt(greedy, player)) return greedy;
  for (int p = 1; p <= b.PlayerCount(); ++p)
    if (p != player && quill::CanWinAtOnce(b, p)) return greedy;
  quill::ThreatSearch search(8000);
  int cell = search.FindFourWin(b, player, 10);
  if (cell < 0) cell = search.FindThreatWin(b, player, 3);
  if (cell >= 0 && allowed[static_cast<size_t>(cell)]) return cell;
  std::vector<int> fours;
  auto four_points = [&](int p) {
    search.FourMoves(b, p, fours);
    return static_cast<int>(fours.size());
  };
  std::vector<int> others_before(static_cast<size_t>(b.PlayerCount() + 1));
  for (int p = 1; p <= b.PlayerCount(); ++p)
    if (p != player) others_before[static_cast<size_t>(p)] = four_points(p);
  int best = -1, best_score = 0, ties = 0;
  for (int c = 0; c < BoardModel::kCells; ++c) {
    if (!allowed[static_cast<size_t>(c)] || b.Neighbours(c) == 0) continue;
    const auto change = b.LineChangeAt(c, player);
    const auto undo = b.Play(c, player);
    int score = 40 * four_points(player) + change.gain + change.spoil + 300 * undo.captured_count;
    for (int p = 1; p <= b.PlayerCount(); ++p)
      if (p != player) score += 30 * (others_before[static_cast<size_t>(p)] - four_points(p));
    b.Take(undo);
    if (best < 0 || score > best_score) {
      best = c;
      best_score = score;
      ties = 1;
    } else if (score == best_score && random_below(++ties) == 0) {
      best = c;
    }
  }
  return best >= 0 ? best : greedy;
}

// The strong computer with the round search for three or more players (the computer's
// choice with two, and for the first stone).
int ChooseRoundSearchMove(const BoardModel& board, int player, const quill::CellSet& allowed,
                          const quill::RandomBelowFn& random_below, quill::SearchFigures* figures) {
  std::vector<int> moves;
  for (int c = 0; c < BoardModel::kCells; ++c)
    if (allowed[static_cast<size_t>(c)] && board.IsEmpty(c) && board.Neighbours(c) > 0)
      moves.push_back(c);
  if (board.PlayerCount() < 3 || moves.empty())
    return quill::ChooseComputerMove(board, player, quill::ComputerKind::kStrong, allowed,
                                     random_below, figures);
  BoardModel b = board;
  quill::RoundFigures round;
  const int cell =
      quill::ChooseRoundMove(b, player, moves, random_below, quill::SteadyClockMs, &round);
  figures->clock_cap_hit = round.clock_cap_hit;
  return cell;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 100;
  unsigned seed = 1;
  int opening = 0;
  bool show_losses = false;
  FILE* games_to = nullptr;
  FILE* times_to = nullptr;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) {
      games = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--opening" && i + 1 < argc) {
      opening = std::atoi(argv[++i]);
    } else if (a == "--games-to" && i + 1 < argc) {
      games_to = std::fopen(argv[++i], "w");
    } else if (a == "--times-to" && i + 1 < argc) {
      times_to = std::fopen(argv[++i], "w");
    } else if (a == "--show-losses") {
      show_losses = true;
    } else {
      names.push_back(a);
    }
  }
  std::vector<Kind> kinds;
  std::vector<quill::sparring::Budget> budgets;
  for (const auto& n : names) {
    Kind k;
    quill::sparring::Budget budget;
    if (!ParseKind(n, k, budget)) {
      std::fprintf(stderr,
                   "arena: unknown player %s (COMPUTER, ROUND, COMPUTER-1, DUEL, threats, "
                   "sparring[@Nms|@Nn], ROBOT, "
                   "greedy, random)\n",
                   n.c_str());
      return 2;
    }
    kinds.push_back(k);
    budgets.push_back(budget);
  }
  const int n = static_cast<int>(kinds.size());
  if (n < 2 || n > 8 || games < 1 || opening < 0 || opening > 40) {
    std::fprintf(stderr,
                 "usage: arena [--games N] [--seed S] [--opening K] PLAYER PLAYER [PLAYER...] "
                 "(2 to 8)\n");
    return 2;
  }
  std::mt19937 rng(seed);
  const quill::RandomBelowFn random_below = [&rng](int m) {
    return static_cast<int>(rng() % static_cast<unsigned>(m));
  };
  std::map<std::string, Tally> tally;
  int draws = 0;
  std::vector<int> opening_cells;
  for (int game = 0; game < games; ++game) {
    // Seat s plays entrant (s - 1 + game) mod n: the first mover rotates.
    std::vector<int> entrant(static_cast<size_t>(n + 1));
    for (int s = 1; s <= n; ++s) entrant[s] = (s - 1 + game) % n;
    std::map<std::string, bool> in_game;
    for (int e = 0; e < n; ++e) in_game[names[e]] = true;
    for (const auto& [nm, _] : in_game) ++tally[nm].games;

    BoardModel board(n);
    int winner = 0;
    std::string moves;
    int player = 1;
    // A new opening every n games, so each is played from every seat rotation: K distinct
    // points of the middle 8 x 8, taken by the players in turn.
    if (opening > 0 && game % n == 0) {
      opening_cells = OpeningCells(opening, random_below);
    }
    for (const int cell : opening_cells) {
      moves += (moves.empty() ? "" : " ") + std::to_string(player) + ":" + CellName(cell);
      board.Play(cell, player);
      player = player % n + 1;
    }
    for (; winner == 0 && board.StoneCount() < quill::kPoints; player = player % n + 1) {
      const size_t e = static_cast<size_t>(entrant[player]);
      const auto allowed = quill::AllEmptyCells(board);
      const auto t0 = std::chrono::steady_clock::now();
      quill::SearchFigures figures;
      int cell = -1;
      switch (kinds[e]) {
        case Kind::kComputer:
          cell = quill::ChooseComputerMove(board, player, quill::ComputerKind::kStrong, allowed,
                                           random_below, &figures);
          break;
        case Kind::kRound:
          cell = ChooseRoundSearchMove(board, player, allowed, random_below, &figures);
          break;
        case Kind::kComputerOne:
          cell = quill::arena_one::ChooseComputerOneMove(board, player, allowed, random_below,
                                                         &figures);
          break;
        case Kind::kDuel: {
          quill::DuelFigures duel;
          cell = quill::ChooseDuelMove(
              board, player, allowed, random_below, quill::SteadyClockMs, &duel,
              budgets[e].nodes > 0 ? budgets[e].nodes : quill::kDuelNodeBudget);
          figures.nodes = duel.nodes;
          figures.threat_nodes = duel.threat_nodes;
          figures.threat_budget_spent = duel.threat_budget_spent;
          figures.depth = duel.depth;
          figures.clock_cap_hit = duel.clock_cap_hit;
          break;
        }
        case Kind::kThreats:
          cell = ChooseThreatsMove(board, player, allowed, random_below);
          break;
        case Kind::kSparring:
          cell =
              quill::sparring::ChooseSparringMove(board, player, allowed, random_below, budgets[e]);
          break;
        case Kind::kRobot:
          cell = quill::ChooseComputerMove(board, player, quill::ComputerKind::kEasy, allowed,
                                           random_below, &figures);
          break;
        case Kind::kGreedy:
          cell = quill::ChooseGreedyMove(board, player, allowed, random_below);
          break;
        case Kind::kRandom: {
          std::vector<int> free;
          for (int c = 0; c < BoardModel::kCells; ++c)
            if (allowed[c]) free.push_back(c);
          if (!free.empty()) cell = free[random_below(static_cast<int>(free.size()))];
          break;
        }
      }
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      Tally& t = tally[names[e]];
      t.move_ms.push_back(ms);
      if (times_to) std::fprintf(times_to, "%s %.3f\n", names[e].c_str(), ms);
      if (figures.clock_cap_hit) ++t.clock_caps;
      if (figures.threat_budget_spent) ++t.threat_budget_spent;
      t.threat_nodes += figures.threat_nodes;
      t.most_threat_nodes = std::max(t.most_threat_nodes, figures.threat_nodes);
      if (cell < 0) break;
      moves += (moves.empty() ? "" : " ") + std::to_string(player) + ":" + CellName(cell);
      const auto result = board.Play(cell, player);
      if (result.five || result.pair_win) winner = player;
      if (result.pair_win) ++tally[names[e]].pair_wins;
    }
    const size_t first_seat = static_cast<size_t>((n - game % n) % n + 1);
    if (show_losses && winner != static_cast<int>(first_seat))
      std::printf("game %d: %s (seat %zu) did not win, seat %d won: %s\n", game, names[0].c_str(),
                  first_seat, winner, moves.c_str());
    if (games_to) std::fprintf(games_to, "%s\n", moves.c_str());
    if (winner == 0) {
      ++draws;
    } else {
      ++tally[names[entrant[winner]]].wins;
    }
  }
  for (const auto& [name, t] : tally) {
    double lo, hi;
    Interval(t.wins, t.games, lo, hi);
    std::printf(
        "%s wins %d of %d games (%d by pairs), 95%% %.0f-%.0f%%, move median %.2f ms p99 %.2f ms "
        "max %.2f ms\n",
        name.c_str(), t.wins, t.games, t.pair_wins, lo, hi, Quantile(t.move_ms, 0.5),
        Quantile(t.move_ms, 0.99), Quantile(t.move_ms, 1.0));
    if (t.clock_caps > 0 || t.threat_nodes > 0)
      std::printf(
          "  %s: clock cap reached %d times; threat search %ld nodes, at most %d in a "
          "move, its budget spent %d times\n",
          name.c_str(), t.clock_caps, t.threat_nodes, t.most_threat_nodes, t.threat_budget_spent);
  }
  if (draws > 0) std::printf("draws %d\n", draws);
  if (games_to) std::fclose(games_to);
  if (times_to) std::fclose(times_to);
  return 0;
}
