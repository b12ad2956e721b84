// Time per move of the strong computer on crowded boards: stones placed at random (the
// players in turn, by the rules, never a finished game), for two and eight players and 50
// to 300 stones.
//   crowded [--positions N] [--seed S] [--times-to FILE] [--duel]
// --duel times play/duel_engine.h's search on the two-player boards.
// Prints the median, p99 and maximum time per move of each board size and over all, and
// how often the search's clock cap was reached. One core: run it alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "arena_common.h"
#include "play/board_model.h"
#include "play/computer_search.h"
#include "play/duel_engine.h"

namespace {

using quill::BoardModel;
using quill::arena::Quantile;

constexpr int kPlayerCounts[] = {2, 8};
constexpr int kStoneCounts[] = {50, 100, 150, 200, 250, 300};

}  // namespace

int main(int argc, char** argv) {
  int positions = 30;
  unsigned seed = 1;
  FILE* times_to = nullptr;
  bool duel = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--positions" && i + 1 < argc) {
      positions = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--duel") {
      duel = true;
    } else if (a == "--times-to" && i + 1 < argc) {
      times_to = std::fopen(argv[++i], "w");
    } else {
      std::fprintf(stderr,
                   "usage: crowded [--positions N] [--seed S] [--times-to FILE] [--duel]\n");
      return 2;
    }
  }
  std::mt19937 rng(seed);
  const quill::RandomBelowFn random_below = [&rng](int m) {
    return static_cast<int>(rng() % static_cast<unsigned>(m));
  };
  std::vector<double> all;
  int caps = 0;
  for (const int players : kPlayerCounts) {
    for (const int stones : kStoneCounts) {
      std::vector<double> ms;
      for (int n = 0; n < positions; ++n) {
        BoardModel b(players);
        int player = 1;
        while (b.StoneCount() < stones) {
          const int cell =
              BoardModel::CellOf(random_below(quill::kColumns), random_below(quill::kRows));
          if (!b.IsEmpty(cell)) continue;
          const auto undo = b.Play(cell, player);
          if (undo.five || undo.pair_win) {
            b.Take(undo);
            continue;
          }
          player = player % players + 1;
        }
        quill::SearchFigures figures;
        const auto t0 = std::chrono::steady_clock::now();
        quill::DuelFigures duel_figures;
        if (duel && players == 2)
          quill::ChooseDuelMove(b, player, quill::AllEmptyCells(b), random_below,
                                quill::SteadyClockMs, &duel_figures);
        else
          quill::ChooseComputerMove(b, player, quill::ComputerKind::kStrong,
                                    quill::AllEmptyCells(b), random_below, &figures);
        const double t =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        ms.push_back(t);
        all.push_back(t);
        if (figures.clock_cap_hit || duel_figures.clock_cap_hit) ++caps;
        if (times_to) std::fprintf(times_to, "crowded-%d-%d %.3f\n", players, stones, t);
      }
      std::printf("%d players, %3d stones: median %.2f ms p99 %.2f ms max %.2f ms\n", players,
                  stones, Quantile(ms, 0.5), Quantile(ms, 0.99), Quantile(ms, 1.0));
    }
  }
  std::printf(
      "all %zu positions: median %.2f ms p99 %.2f ms max %.2f ms; clock cap reached %d "
      "times\n",
      all.size(), Quantile(all, 0.5), Quantile(all, 0.99), Quantile(all, 1.0), caps);
  if (times_to) std::fclose(times_to);
  return 0;
}
