// Turning a page into window pixels, beside a plain copy of the same 512000-byte frame.
// The conversion should cost no more than two such copies.
//   build/bench/present_bench
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/page_memory.h"
#include "platform/page_pixels.h"

namespace {

constexpr size_t kFrameBytes = static_cast<size_t>(quill::kScreenWidth) * quill::kScreenHeight * 4;

constexpr std::array<uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

quill::DisplayPage RandomPage() {
  quill::DisplayPage page;
  std::mt19937 random(7);
  for (uint8_t& b : page.bytes) b = static_cast<uint8_t>(random());
  return page;
}

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(kFrameBytes / 4, 0x12345678);
  std::vector<uint32_t> to(kFrameBytes / 4, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame);

// A plain copy loop of the same frame: some machines' memcpy takes a slow path for a
// block this size (seen: 190 us against 16 us), and this keeps the comparison honest.
void BM_CopyLoopFrame(benchmark::State& state) {
  std::vector<uint64_t> from(kFrameBytes / 8, 0x1234567812345678ULL);
  std::vector<uint64_t> to(kFrameBytes / 8, 0);
  for (auto _ : state) {
    for (size_t i = 0; i < from.size(); ++i) to[i] = from[i];
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_CopyLoopFrame);

template <void (*Convert)(const uint8_t*, const std::array<uint32_t, 16>&, uint32_t*)>
void BM_Convert(benchmark::State& state) {
  const quill::DisplayPage page = RandomPage();
  std::vector<uint32_t> pixels(kFrameBytes / 4, 0);
  for (auto _ : state) {
    Convert(page.bytes.data(), kEgaPalette, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_Convert<quill::ConvertPageToPixels>)->Name("BM_ConvertPageToPixels");
BENCHMARK(BM_Convert<quill::ConvertPageToPixelsPortable>)->Name("BM_ConvertPortable");

}  // namespace

BENCHMARK_MAIN();
