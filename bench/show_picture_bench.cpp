// The picture decoder on three 640 x 200 screens written with the PCX writer (busy
// text-like, flat, mixed), side by side with SDL_image's PCX reader on the same bytes and
// with a memcpy of the 128000-byte pair of pages; and the whole ShowPicture of each file
// from a warm page cache.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/show_picture.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/pictures/test_pictures.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

using quill::IndexedPicture;

using quill::Scramble;

// A help page: a heading bar, then lines of 8 x 8 letters in two colours on blue.
IndexedPicture TextScreen() {
  return quill::MakePicture([](int x, int y) -> uint8_t {
    // The heading bar is rows 0 to 11. Ink falls only on rows 3 to 9 and is drawn from x / 2, so
    // each mark is two pixels wide and seven rows tall.
    if (y < 12) return (y > 2 && y < 10 && (Scramble(static_cast<uint32_t>(x / 2)) & 1)) ? 15 : 4;
    // Lines are ten rows apart: eight of letter and two of gap. Pixel (20, 25) gives row 1, in_row
    // 3 and, below, cell 1 * 80 + 20 / 8 = 82.
    const int row = (y - 12) / 10;
    const int in_row = (y - 12) % 10;
    if (in_row >= 8 || x < 16 || x >= 624) return 1;
    // All 64 pixels of a cell share this value, and x / 8 stays under 80, so no two cells get the
    // same number.
    const uint32_t letter = Scramble(static_cast<uint32_t>(row * 80 + x / 8));
    if ((letter & 7) == 0) return 1;  // a space
    // in_row * 8 + x % 8 numbers the cell's pixels 0 to 63, so each is drawn separately and about
    // two in five are ink. The runs stay short, which is the hard case for run-length coding.
    const bool ink = (Scramble(letter + static_cast<uint32_t>(in_row * 8 + x % 8)) % 5) < 2;
    return ink ? ((row % 4 == 0) ? 14 : 15) : 1;
  });
}

IndexedPicture FlatScreen() {
  // One colour everywhere leaves nothing but long runs, the opposite extreme to the text screen.
  return quill::MakeFilledPicture(6);
}

// The game screen: a roster column, a tiled board with grid lines, some stones.
IndexedPicture MixedScreen() {
  return quill::MakePicture([](int x, int y) -> uint8_t {
    // Name bands of eight rows, one every 24. At y = 150 the band is 6 and 6 % 6 wraps the colour
    // back to 9.
    if (x < 170)
      return (y % 24 < 8 && x > 10 && x < 120) ? static_cast<uint8_t>(9 + y / 24 % 6) : 0;
    if (x >= 178 && x < 630 && y >= 4 && y < 190) {
      // Grid lines are tested before stones, so they cut through them and break the runs every 16
      // pixels. Left of 181 or above 8 the remainders are negative and match no line.
      if ((x - 181) % 16 == 7 || (y - 8) % 8 == 3) return 8;
      // There are at most 23 tile rows, under the factor 40, so each tile has its own number and
      // one colour throughout.
      const uint32_t point = Scramble(static_cast<uint32_t>(((x - 181) / 16) * 40 + (y - 8) / 8));
      return (point % 5 == 0) ? static_cast<uint8_t>(9 + point % 7) : 6;
    }
    return 7;
  });
}

// One test picture in both forms: encoded in memory and as a file on disk. The name is also the
// benchmark's label.
struct Screen {
  const char* name;
  std::vector<uint8_t> bytes;
  std::string path;
};

// Built on the first call and kept until the program ends, so references into it stay valid. The
// order of the pictures is the index that the benchmarks take as their argument.
std::vector<Screen>& Screens() {
  static std::vector<Screen> screens = [] {
    // The process id keeps two runs at once from writing or removing each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("quill_show_picture_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<Screen> made;
    const std::pair<const char*, IndexedPicture> pictures[] = {
        {"text", TextScreen()}, {"flat", FlatScreen()}, {"mixed", MixedScreen()}};
    for (const auto& [name, picture] : pictures) {
      Screen screen{name, quill::EncodePcx(picture), (dir / (std::string(name) + ".pcx")).string()};
      quill::WritePcxFile(screen.path, picture);
      made.push_back(std::move(screen));
    }
    return made;
  }();
  return screens;
}

// Removes the whole directory of this process. If no benchmark has used the screens, the call to
// Screens() makes them first.
void RemoveScreenFiles() {
  if (Screens().empty()) return;
  std::filesystem::remove_all(std::filesystem::path(Screens().front().path).parent_path());
}

// The order of the members matters: the platform is built on the host and the decoder on the
// platform.
struct DecoderWorld {
  quill::ScriptedHost host;
  quill::Platform platform{host};
  quill::PictureDecoder decoder{platform};
};

