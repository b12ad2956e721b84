/*
 * Checks the platform's display by drawing and reading back pixels on a scripted host, and by
 * attaching the display driver with good and bad palette files. The drawing tests share a fixture
 * that fills the page with repeatable random colours; they capture a rectangle, draw it elsewhere
 * and compare the screen with a copy taken beforehand. The presenting tests build their own host
 * and platform, after the game directory has been set up, because attaching the driver looks for
 * the palette there. They count the pages handed to the host, or match the error text left by a
 * failed attach.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/support/platform/finishes_within.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

class DisplayTest : public ::testing::Test {
 protected:
  // The generator is local with a fixed seed, so a second call writes the same page again. A test
  // may call this to undo its drawing.
  void SetUp() override {
    // A page of random colours, written pixel by pixel through the plane memory.
    std::mt19937 random(7);
    for (int p = 0; p < kPlanes; ++p) {
      // A plane holds one bit of a pixel's colour, so random bytes in all of them give colours
      // from 0 to 15.
      p_.SelectWritePlanes(static_cast<uint8_t>(1 << p));
      for (int i = 0; i < kPlaneBytes; ++i)
        p_.PlaneMemory().Write(static_cast<size_t>(i), static_cast<uint8_t>(random()));
    }
    p_.SelectWritePlanes(15);
  }
  // Row after row, so pixel (x, y) stands at y * kScreenWidth + x.
  std::vector<int> Pixels() const {
    std::vector<int> all;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) all.push_back(p_.ReadPixel(x, y));
    return all;
  }
  // Both corners belong to the rectangle: 0 to 14 is 15 pixels wide. The block is sized by
  // ImageBytes for the same corners that are then captured.
  Image Capture(int x1, int y1, int x2, int y2) {
    Image image = p_.Allocate(p_.ImageBytes(x1, y1, x2, y2));
    p_.CaptureImage(x1, y1, x2, y2, image);
    return image;
  }

  // The host comes before the platform built on it, so it is also destroyed after it.
  ScriptedHost host_;
  Platform p_{host_};
};

TEST_F(DisplayTest, TheWholeScreenFitsOneBlock) {
  EXPECT_LE(p_.ImageBytes(0, 0, 639, 199), kMaxBlockBytes);
  // 15 by 7 pixels: 7 rows of 4 planes, 2 bytes a row since 15 bits need two, and 4 bytes besides,
  // 60 in all.
  EXPECT_EQ(p_.ImageBytes(0, 0, 14, 6), 4u + 7 * 4 * 2);
}

TEST_F(DisplayTest, ImagesCopyPixelForPixelAtAnyAlignment) {
  struct Case {
    int x1, y1, x2, y2, to_x, to_y;
  };
  const Case cases[] = {
      {0, 0, 14, 6, 181, 8},        {3, 5, 17, 11, 200, 40}, {8, 0, 15, 0, 9, 199},
      {1, 1, 274, 40, 267, 75},     {0, 0, 639, 199, 0, 0},  {630, 190, 639, 199, 7, 3},
      {100, 100, 100, 100, 639, 0},
  };
  for (const Case& c : cases) {
    // Starts from the full random page again, without what the last case drew.
    SetUp();
    Image image = Capture(c.x1, c.y1, c.x2, c.y2);
    std::vector<int> before = Pixels();
    p_.DrawImage(c.to_x, c.to_y, image, PutCopy);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // The captured pixel that should land on (x, y). In the second case (200, 40) comes from
        // (3, 5) and (214, 46) from (17, 11); (215, 46) gives 18, past x2, and must keep its old
        // colour.
        const int sx = c.x1 + x - c.to_x, sy = c.y1 + y - c.to_y;
        const bool inside = sx >= c.x1 && sx <= c.x2 && sy >= c.y1 && sy <= c.y2;
        const int expected = inside ? before[sy * kScreenWidth + sx] : before[y * kScreenWidth + x];
        ASSERT_EQ(p_.ReadPixel(x, y), expected)
            << "case to (" << c.to_x << "," << c.to_y << ") pixel (" << x << "," << y << ")";
      }
    }
  }
}

TEST_F(DisplayTest, XorTwiceRestoresAndXorOntoItselfGivesColourZero) {
  Image image = Capture(37, 20, 51, 26);
  const std::vector<int> before = Pixels();
  p_.DrawImage(100, 50, image, PutXor);
  p_.DrawImage(100, 50, image, PutXor);
  EXPECT_EQ(Pixels(), before);
  // The page is back to what was captured, so every pixel meets its own colour and gives 0.
  p_.DrawImage(37, 20, image, PutXor);
  for (int y = 20; y <= 26; ++y)
    for (int x = 37; x <= 51; ++x) EXPECT_EQ(p_.ReadPixel(x, y), 0);
  // The neighbours just left and right of the image share bytes with it, since neither 37 nor 52
  // is a multiple of 8; they must survive.
  EXPECT_EQ(p_.ReadPixel(36, 20), before[20 * kScreenWidth + 36]);
  EXPECT_EQ(p_.ReadPixel(52, 26), before[26 * kScreenWidth + 52]);
}

TEST_F(DisplayTest, OrAddsColourBits) {
  Image image = Capture(5, 5, 20, 9);
  std::vector<int> source;
  for (int y = 5; y <= 9; ++y)
    for (int x = 5; x <= 20; ++x) source.push_back(p_.ReadPixel(x, y));
  const std::vector<int> before = Pixels();
  p_.DrawImage(301, 101, image, PutOr);
  // Walks source in the order it was filled, row by row.
  size_t i = 0;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 16; ++x, ++i)
      EXPECT_EQ(p_.ReadPixel(301 + x, 101 + y),
                before[(101 + y) * kScreenWidth + 301 + x] | source[i]);
}

TEST_F(DisplayTest, PlaneMemoryWritesOnlySelectedPlanesAndNothingPastThePage) {
  p_.ClearPage();
  // Planes 0 and 2 give colour 1 + 4 = 5, and 80h is the leftmost pixel of the byte.
  p_.SelectWritePlanes(0b0101);
  p_.PlaneMemory().Write(0, 0x80);
  EXPECT_EQ(p_.ReadPixel(0, 0), 5);
  EXPECT_EQ(p_.ReadPixel(1, 0), 0);
  p_.PlaneMemory().Write(kPlaneBytes, 0xFF);  // ignored
  p_.PlaneMemory().Write(size_t{1} << 40, 0xFF);
  // Page 1 must still equal a fresh page: a write past the end of page 0 may not spill into it.
  EXPECT_EQ(p_.Pages().page[1].bytes, DisplayPage{}.bytes);
  EXPECT_EQ(p_.ReadPixel(-1, 0), 0);
  EXPECT_EQ(p_.ReadPixel(640, 199), 0);
}

TEST(Presenting, TheHostSeesAPageOnlyWhenWhatIsShownChanged) {
  test::GameDirectory dir;  // holds the palette file
  ScriptedHost host("wait 10000");
  Platform p(host);
  ASSERT_EQ(p.AttachDisplayDriver(), 0);
  int driver = 0, mode = 0;
  p.OpenDisplay(driver, mode);
  ASSERT_EQ(p.DisplayResult(), 0);
  EXPECT_EQ(p.DisplayMaxColour(), 15);
  p.Pause(10);
  EXPECT_EQ(host.PresentCount(), 1);
  p.Pause(10);
  EXPECT_EQ(host.PresentCount(), 1);  // nothing changed
  Image dot = p.Allocate(p.ImageBytes(0, 0, 0, 0));
  p.CaptureImage(0, 0, 0, 0, dot);
  p.DrawImage(5, 5, dot, PutCopy);
  p.Pause(10);
  EXPECT_EQ(host.PresentCount(), 2);
  p.ShowPage(1);
  p.Pause(10);
  EXPECT_EQ(host.PresentCount(), 3);
  p.DrawImage(6, 6, dot, PutCopy);  // drawn behind page 1: nothing new is shown
  p.Pause(10);
  EXPECT_EQ(host.PresentCount(), 3);
  p.ShowPage(0);
  p.Pause(10);
  EXPECT_EQ(host.PresentCount(), 4);
}

// Sixteen good lines "index red green blue", and more after them when asked.
std::string PaletteLines(int lines) {
  std::string text;
  // With 17 lines the last is "16 0 0 16", well formed, so its being one too many is all that is
  // wrong with it.
  for (int i = 0; i < lines; ++i) text += std::to_string(i) + " 0 0 " + std::to_string(i) + "\n";
  return text;
}

TEST(Presenting, AMalformedOrMissingPaletteFailsToAttach) {
  struct Case {
    std::string content;  // empty: no file
    const char* says;
  };
  const Case cases[] = {
      {"", "cannot be read"},
      {"0 0 0 0\n1 0 0 170\n", "holds 2 of its 16"},
      {"0 0 0 0\n1 0 0 999\n", "line 2"},
      {"0 0 0\n", "line 1"},
      {"0 0 0 0\n2 0 0 0\n", "line 2"},
      // A 17th colour went past the end of the palette before it was refused.
      {PaletteLines(17), "line 17: more than 16 colours"},
      {PaletteLines(16) + "\n16 0 0 0\n", "line 18: more than 16 colours"},
      {PaletteLines(16) + "junk\n", "line 17: more than 16 colours"},
  };
  for (const Case& c : cases) {
    test::GameDirectory dir(false);
    if (!c.content.empty()) dir.Write("quillenbrascott.pal", c.content);
    ScriptedHost host;
    Platform p(host);
    EXPECT_LT(p.AttachDisplayDriver(), 0);
    EXPECT_NE(p.DisplayErrorText(p.DisplayResult()).find(c.says), std::string::npos)
        << p.DisplayErrorText(p.DisplayResult());
  }
}

TEST(Presenting, SixteenColoursMayBeFollowedByBlankLines) {
  test::GameDirectory dir(false);
  dir.Write("quillenbrascott.pal", PaletteLines(16) + "\n  \r\n\t\n");
  ScriptedHost host;
  Platform p(host);
  EXPECT_EQ(p.AttachDisplayDriver(), 0) << p.DisplayErrorText(p.DisplayResult());
}

// A FIFO in the palette's place hung the start; /dev/zero fed it for ever.
TEST(Presenting, APaletteThatIsNotAFileFailsToAttachAtOnce) {
  for (const test::NotAFile kind : test::kNotAFiles) {
    test::GameDirectory dir(false);
    dir.PutNotAFile("quillenbrascott.pal", kind);
    ScriptedHost host;
    Platform p(host);
    // Opening a FIFO that has no writer can block, hence the time limit around the attach.
    test::FinishesWithin(std::chrono::seconds(5),
                         std::string("attaching ") + test::Describe(kind) + " as the palette",
                         [&] { EXPECT_LT(p.AttachDisplayDriver(), 0); });
    const std::string says = p.DisplayErrorText(p.DisplayResult());
    EXPECT_NE(
        says.find(kind == test::NotAFile::kDirectory ? "is a directory" : "is not a regular file"),
        std::string::npos)
        << says;
    // Wording about colours, as in "more than 16 colours", would mean the contents had been read
    // before the kind of file was refused.
    EXPECT_EQ(says.find("colours"), std::string::npos) << says;
  }
}

}  // namespace
}  // namespace quill
