/*
 * Checks how FitPicture places the page in windows of many sizes and how DrawPicture spreads the
 * page's pixels over them. Each parameterised test fits a picture, draws a page of black and white
 * stripes into a window buffer and reads one line of it back, once across the columns and once
 * down the rows. The run lengths and grey pixels found there show whether page pixels come out
 * even and sharp. Two plain tests cover page positions in the window and the names of the modes.
 */
#include "platform/picture_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quill {
namespace {

struct WindowCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int width;
  int height;
};

// The mix matters: 1920x1080 is limited by its height, 1000x1400 by its width, and 1367x769
// divides evenly in neither direction.
constexpr WindowCase kWindows[] = {
    {"Default", 1280, 960}, {"FullHd", 1920, 1080}, {"Qhd", 2560, 1440}, {"Smallest", 640, 480},
    {"Svga", 800, 600},     {"Tall", 1000, 1400},   {"Uhd", 3840, 2160}, {"Odd", 1367, 769},
};

// A page of alternating black and white columns (or rows): every page pixel's extent
// in the window can be read off the scaled picture.
std::vector<uint32_t> StripedPage(bool columns) {
  std::vector<uint32_t> page(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      page[static_cast<size_t>(y) * kScreenWidth + x] =
          ((columns ? x : y) % 2 == 0) ? 0xff000000u : 0xffffffffu;
  return page;
}

struct Extents {
  std::vector<int> widths;   // window pixels mostly showing each page pixel
  int longest_soft_run = 0;  // neighbouring window pixels that are neither black nor white
  int soft = 0;
};

// Reads the stripes along the picture's middle row (or column).
Extents MeasureStripes(const PictureGeometry& g, bool columns) {
  const std::vector<uint32_t> page = StripedPage(columns);
  std::vector<uint32_t> window(static_cast<size_t>(g.window_width) * g.window_height, 0);
  // The last argument is the length of a window row in pixels; the reads below step through the
  // buffer by the same length.
  DrawPicture(page.data(), g, window.data(), g.window_width);
  Extents e;
  const int length = columns ? g.width : g.height;
  int run = 0;
  // Matches neither stripe, so the first pixel opens an entry in widths before back() is used.
  int previous_stripe = -1;
  for (int i = 0; i < length; ++i) {
    const int wx = columns ? g.x + i : g.x + g.width / 2;
    const int wy = columns ? g.y + g.height / 2 : g.y + i;
    const int grey = static_cast<int>(window[static_cast<size_t>(wy) * g.window_width + wx] & 0xff);
    const bool soft = grey != 0 && grey != 255;
    run = soft ? run + 1 : 0;
    e.soft += soft ? 1 : 0;
    e.longest_soft_run = std::max(e.longest_soft_run, run);
    // A soft pixel goes to the stripe it is nearer to, so a grey of 100 counts as black. Every
    // pixel of the line is counted once, and the widths add up to the picture's length.
    const int stripe = grey < 128 ? 0 : 1;
    if (stripe != previous_stripe) e.widths.push_back(0);
    ++e.widths.back();
    previous_stripe = stripe;
  }
  return e;
}

class PictureScalingTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PictureScalingTest, SharpPixelsDifferByAtMostOneWithAOnePixelEdge) {
  const WindowCase w = GetParam();
  const PictureGeometry g = FitPicture(w.width, w.height, ScalingMode::kSharp);
  // The largest 4:3 rectangle, centred.
  EXPECT_TRUE(g.width == w.width || g.height == w.height);
  // Sides are whole pixels, so the shape cannot be exact: a height of 769 calls for a width of
  // 1025.33, and 1025 x 3 = 3075 against 769 x 4 = 3076.
  EXPECT_NEAR(g.width * 3, g.height * 4, 4);
  EXPECT_GE(g.x, 0);
  EXPECT_GE(g.y, 0);
  EXPECT_LE(g.x + g.width, w.width);
  EXPECT_LE(g.y + g.height, w.height);
  for (const bool columns : {true, false}) {
    const Extents e = MeasureStripes(g, columns);
    // One stripe for each page pixel: none has vanished or merged with its neighbours. The least
    // and most below mean nothing without this.
    ASSERT_EQ(e.widths.size(), static_cast<size_t>(columns ? kScreenWidth : kScreenHeight));
    const auto [least, most] = std::minmax_element(e.widths.begin(), e.widths.end());
    // At 1920x1080 the picture is 1440 wide, 2.25 window pixels to a page column, so columns must
    // be 2 or 3 wide.
    EXPECT_LE(*most - *least, 1) << (columns ? "columns" : "rows");
    EXPECT_GE(*least, columns ? g.scale_x : g.scale_y);
    // One soft pixel an edge at most; where page pixels are two or more wide, soft pixels
    // never touch.
    const int page_length = columns ? kScreenWidth : kScreenHeight;
    // Only inner edges can be soft: 640 columns meet at 639 places.
    EXPECT_LE(e.soft, page_length - 1);
    if ((columns ? g.scale_x : g.scale_y) >= 2) {
      EXPECT_LE(e.longest_soft_run, 1) << (columns ? "columns" : "rows");
    }
  }
}

TEST_P(PictureScalingTest, IntegerPixelsAreAllTheSameAndHard) {
  const WindowCase w = GetParam();
  const PictureGeometry g = FitPicture(w.width, w.height, ScalingMode::kInteger);
  EXPECT_EQ(g.width, kScreenWidth * g.scale_x);
  EXPECT_EQ(g.height, kScreenHeight * g.scale_y);
  EXPECT_LE(g.width, w.width);
  EXPECT_LE(g.height, w.height);
  // As near 4:3 as whole numbers allow: within a fifth at these sizes.
  const double shape = static_cast<double>(g.width) / g.height / (4.0 / 3.0);
  // Taking the larger of the ratio and its inverse catches pictures too wide and too tall alike. A
  // 640x480 window holds at best 640x400, which is 1.6 against 1.333, exactly 1.2; the tiny
  // addition absorbs floating-point rounding there.
  EXPECT_LE(std::max(shape, 1 / shape), 1.2 + 1e-9);
  for (const bool columns : {true, false}) {
    const Extents e = MeasureStripes(g, columns);
    const auto [least, most] = std::minmax_element(e.widths.begin(), e.widths.end());
    EXPECT_EQ(*least, *most);
    EXPECT_EQ(e.longest_soft_run, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureScalingTest, ::testing::ValuesIn(kWindows),
                         [](const auto& window) { return std::string(window.param.name); });

TEST(PictureScaling, PagePlacesLandOnThePicture) {
  const PictureGeometry g = FitPicture(1920, 1080, ScalingMode::kSharp);
  EXPECT_EQ(g.x, 240);
  EXPECT_EQ(WindowXOfPage(g, 0), 240);
  // kScreenWidth is one past the last column, so it lands on the picture's right edge. The height
  // of 1080 gives a width of 1440, and half of the remaining 480 is the left margin of 240.
  EXPECT_EQ(WindowXOfPage(g, kScreenWidth), 240 + 1440);
  EXPECT_EQ(WindowYOfPage(g, kScreenHeight), 1080);
}

TEST(PictureScaling, ModesHaveNames) {
  for (const ScalingMode m : {ScalingMode::kSharp, ScalingMode::kInteger})
    EXPECT_EQ(ScalingModeNamed(ScalingModeName(m)), m);
  EXPECT_FALSE(ScalingModeNamed("blurry"));
}

}  // namespace
}  // namespace quill
