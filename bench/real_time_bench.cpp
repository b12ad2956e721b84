// Whether the sdl host keeps time as the game counts it, measured in real time with the
// window open and an audio stream running: a thousand 1 ms pauses (a sweep's steps) take
// one second, and the victory siren (1400 steps of 1 ms with a tone each) 1400 ms; each
// within 1%. The time of one run is the figure (ms); error_percent is its distance from
// the target. Needs an X display; bench/real_machine_figures.sh runs it under Xvfb with
// SDL_AUDIODRIVER=dummy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "screens/sounds.h"

namespace {

// The current directory becomes one of its own holding the display's palette file.
bool EnterPaletteDirectory() {
  static std::string directory;
  if (directory.empty()) {
    char name[] = "/tmp/quill-real-time-XXXXXX";
    if (mkdtemp(name) == nullptr) return false;
    directory = name;
    std::FILE* file = std::fopen((directory + "/quillenbrascott.pal").c_str(), "w");
    if (file == nullptr) return false;
    for (int i = 0; i < 16; ++i) std::fprintf(file, "%d %d %d %d\n", i, i * 16, i * 16, i * 16);
    std::fclose(file);
  }
  return chdir(directory.c_str()) == 0;
}

template <typename Steps>
void TimeSteps(benchmark::State& state, double target_ms, Steps steps) {
  quill::SdlHost host;
  quill::Platform p(host);
  int driver = 0;
  int mode = 0;
  if (!EnterPaletteDirectory() || p.AttachDisplayDriver() < 0) {
    state.SkipWithError("cannot write the palette file");
    return;
  }
  p.OpenDisplay(driver, mode);
  if (p.DisplayResult() != 0) {
    state.SkipWithError(("no window: " + p.DisplayErrorText(p.DisplayResult())).c_str());
    return;
  }
  p.Pause(200);  // the window shown and settled
  double ms = 0;
  for (auto _ : state) {
    p.Pause(0);  // the deadlines start from now
    const auto start = std::chrono::steady_clock::now();
    steps(p);
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(ms / 1000);
  }
  state.counters["ms"] = ms;
  state.counters["error_percent"] = 100 * (ms - target_ms) / target_ms;
}

void BM_ThousandOneMsPauses(benchmark::State& state) {
  TimeSteps(state, 1000, [](quill::Platform& p) {
    for (int i = 0; i < 1000; ++i) p.Pause(1);
  });
}
BENCHMARK(BM_ThousandOneMsPauses)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_VictorySiren(benchmark::State& state) {
  TimeSteps(state, 1400, [](quill::Platform& p) { quill::VictorySiren(p); });
}
BENCHMARK(BM_VictorySiren)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