void BM_ShowPictureFromMemory(benchmark::State& state) {
  const Screen& screen = Screens()[state.range(0)];
  DecoderWorld world;
  for (auto _ : state) {
    world.decoder.ShowPictureFromMemory(screen.bytes.data(), screen.bytes.size());
    // Together with ClobberMemory this makes the compiler treat the page as read, so the decoder's
    // writes cannot be dropped.
    benchmark::DoNotOptimize(world.platform.Pages().page[0].bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(screen.name);
  // Counts encoded bytes, not the 128000 decoded ones, so the rate does not compare directly with
  // BM_MemcpyPages.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * screen.bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(screen.bytes.size());
}

// The game's own busiest pictures from the game directory: the game screen (.001, grid
// lines in every row), the title (.000) and the fullest help page (.015).
constexpr int kRealPictures[] = {1, 0, 15};
void BM_ShowRealPictureFromMemory(benchmark::State& state) {
  const int number = kRealPictures[state.range(0)];
  char name[64];
  std::snprintf(name, sizeof name, "%s/\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500.%03d",
                QUILL_GAME_DIR, number);
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) {
    state.SkipWithError("no pictures in the game directory");
    return;
  }
  std::vector<uint8_t> bytes;
  // c is an int so that a byte of 0xFF is not taken for EOF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
    bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  DecoderWorld world;
  for (auto _ : state) {
    world.decoder.ShowPictureFromMemory(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(world.platform.Pages().page[0].bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel("picture ." + std::to_string(number));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_ShowPictureFile(benchmark::State& state) {
  const Screen& screen = Screens()[state.range(0)];
  DecoderWorld world;
  world.decoder.ShowPicture(4, screen.path);  // the file in the page cache
  for (auto _ : state) {
    world.decoder.ShowPicture(4, screen.path);
    benchmark::DoNotOptimize(world.platform.Pages().page[0].bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(screen.name);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * screen.bytes.size()));
}

void BM_SdlImageLoadPcx(benchmark::State& state) {
  const Screen& screen = Screens()[state.range(0)];
  {
    // The stream only points at screen.bytes, and the loader does not close it, hence the
    // SDL_RWclose after each load.
    SDL_RWops* rw = SDL_RWFromConstMem(screen.bytes.data(), static_cast<int>(screen.bytes.size()));
    SDL_Surface* surface = IMG_LoadPCX_RW(rw);
    SDL_RWclose(rw);
    // Checked once before timing, so the loop can go without tests.
    if (surface == nullptr || surface->w != 640 || surface->h != 200) {
      state.SkipWithError("SDL_image could not read the picture");
      if (surface != nullptr) SDL_FreeSurface(surface);
      return;
    }
    SDL_FreeSurface(surface);
  }
  for (auto _ : state) {
    // Each pass also pays for making and freeing the stream and surface, while the decoder draws
    // into pages that already exist.
    SDL_RWops* rw = SDL_RWFromConstMem(screen.bytes.data(), static_cast<int>(screen.bytes.size()));
    SDL_Surface* surface = IMG_LoadPCX_RW(rw);
    SDL_RWclose(rw);
    benchmark::DoNotOptimize(surface);
    SDL_FreeSurface(surface);
  }
  state.SetLabel(screen.name);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * screen.bytes.size()));
}

void BM_MemcpyPages(benchmark::State& state) {
  // Filling both buffers here touches their memory before timing starts.
  std::vector<uint8_t> from(2 * quill::kPageBytes, 0x5A);
  std::vector<uint8_t> to(from.size(), 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}

// The decoder and the memcpy of the 128000 bytes taken in turns within one benchmark, so
// that the swings of a shared machine fall on both alike; times_memcpy is their ratio.
void BM_DecodeAgainstMemcpy(benchmark::State& state) {
  const Screen& screen = Screens()[state.range(0)];
  DecoderWorld world;
  std::vector<uint8_t> from(2 * quill::kPageBytes, 0x5A);
  std::vector<uint8_t> to(from.size(), 0);
  using Clock = std::chrono::steady_clock;
  Clock::duration decoding{};
  Clock::duration copying{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    world.decoder.ShowPictureFromMemory(screen.bytes.data(), screen.bytes.size());
    benchmark::DoNotOptimize(world.platform.Pages().page[0].bytes.data());
    benchmark::ClobberMemory();
    // This one reading ends the decoding span and starts the copying span. The barriers above it
    // keep the decoder's writes on its own side.
    const Clock::time_point decoded = Clock::now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const Clock::time_point copied = Clock::now();
    decoding += decoded - start;
    copying += copied - decoded;
  }
  const double runs = static_cast<double>(state.iterations());
  state.SetLabel(screen.name);
  // Averages by hand: 500 ms over 10000 iterations is 50 us. The benchmark's own time column
  // covers both halves.
  state.counters["decode_us"] = std::chrono::duration<double, std::micro>(decoding).count() / runs;
  state.counters["memcpy_us"] = std::chrono::duration<double, std::micro>(copying).count() / runs;
  // The iteration count cancels out: 50 us against 10 us gives 5.
  state.counters["times_memcpy"] =
      std::chrono::duration<double>(decoding) / std::chrono::duration<double>(copying);
}

// 0 text, 1 flat, 2 mixed
BENCHMARK(BM_ShowPictureFromMemory)->DenseRange(0, 2);
// Here the argument indexes kRealPictures, so 0 is picture .001 and not the text screen.
BENCHMARK(BM_ShowRealPictureFromMemory)->DenseRange(0, 2);
BENCHMARK(BM_SdlImageLoadPcx)->DenseRange(0, 2);
BENCHMARK(BM_MemcpyPages);
BENCHMARK(BM_DecodeAgainstMemcpy)->DenseRange(0, 2);
BENCHMARK(BM_ShowPictureFile)->DenseRange(0, 2);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the files can be removed after the last
// benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // No screen has been made yet, so this exit leaves no files behind.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemoveScreenFiles();
  return 0;
}
