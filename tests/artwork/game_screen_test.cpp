// The game screen's title bar: the game's name in two lines and the small line under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

constexpr int kBarColour = 1;                 // the bar's blue
constexpr int kBarLeft = 0, kBarRight = 168;  // the bar spans the left column
constexpr int kBarTop = 0, kBarBottom = 41;   // row 42 is the bar's light edge

struct InkRun {
  int top, bottom;
};

// The runs of rows of the bar that hold any ink, top to bottom.
std::vector<InkRun> InkedRows(const Platform& p) {
  std::vector<InkRun> runs;
  for (int y = kBarTop; y <= kBarBottom; ++y) {
    bool inked = false;
    for (int x = kBarLeft; x <= kBarRight && !inked; ++x) inked = p.ReadPixel(x, y) != kBarColour;
    if (!inked) continue;
    if (!runs.empty() && runs.back().bottom == y - 1)
      runs.back().bottom = y;
    else
      runs.push_back({y, y});
  }
  return runs;
}

// Each of the three lines keeps a blank row or more above and below it: the small line
// once stood right under the second line of the name, the letters touching.
TEST(GameScreen, TheTitleBarsThreeLinesStandApart) {
  TestWorld world;
  const std::vector<InkRun> runs = InkedRows(world.platform);
  ASSERT_EQ(runs.size(), 3u) << "lines run together";
  EXPECT_GT(runs.front().top, kBarTop) << "the name touches the top of the screen";
  for (size_t i = 1; i < runs.size(); ++i)
    EXPECT_GE(runs[i].top - runs[i - 1].bottom - 1, 2)
        << "rows " << runs[i - 1].bottom << " and " << runs[i].top;
  EXPECT_GE(kBarBottom - runs.back().bottom, 2) << "the small line sits on the bar's edge";
}

}  // namespace
}  // namespace quill
