// What the SDL host costs while the game waits: the share of one core used (user and
// system time over wall time, from getrusage) while a still page is shown for 10 s, and
// while a small sprite is redrawn every 75 ms as the menu's pointer is. The page is shown
// at the default window size. Needs an X display; run it under Xvfb:
//   xvfb-run -a -s '-noreset -screen 0 1280x1024x24' build/bench/idle_bench
// SDL_RENDER_DRIVER=software|opengl picks the renderer; SDL_AUDIODRIVER=dummy adds a
// running audio stream (without a sound card there is none).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr uint32_t kEgaPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A directory of its own holding just the display's palette file, as the current one.
bool EnterPaletteDirectory() {
  static std::string directory;
  if (directory.empty()) {
    char name[] = "/tmp/quill-idle-XXXXXX";
    if (mkdtemp(name) == nullptr) return false;
    directory = name;
    std::FILE* file = std::fopen((directory + "/quillenbrascott.pal").c_str(), "w");
    if (file == nullptr) return false;
    for (int i = 0; i < 16; ++i)
      std::fprintf(file, "%d %u %u %u\n", i, kEgaPalette[i] >> 16, (kEgaPalette[i] >> 8) & 0xFF,
                   kEgaPalette[i] & 0xFF);
    std::fclose(file);
  }
  return chdir(directory.c_str()) == 0;
}

// A window showing a busy still page, as the title picture is.
bool OpenTitle(quill::Platform& p, benchmark::State& state) {
  if (!EnterPaletteDirectory() || p.AttachDisplayDriver() < 0) {
    state.SkipWithError("cannot write the palette file");
    return false;
  }
  int driver = 0;
  int mode = 0;
  p.OpenDisplay(driver, mode);
  if (p.DisplayResult() != 0) {
    state.SkipWithError(("no window: " + p.DisplayErrorText(p.DisplayResult())).c_str());
    return false;
  }
  std::mt19937 random(1);
  for (int plane = 0; plane < quill::kPlanes; ++plane) {
    uint8_t* bytes = p.PlaneMemory().Plane(plane);
    for (int i = 0; i < quill::kPlaneBytes; ++i) bytes[i] = static_cast<uint8_t>(random());
  }
  p.Pause(200);  // shown, and the window settled
  return true;
}

void Report(benchmark::State& state, double cpu0, double wall0, quill::SdlHost& host) {
  const double cpu = CpuSeconds() - cpu0;
  const double wall = WallSeconds() - wall0;
  state.counters["cpu_percent"] = 100.0 * cpu / wall;
  state.counters["redraws"] = static_cast<double>(host.Redraws());
  state.SetLabel(host.RendererName());
}

// The title: the program waits for a key and nothing changes.
void BM_TitleWaitingForAKey(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    quill::SdlHost host;
    quill::Platform p(host);
    if (!OpenTitle(p, state)) return;
    const double cpu0 = CpuSeconds();
    const double wall0 = WallSeconds();
    std::thread typist([seconds] {
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&event);
    });
    benchmark::DoNotOptimize(p.NextKey());
    typist.join();
    Report(state, cpu0, wall0, host);
  }
}
BENCHMARK(BM_TitleWaitingForAKey)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A screen that looks for a key between short pauses, still showing the same page.
void BM_TitlePollingBetweenPauses(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    quill::SdlHost host;
    quill::Platform p(host);
    if (!OpenTitle(p, state)) return;
    const double cpu0 = CpuSeconds();
    const double wall0 = WallSeconds();
    for (int i = 0; i < seconds * 20 && !p.KeyWaiting(); ++i) p.Pause(50);
    Report(state, cpu0, wall0, host);
  }
}
BENCHMARK(BM_TitlePollingBetweenPauses)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The menu: a 16 x 8 sprite XORed on and off every 75 ms, so every pause shows a new page.
void BM_MenuSpriteEvery75ms(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    quill::SdlHost host;
    quill::Platform p(host);
    if (!OpenTitle(p, state)) return;
    quill::Image sprite = p.Allocate(p.ImageBytes(0, 0, 15, 7));
    p.CaptureImage(0, 0, 15, 7, sprite);
    const double cpu0 = CpuSeconds();
    const double wall0 = WallSeconds();
    for (int i = 0; i < seconds * 1000 / 75 && !p.KeyWaiting(); ++i) {
      p.DrawImage(100, 96, sprite, quill::PutXor);
      p.Pause(75);
    }
    Report(state, cpu0, wall0, host);
  }
}
BENCHMARK(BM_MenuSpriteEvery75ms)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
