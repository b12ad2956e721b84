// The game world a benchmark plays on: the tests' TestWorld, or the benchmark skipped.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "tests/support/rules/test_world.h"

namespace quill {

// The display open, the sprites cut, the game screen shown and a fresh game of eight
// players; nullptr (and the benchmark skipped) without the game directory.
template <class GameType = Game>
inline std::unique_ptr<TestWorldOf<GameType>> MakeBenchWorld(benchmark::State& state) {
  try {
    return std::make_unique<TestWorldOf<GameType>>("", 8);
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

}  // namespace quill
