// What one turn costs in real time on the scripted host: the roster-stone blink ended,
// the cursor walked over the board and the stone placed, every wait a virtual one. This
// is the rate at which whole-game tests and the random-play soak get through virtual
// time. Run from anywhere; the sprites come from the game directory.
#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "platform/scripted/scripted_host.h"
#include "play/turn.h"
#include "rules/board.h"
#include "rules/game.h"
#include "shell/main_menu.h"

namespace {

using namespace quill;

// One turn: Enter ends the blink, then `moves` cursor keys (Right, Down in turn), then
// Enter places. The board starts again when it is half full.
void BM_Turn(benchmark::State& state) {
  auto world = MakeBenchWorld<World>(state);
  if (!world) return;
  World& g = world->game;
  const int moves = static_cast<int>(state.range(0));
  bool right = true;
  bool after_game_keys_given = false;
  // A win waits for a key to close its panel and a function key to leave.
  world->host.SetKeySource([&](ScriptedHost& h) {
    if ((g.FiveInRow || g.CaptureWin) && !after_game_keys_given) {
      h.AddKey(KeyStroke{' ', 0}, 0);
      h.AddKey(KeyStroke{0, 65}, 0);
      after_game_keys_given = true;
    }
    return true;
  });
  uint64_t virtual_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (g.MoveCount > kPoints / 2 || g.FiveInRow || g.CaptureWin) {
      ResetGame(g);
      g.platform.DrawImage(179, 6, g.images.BoardImage, PutCopy);
      g.platform.DrawImage(108, 64, g.images.CaptureAreaImage, PutCopy);
      after_game_keys_given = false;
    }
    g.SoundOn = 0;
    g.CurrentPlayer = g.CurrentPlayer % g.PlayerCount + 1;
    const uint64_t start_ms = world->host.NowMs();
    world->host.AddKey(KeyStroke{13, 0}, 0);
    const KeyStroke move{0, right ? uint8_t{77} : uint8_t{80}};
    for (int m = 0; m < moves; ++m) world->host.AddKey(move, 0);
    right = !right;
    world->host.AddKey(KeyStroke{13, 0}, 0);
    state.ResumeTiming();
    if (IsWin(PlayTurn(g))) PlayEndOfGame(g);
    state.PauseTiming();
    virtual_ms += world->host.NowMs() - start_ms;
    state.ResumeTiming();
  }
  state.counters["virtual_ms_per_turn"] =
      benchmark::Counter(static_cast<double>(virtual_ms) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Turn)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
