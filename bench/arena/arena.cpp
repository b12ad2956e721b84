// Headless games between computer players on the board model with the game's rules:
//   arena [--games N] [--seed S] [--show-losses] PLAYER PLAYER [PLAYER...]
// PLAYER is COMPUTER, ROBOT, greedy or random. --show-losses prints the moves of every
// game the first named player did not win, as a position string ("1:k11 2:l12 ..."). Seats rotate
// from game to game, so every player moves first in turn. Ends with one line per kind of player:
// its wins with a 95% interval, and its time per move.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "play/board_model.h"
#include "play/computer_search.h"

namespace {

using quill::BoardModel;

enum class Kind { kComputer, kRobot, kGreedy, kRandom };

bool ParseKind(const std::string& s, Kind& kind) {
  if (s == "COMPUTER")
    kind = Kind::kComputer;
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
};

// Wilson score interval.
void Interval(int wins, int n, double& lo, double& hi) {
  if (n == 0) {
    lo = hi = 0;
    return;
  }
  const double z = 1.96, p = static_cast<double>(wins) / n;
  const double denom = 1 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denom;
  lo = 100 * std::max(0.0, centre - half);
  hi = 100 * std::min(1.0, centre + half);
}

// A point's name as the tests write it: column a..z, A, B and row 1..22.
std::string CellName(int cell) {
  const int column = BoardModel::ColumnOf(cell), row = BoardModel::RowOf(cell);
  const char letter =
      column < 26 ? static_cast<char>('a' + column) : static_cast<char>('A' + column - 26);
  return std::string(1, letter) + std::to_string(row + 1);
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  return v[i];
}

}  // namespace

int main(int argc, char** argv) {
  int games = 100;
  unsigned seed = 1;
  bool show_losses = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) {
      games = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--show-losses") {
      show_losses = true;
    } else {
      names.push_back(a);
    }
  }
  std::vector<Kind> kinds;
  for (const auto& n : names) {
    Kind k;
    if (!ParseKind(n, k)) {
      std::fprintf(stderr, "arena: unknown player %s (COMPUTER, ROBOT, greedy, random)\n",
                   n.c_str());
      return 2;
    }
    kinds.push_back(k);
  }
  const int n = static_cast<int>(kinds.size());
  if (n < 2 || n > 8 || games < 1) {
    std::fprintf(stderr,
                 "usage: arena [--games N] [--seed S] PLAYER PLAYER [PLAYER...] (2 to 8)\n");
    return 2;
  }
  std::mt19937 rng(seed);
  const quill::RandomBelowFn random_below = [&rng](int m) {
    return static_cast<int>(rng() % static_cast<unsigned>(m));
  };
  std::map<std::string, Tally> tally;
  int draws = 0;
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
    for (int move = 0, player = 1; move < quill::kPoints && winner == 0;
         ++move, player = player % n + 1) {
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
      if (figures.clock_cap_hit) ++t.clock_caps;
      if (cell < 0) break;
      moves += (moves.empty() ? "" : " ") + std::to_string(player) + ":" + CellName(cell);
      const auto result = board.Play(cell, player);
      if (result.five || result.pair_win) winner = player;
    }
    const size_t first_seat = static_cast<size_t>((n - game % n) % n + 1);
    if (show_losses && winner != static_cast<int>(first_seat))
      std::printf("game %d: %s (seat %zu) did not win, seat %d won: %s\n", game, names[0].c_str(),
                  first_seat, winner, moves.c_str());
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
        "%s wins %d of %d games, 95%% %.0f-%.0f%%, move median %.2f ms p99 %.2f ms max %.2f ms\n",
        name.c_str(), t.wins, t.games, lo, hi, Quantile(t.move_ms, 0.5), Quantile(t.move_ms, 0.99),
        Quantile(t.move_ms, 1.0));
  }
  if (draws > 0) std::printf("draws %d\n", draws);
  return 0;
}
