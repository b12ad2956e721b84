// Screens to compare with what the program shows: the pictures decoded on a world of
// their own, and a pixel-for-pixel comparison of pages that can leave out the pointer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "platform/page_memory.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "rules/game.h"
#include "tests/support/platform/image_pixels.h"
#include "tests/support/rules/test_world.h"

namespace quill::test {

// A world of its own with the sprites cut, for drawing the screen a test expects.
struct ReferenceScreen {
  ReferenceScreen() : platform(host), game(platform) { SetUpTestGame(platform, game); }
  ReferenceScreen(const ReferenceScreen&) = delete;
  ReferenceScreen& operator=(const ReferenceScreen&) = delete;

  // Decodes the picture of the test game directory onto page 0 and returns that page.
  const DisplayPage& Picture(int number) {
    const std::string file = std::string(TestGameDirectory()) + "/" + PictureFileName(number);
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    game.PictureName = file;
    game.ShowPictureNamed();
    return Page();
  }
  const DisplayPage& Page() const { return platform.Pages().page[0]; }

  ScriptedHost host;
  Platform platform;
  Game game;
};

// Where the pointer may stand: its column over the given rows, left out of comparisons.
inline ScreenArea PointerColumn(const Game& g, int first_y, int last_y) {
  const Image pointer = g.images.PointerImages[1];
  return ScreenArea{kMenuPointerX, first_y, kMenuPointerX + ImageWidth(pointer) - 1,
                    last_y + ImageHeight(pointer) - 1};
}

// The pages agree pixel for pixel outside the areas left out.
inline ::testing::AssertionResult SamePixels(const DisplayPage& shown, const DisplayPage& expected,
                                             const std::vector<ScreenArea>& left_out = {}) {
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      bool skipped = false;
      for (const ScreenArea& a : left_out)
        skipped |= x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
      if (skipped || shown.Pixel(x, y) == expected.Pixel(x, y)) continue;
      if (differing++ == 0)
        first << " first at (" << x << ", " << y << "): " << shown.Pixel(x, y) << " instead of "
              << expected.Pixel(x, y);
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ;" << first.str();
}

// The pointer stands at (x, y) in one of its four frames on the page.
inline bool ShowsPointerAt(const DisplayPage& page, const Game& g, int x, int y) {
  for (int frame = 1; frame <= 4; ++frame) {
    const Image image = g.images.PointerImages[frame];
    bool all = true;
    for (int iy = 0; iy < ImageHeight(image) && all; ++iy)
      for (int ix = 0; ix < ImageWidth(image) && all; ++ix)
        all = page.Pixel(x + ix, y + iy) == ImagePixel(image, ix, iy);
    if (all) return true;
  }
  return false;
}

}  // namespace quill::test
