// Ending a game with 0, 10,000 and 100,000 games recorded already: the cost must not grow
// with the history (the record is appended; nothing of the files is read).
//   BM_EndAGame/N            the record of a finished game appended, in-process; the
//                            counter heap_peak_bytes is the most heap the append held.
//   BM_EndAGameInTheProgram/N  the program (build/replay --record ... --keep-record) playing
//                            a short won game to its end, start to exit; the counter
//                            peak_rss_kB is the program's peak resident memory and
//                            program_cpu_ms its user and system time (wait4). The wall
//                            times carry the disk's flush of the record (fsync).
// Run: build/bench/record_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "play/record_keeping.h"
#include "rules/point_names.h"
#include "savegame/game_log.h"
#include "savegame/world.h"

extern char** environ;

namespace {

// The heap in use and its peak, counted by the replaced global new and delete.
std::atomic<size_t> heap_in_use{0};
std::atomic<size_t> heap_peak{0};
constexpr size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* operator new(size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = size;
  const size_t now = heap_in_use += size;
  size_t peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block + kHeader;
}

// GCC takes the free of a block from this operator new for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* pointer) noexcept {
  if (!pointer) return;
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  heap_in_use -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept {
  operator delete(pointer);
}

namespace quill {
namespace {

namespace fs = std::filesystem;

// A game of two players won by five in a row after nine moves.
const char* const kWonGame =
    "[Game \"Quillenbrascott\"]\n[Date \"2027.01.04\"]\n[Time \"10:00:00\"]\n"
    "[Board \"28x22\"]\n[Players \"2\"]\n[Player 1 Name \"ANN\"]\n"
    "[Player 1 Type \"person\"]\n[Player 2 Name \"BO\"]\n[Player 2 Type \"person\"]\n"
    "[Result \"1 ANN wins by five in a row\"]\n\n"
    "1. 1:e5 2:e7\n2. 1:f5 2:f7\n3. 1:g5 2:g7\n4. 1:h5 2:h7\n5. 1:i5\n\n";

// A game directory of its own (links to the game's files) whose games.txt and games.sgf
// hold `games` records.
class RecordDirectory {
 public:
  explicit RecordDirectory(int games) {
    path_ = fs::temp_directory_path() /
            ("record_bench_" + std::to_string(::getpid()) + "_" + std::to_string(games));
    fs::create_directories(path_);
    for (const fs::directory_entry& entry : fs::directory_iterator(QUILL_GAME_DIR))
      fs::create_symlink(entry.path(), path_ / entry.path().filename());
    const GameLog log = ParseGameLogs(kWonGame).games.at(0);
    const std::string text = GameLogText(log);
    const std::string sgf = GameLogSgf(log);
    Fill("games.txt", text, games);
    Fill("games.sgf", sgf, games);
    std::FILE* file = std::fopen((path_ / "won.txt").c_str(), "wb");
    std::fputs(kWonGame, file);
    std::fclose(file);
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~RecordDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  RecordDirectory(const RecordDirectory&) = delete;
  RecordDirectory& operator=(const RecordDirectory&) = delete;

 private:
  void Fill(const char* name, const std::string& record, int games) {
    std::FILE* file = std::fopen((path_ / name).c_str(), "wb");
    for (int i = 0; i < games; ++i) std::fwrite(record.data(), 1, record.size(), file);
    // On the disk before the timing: the appends' flushes carry only their own records.
    std::fflush(file);
    ::fsync(::fileno(file));
    std::fclose(file);
  }

  fs::path path_;
  fs::path previous_;
};

void BM_EndAGame(benchmark::State& state) {
  const RecordDirectory directory(static_cast<int>(state.range(0)));
  ScriptedHost host;
  Platform platform(host);
  World world(platform);
  const GameLog won = ParseGameLogs(kWonGame).games.at(0);
  size_t most = 0;
  for (auto _ : state) {
    world.Log = won;
    world.Log.recording = true;
    world.CurrentPlayer = 1;
    const size_t before = heap_in_use.load();
    heap_peak = before;
    FinishGameLog(world, GameEnd::kFiveInRow);
    most = std::max(most, heap_peak.load() - before);
  }
  state.counters["heap_peak_bytes"] = static_cast<double>(most);
}
BENCHMARK(BM_EndAGame)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EndAGameInTheProgram(benchmark::State& state) {
  const RecordDirectory directory(static_cast<int>(state.range(0)));
  const std::string replay = QUILL_BUILD_DIR "/replay";
  char* const arguments[] = {const_cast<char*>(replay.c_str()),  const_cast<char*>("--record"),
                             const_cast<char*>("won.txt"),       const_cast<char*>("1"),
                             const_cast<char*>("--keep-record"), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  long peak_kb = 0;
  double cpu_ms = 0;
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, replay.c_str(), &quiet, nullptr, arguments, environ) != 0) {
      state.SkipWithError("cannot start build/replay");
      break;
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("build/replay did not end the game as recorded");
      break;
    }
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
    const long cpu_us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                        usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    cpu_ms += static_cast<double>(cpu_us) / 1e3;
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["peak_rss_kB"] = static_cast<double>(peak_kb);
  state.counters["program_cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndAGameInTheProgram)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quill

BENCHMARK_MAIN();
