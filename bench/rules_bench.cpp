// What the rules cost on a busy board: CheckFiveInRow and CheckCaptures after a stone
// that makes no five and takes nothing (so there is no blinking and no pause), and the
// pixel read every rule is made of. Run from anywhere; the sprites come from the game
// directory.
#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "platform/scripted/scripted_host.h"
#include "rules/board.h"
#include "rules/captures.h"
#include "rules/five_in_row.h"
#include "rules/game.h"

namespace {

using namespace quill;

// Every point holds a stone of player (c + 2r) mod 8 + 1: no two neighbours along any
// line match and no stone three points away has the same colour, so no stone makes
// five or takes a pair, and every guarded direction is read in full.
void FillBoard(Game& g) {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const int player = (c + 2 * r) % 8 + 1;
      g.platform.DrawImage(ColumnX[c], RowY[r], g.images.StoneImages[player], PutCopy);
      AppendMove(g, ColumnX[c], RowY[r], player);
    }
  }
  g.FreeCount = 0;
}

// The stone just placed is each point of the board in turn, edges and corners included.
void BM_RulesOnAFullBoard(benchmark::State& state) {
  auto world = MakeBenchWorld(state);
  if (!world) return;
  Game& g = world->game;
  FillBoard(g);
  int index = 0;
  for (auto _ : state) {
    g.CursorX = ColumnX[index % kColumns + 1];
    g.CursorY = RowY[index / kColumns + 1];
    g.CurrentPlayer = (index % kColumns + 1 + 2 * (index / kColumns + 1)) % 8 + 1;
    CheckFiveInRow(g);
    if (g.FiveInRow == 0) CheckCaptures(g);
    benchmark::DoNotOptimize(g.Captures);
    index = (index + 1) % kPoints;
  }
  if (g.FiveInRow != 0 || g.CaptureThisMove != 0) state.SkipWithError("the board made a find");
}
BENCHMARK(BM_RulesOnAFullBoard);

// The longest walks without a five: four in a row through the stone in every direction,
// and in all eight capture directions two other stones with the third point not the
// mover's.
void BM_RulesWithFoursEveryWay(benchmark::State& state) {
  auto world = MakeBenchWorld(state);
  if (!world) return;
  Game& g = world->game;
  Platform& p = world->platform;
  const int kc = 14, kr = 11;
  auto put = [&](int c, int r, int player) {
    p.DrawImage(ColumnX[c], RowY[r], g.images.StoneImages[player], PutCopy);
  };
  for (int r = kr - 4; r <= kr + 4; ++r)
    for (int c = kc - 4; c <= kc + 4; ++c) put(c, r, 2 + (c + r) % 2);
  constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto& s : kSteps)
    for (int n = -3; n <= 0; ++n) put(kc + n * s[0], kr + n * s[1], 1);
  g.CursorX = ColumnX[kc];
  g.CursorY = RowY[kr];
  g.CurrentPlayer = 1;
  for (auto _ : state) {
    CheckFiveInRow(g);
    if (g.FiveInRow == 0) CheckCaptures(g);
    benchmark::DoNotOptimize(g.Captures);
  }
  if (g.FiveInRow != 0 || g.CaptureThisMove != 0) state.SkipWithError("the board made a find");
}
BENCHMARK(BM_RulesWithFoursEveryWay);

void BM_ReadPixel(benchmark::State& state) {
  auto world = MakeBenchWorld(state);
  if (!world) return;
  FillBoard(world->game);
  const Platform& p = world->platform;
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.ReadPixel(ColumnX[index % kColumns + 1] + kProbeDx,
                                         RowY[index / kColumns + 1] + kProbeDy));
    index = (index + 1) % kPoints;
  }
}
BENCHMARK(BM_ReadPixel);

}  // namespace

BENCHMARK_MAIN();
