// The seen layer as a host draws it over the scaled page: only where the page shows
// what the layer was made for, and never into the page.
#include "platform/seen_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/page_memory.h"
#include "platform/scripted/key_script.h"

namespace quill {
namespace {

constexpr uint32_t kWhite = 0xffffffffu;
constexpr int kStoneColour = 9;
constexpr int kBoardColour = 6;

struct Fixture {
  DisplayPage page;
  SeenLayer layer;
  PictureGeometry g = FitPicture(1280, 960, ScalingMode::kSharp);

  Fixture() {
    Fill(0, 0, kScreenWidth, kScreenHeight, kBoardColour);
    Fill(100, 40, 15, 7, kStoneColour);  // a stone at (100, 40)
    SeenStone s{100, 40, 15, 7, 107, 43, kStoneColour, 3, StoneMark::kLast, 107, 41};
    layer.stones.push_back(s);
    // This check matches the board colour already filled at (2, 2). Without a match the layer
    // draws nothing, so every test that expects white pixels relies on it.
    layer.screen_checks.push_back({2, 2, kBoardColour});
  }
  // Writes a rectangle in page pixels, one bit per plane: bit p of the colour goes to plane p.
  // Nothing is clipped, so the rectangle must lie within the page.
  void Fill(int x0, int y0, int w, int h, int colour) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        for (int p = 0; p < kPlanes; ++p) {
          uint8_t& byte = page.plane(p)[static_cast<size_t>(y) * kBytesPerLine + x / 8];
          // The leftmost pixel of a byte is its highest bit: x = 100 gives byte 12 and 100 % 8 =
          // 4, so the mask is 0x08.
          const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
          // Zero bits are cleared as well as ones set, so a later Fill fully replaces the colour
          // beneath it.
          byte = (colour >> p) & 1 ? (byte | bit) : (byte & ~bit);
        }
  }
  // How many window pixels the layer made white.
  int WhitePixels(const SeenOptions& options) const {
    // The window starts at zero and the page itself is not drawn into it, so each white pixel
    // counted comes from the layer.
    std::vector<uint32_t> window(static_cast<size_t>(g.window_width) * g.window_height, 0);
    const DisplayPage before = page;
    DrawSeenLayer(layer, options, page.bytes.data(), g, window.data(), g.window_width);
    EXPECT_EQ(before.bytes, page.bytes) << "the page is never written";
    return static_cast<int>(std::count(window.begin(), window.end(), kWhite));
  }
};

TEST(SeenLayer, MarksAndNumbersDrawOnlyWhatIsSwitchedOn) {
  const Fixture f;
  const int marks = f.WhitePixels({true, false});
  const int numbers = f.WhitePixels({false, true});
  EXPECT_GT(marks, 0);
  EXPECT_GT(numbers, 0);
  // Strictly more than the larger count means that each switch adds pixels the other does not. The
  // sum is not required, since the two may overlap.
  EXPECT_GT(f.WhitePixels({true, true}), std::max(marks, numbers));
  EXPECT_EQ(f.WhitePixels({false, false}), 0);
}

TEST(SeenLayer, AStoneThePageNoLongerShowsIsLeftAlone) {
  Fixture f;
  f.Fill(100, 40, 15, 7, kBoardColour);  // captured: the point is empty again
  EXPECT_EQ(f.WhitePixels({true, true}), 0);
  EXPECT_TRUE(VisibleSeenItems(f.layer, {true, true}, f.page.bytes.data()).empty());
  // A panel over it whose border line has the stone's colour along the probe's row.
  f.Fill(90, 43, 40, 1, kStoneColour);
  // The line covers x 90 to 129 on row 43 and so passes through (107, 43). That pixel has the
  // stone's colour again while the rows around it stay board colour, and one such match must not
  // bring the stone back.
  EXPECT_EQ(f.WhitePixels({true, true}), 0);
}

TEST(SeenLayer, NothingIsDrawnOverAnotherScreen) {
  Fixture f;
  f.layer.turn_row = PageRect{8, 63, 99, 14};
  // Something must be drawn first, or the zero below would prove nothing about the screen check.
  ASSERT_GT(f.WhitePixels({true, true}), 0);
  f.Fill(0, 0, 4, 4, 1);  // the screen check's pixel shows another picture
  EXPECT_EQ(f.WhitePixels({true, true}), 0);
}

TEST(SeenLayer, TheTurnRowIsFramedWithAnArrowInTheMargin) {
  Fixture f;
  // With no stones left, white pixels can come only from the turn row.
  f.layer.stones.clear();
  f.layer.turn_row = PageRect{8, 63, 99, 14};
  std::vector<uint32_t> window(static_cast<size_t>(1280) * 960, 0);
  DrawSeenLayer(f.layer, {true, false}, f.page.bytes.data(), f.g, window.data(), 1280);
  auto at = [&](int page_x, int page_y) {
    return window[static_cast<size_t>(WindowYOfPage(f.g, page_y)) * 1280 +
                  static_cast<size_t>(WindowXOfPage(f.g, page_x))];
  };
  // Page x 6 is left of the row's start at 8, while (60, 70) below falls inside the row.
  EXPECT_EQ(at(6, 70), kWhite) << "the arrow";
  EXPECT_NE(at(60, 70), kWhite) << "the row itself stays as the page shows it";
  EXPECT_EQ(f.WhitePixels({false, false}), 0);
}

TEST(SeenShot, ScriptsAskForTheWindowAsSeenAtASize) {
  const KeyScript script =
      ParseKeyScript("shot a.png shot --as-seen b.png shot --as-seen=1000x750 c.png");
  ASSERT_EQ(script.shots.size(), 3u);
  EXPECT_FALSE(script.shots[0].as_seen);
  EXPECT_TRUE(script.shots[1].as_seen);
  EXPECT_EQ(script.shots[1].file, "b.png");
  // A bare --as-seen falls back to 1280x960.
  EXPECT_EQ(script.shots[1].seen_width, 1280);
  EXPECT_EQ(script.shots[1].seen_height, 960);
  EXPECT_EQ(script.shots[2].file, "c.png");
  EXPECT_EQ(script.shots[2].seen_width, 1000);
  EXPECT_EQ(script.shots[2].seen_height, 750);
  // In order: no file name, a zero width, a size without a height, a width too large, and a colon
  // where the equals sign belongs.
  for (const char* bad : {"shot --as-seen", "shot --as-seen=0x5 f.png", "shot --as-seen=12 f.png",
                          "shot --as-seen=99999x5 f.png", "shot --as-seen:1x1 f.png"}) {
    EXPECT_THROW(ParseKeyScript(bad), KeyScriptError) << bad;
  }
}

}  // namespace
}  // namespace quill
