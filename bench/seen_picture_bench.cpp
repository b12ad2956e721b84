// What the window's own drawing costs a frame: the page scaled sharply into the window,
// a few cursor rows scaled again, and the seen layer drawn over it (the marks and the
// numbers of a board with 100 stones).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/picture_scaling.h"
#include "platform/seen_layer.h"

namespace quill {
namespace {

struct Window {
  PictureGeometry g;
  std::vector<uint32_t> page;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> planes = std::vector<uint8_t>(kPageBytes, 0);
  SeenLayer layer;

  explicit Window(benchmark::State& state)
      : g(FitPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     ScalingMode::kSharp)),
        page(static_cast<size_t>(kScreenWidth) * kScreenHeight),
        pixels(static_cast<size_t>(g.window_width) * g.window_height) {
    std::mt19937 random(3);
    for (uint32_t& p : page) p = 0xff000000u | (random() & 0xffffffu);
    // Every probe shows colour 0 on the blank planes: all 100 stones are on show.
    for (int i = 0; i < 100; ++i) {
      const int x = 181 + 16 * (i % 28), y = 8 + 8 * (i / 28);
      layer.stones.push_back(SeenStone{x, y, 15, 7, x + 7, y + 3, 0, i % 8 + 1,
                                       i < 8 ? StoneMark::kRecent : StoneMark::kNone});
    }
    layer.stones.back().mark = StoneMark::kLast;
    layer.turn_row = PageRect{8, 63, 99, 14};
  }
};

void BM_WholePicture(benchmark::State& state) {
  Window w(state);
  for (auto _ : state) {
    DrawPicture(w.page.data(), w.g, w.pixels.data(), w.g.window_width);
    DrawSeenLayer(w.layer, SeenOptions{true, true}, w.planes.data(), w.g, w.pixels.data(),
                  w.g.window_width);
    benchmark::DoNotOptimize(w.pixels.data());
  }
}
BENCHMARK(BM_WholePicture)->Args({1280, 960})->Args({1920, 1080})->Args({2560, 1440});

// The cursor's blink changes 7 page rows.
void BM_CursorRows(benchmark::State& state) {
  Window w(state);
  for (auto _ : state) {
    ScalePageInto(w.page.data(), w.g, 88, 94, w.pixels.data(), w.g.window_width);
    DrawSeenLayer(w.layer, SeenOptions{true, true}, w.planes.data(), w.g, w.pixels.data(),
                  w.g.window_width);
    benchmark::DoNotOptimize(w.pixels.data());
  }
}
BENCHMARK(BM_CursorRows)->Args({1280, 960})->Args({1920, 1080})->Args({2560, 1440});

}  // namespace
}  // namespace quill

BENCHMARK_MAIN();
