// A world for the keys a turn serves: a watching host in a temporary game directory, the
// turns played as the game loop plays them, and copies of the drawing page to compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "play/turn.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/platform/image_pixels.h"
#include "tests/support/play/key_driver.h"
#include "tests/support/play/loop_turn.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/rules/test_world.h"

namespace quill::test {

struct KeyWorld {
  explicit KeyWorld(int players = 2, std::string_view script = "")
      : host(script), platform(host), game(platform) {
    SetUpTestGame(platform, game, players);
    game.CurrentPlayer = 1;
    game.NothingToSave = 1;
    driver.Attach(host);
    CheckInvariantsAfterEveryPlacement(game);
  }
  // One turn of CurrentPlayer.
  void Play() {
    try {
      PlayTurnAsTheLoopDoes(game);
    } catch (const ProgramExit& exit) {
      FAIL() << "the turn wanted more keys (exit " << exit.code << ")";
    }
  }
  // Turns as the game loop plays them: the player advances before each.
  void PlayTurns(int turns) {
    for (int t = 0; t < turns && !::testing::Test::HasFatalFailure(); ++t) {
      if (++game.CurrentPlayer > game.PlayerCount) game.CurrentPlayer = 1;
      Play();
    }
  }
  GameDirectory directory;
  WatchingHost host;
  Platform platform;
  World game;
  KeyDriver driver{game};
};

// Every pixel of the drawing page, or of the page last shown, row by row.
template <class Pixels>
std::vector<uint8_t> PixelsOf(const Pixels& pixel_at) {
  std::vector<uint8_t> pixels;
  pixels.reserve(640 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(static_cast<uint8_t>(pixel_at(x, y)));
  return pixels;
}
inline std::vector<uint8_t> PageCopy(const Platform& p) {
  return PixelsOf([&p](int x, int y) { return p.ReadPixel(x, y); });
}
inline std::vector<uint8_t> ShownCopy(const ScriptedHost& h) {
  return PixelsOf([&h](int x, int y) { return h.ShownPixel(x, y); });
}
// The copy with the image put at (x, y).
inline std::vector<uint8_t> WithImage(std::vector<uint8_t> pixels, int x, int y,
                                      const uint8_t* image) {
  for (int iy = 0; iy < ImageHeight(image); ++iy)
    for (int ix = 0; ix < ImageWidth(image); ++ix)
      pixels[(y + iy) * 640 + x + ix] = static_cast<uint8_t>(ImagePixel(image, ix, iy));
  return pixels;
}

// How many pixels differ, and the first that does.
inline ::testing::AssertionResult SamePage(const std::vector<uint8_t>& want,
                                           const std::vector<uint8_t>& got) {
  int differ = 0, first = -1;
  for (size_t i = 0; i < want.size() && i < got.size(); ++i)
    if (want[i] != got[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differ;
    }
  if (differ == 0 && want.size() == got.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ, the first at (" << first % 640 << ", " << first / 640 << ")";
}

// The image shows on the drawing page at (x, y), every pixel.
inline ::testing::AssertionResult ShowsImage(const Platform& p, int x, int y,
                                             const uint8_t* image) {
  for (int iy = 0; iy < ImageHeight(image); ++iy)
    for (int ix = 0; ix < ImageWidth(image); ++ix)
      if (p.ReadPixel(x + ix, y + iy) != ImagePixel(image, ix, iy))
        return ::testing::AssertionFailure()
               << "pixel (" << x + ix << ", " << y + iy << ") is not the image's";
  return ::testing::AssertionSuccess();
}

}  // namespace quill::test
