// LoadSprites at start-up: four pictures decoded from the game directory and every image
// of the catalogue cut from them. The heap is released after each pass, as a fresh run
// would start with it empty.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "pictures/load_sprites.h"
#include "platform/scripted/scripted_host.h"
#include "rules/game.h"

namespace {

void BM_LoadSprites(benchmark::State& state) {
  std::filesystem::current_path(QUILL_GAME_DIR);
  quill::ScriptedHost host;
  quill::Platform platform(host);
  quill::Game game(platform);
  platform.AttachDisplayDriver();
  int driver = 4, mode = 0;
  platform.OpenDisplay(driver, mode);
  size_t bytes = 0;
  for (auto _ : state) {
    const quill::HeapMarker mark = platform.HeapMark();
    quill::LoadSprites(platform, game.decoder, game.images, driver);
    bytes = platform.HeapBytesInUse();
    platform.HeapRelease(mark);
  }
  state.counters["image_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
