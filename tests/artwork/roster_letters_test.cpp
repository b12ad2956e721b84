// Names on the roster and in the name-entry panel, drawn and erased as the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pictures/image_catalogue.h"
#include "rules/board_geometry.h"
#include "tests/artwork/screen_probe.h"
#include "tests/support/rules/test_world.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace quill {
namespace {

using art_test::FirstDifference;
using art_test::ImageHeight;
using art_test::ImagePixel;
using art_test::ImageWidth;
using art_test::ReadScreen;

// Every letter, in names of at most eight, and the widest and narrowest side by side.
const std::vector<std::string> kNames = {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX",
                                         "YZ",       "WIWIWIWI", "MQJZ"};

int Step(int g) {
  return GlyphRight[g] - GlyphLeft[g];
}

// The roster's way: the shadow one pixel right with PutCopy, then the letter with PutOr.
void DrawRosterLetter(TestWorld& w, int k, int x, int g) {
  const int y = 50 + 15 * k;
  w.platform.DrawImage(x + 1, y, w.game.images.GlyphImages[k == 5 ? 10 : 9][g], PutCopy);
  w.platform.DrawImage(x, y, w.game.images.GlyphImages[k][g], PutOr);
}

TEST(RosterLetters, ShowTheirPlayersColourExactlyAndEraseToTheBackground) {
  TestWorld world;
  Platform& p = world.platform;
  const auto clean = ReadScreen(p);
  for (int k = 1; k <= 8; ++k) {
    for (const std::string& name : kNames) {
      SCOPED_TRACE("player " + std::to_string(k) + " name " + name);
      int x = 27;
      std::vector<int> xs;
      for (char letter : name) {
        const int g = letter - 64;
        DrawRosterLetter(world, k, x, g);
        xs.push_back(x);
        x += Step(g) + 3;
      }
      // every inked pixel of every letter shows the player's colour
      for (size_t i = 0; i < name.size(); ++i) {
        const Image glyph = world.game.images.GlyphImages[k][name[i] - 64];
        for (int gy = 0; gy < ImageHeight(glyph); ++gy) {
          for (int gx = 0; gx < ImageWidth(glyph); ++gx) {
            if (ImagePixel(glyph, gx, gy) == 0) continue;
            ASSERT_EQ(p.ReadPixel(xs[i] + gx, 50 + 15 * k + gy), PlayerColour[k])
                << "letter " << name[i] << " pixel (" << gx << "," << gy << ")";
          }
        }
      }
      // Backspace, letter by letter from the end: the blank at x and at x + 1
      for (size_t i = name.size(); i-- > 0;) {
        const Image blank = world.game.images.GlyphImages[11][name[i] - 64];
        p.DrawImage(xs[i], 50 + 15 * k, blank, PutCopy);
        p.DrawImage(xs[i] + 1, 50 + 15 * k, blank, PutCopy);
      }
      ASSERT_EQ(FirstDifference(clean, ReadScreen(p)), "");
    }
  }
}

// WCAG's contrast ratio of two palette colours, 1 (equal) to 21 (black and white).
double Contrast(int a, int b) {
  const auto luminance = [](int colour) {
    const uint32_t rgb = kStandardPaletteRgb[colour];
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      const double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
      sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whatever the shadow puts beside a letter must not read worse than the black roster
// column it stands on: a dark grey shadow once all but hid dark red and magenta names.
TEST(RosterLetters, EveryLetterEdgeContrastsAtLeastAsMuchAsTheBlackColumn) {
  TestWorld world;
  Platform& p = world.platform;
  for (int k = 1; k <= 8; ++k) {
    const int ink = PlayerColour[k];
    // the colour beside any of the player's letters that reads worst against them
    int worst = 0;
    std::string where = "nowhere";
    for (const std::string& name : kNames) {
      int x = 27;
      for (char letter : name) {
        DrawRosterLetter(world, k, x, letter - 64);
        x += Step(letter - 64) + 3;
      }
      const int top = 50 + 15 * k;
      for (int py = top; py < top + 11; ++py) {
        for (int px = 27; px < x; ++px) {
          if (p.ReadPixel(px, py) != ink) continue;
          for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}}) {
            const int beside = p.ReadPixel(px + dx, py + dy);
            if (beside == ink || Contrast(ink, beside) >= Contrast(ink, worst)) continue;
            worst = beside;
            where = name + " at (" + std::to_string(px + dx) + "," + std::to_string(py + dy) + ")";
          }
        }
      }
      p.DrawImage(8, 60, world.game.images.RosterAreaImage, PutCopy);
    }
    EXPECT_GE(Contrast(ink, worst), Contrast(ink, 0))
        << "player " << k << ": colour " << worst << " in " << where;
  }
}

TEST(RosterLetters, EveryLetterHasInkInItsColourRows) {
  TestWorld world;
  for (int g = 1; g <= 26; ++g) {
    for (int j : {1, 5, 8, 12}) {
      const Image glyph = world.game.images.GlyphImages[j][g];
      int inked = 0;
      for (int y = 0; y < ImageHeight(glyph); ++y)
        for (int x = 0; x < ImageWidth(glyph); ++x) inked += ImagePixel(glyph, x, y) != 0;
      EXPECT_GT(inked, 6) << "row " << j << " letter " << static_cast<char>(64 + g);
    }
  }
}

TEST(NameEntryPanel, LettersTypedAndErasedLeaveThePanelAsItWas) {
  TestWorld world;
  Platform& p = world.platform;
  p.DrawImage(267, 64, world.game.images.NameEntryPanelImage, PutCopy);
  for (int k = 1; k <= 8; ++k) {
    p.DrawImage(352, 100, world.game.images.PlayerNumberImages[k], PutCopy);
    const auto panel = ReadScreen(p);
    for (const std::string& name : kNames) {
      SCOPED_TRACE("player " + std::to_string(k) + " name " + name);
      int x = 380;
      for (char letter : name) {
        p.DrawImage(x, 99, world.game.images.GlyphImages[12][letter - 64], PutCopy);
        x += Step(letter - 64) + 6;
      }
      EXPECT_NE(FirstDifference(panel, ReadScreen(p)), "") << "the letters show";
      for (size_t i = name.size(); i-- > 0;) {
        x -= Step(name[i] - 64) + 6;
        p.DrawImage(x, 99, world.game.images.GlyphImages[13][name[i] - 64], PutCopy);
      }
      ASSERT_EQ(FirstDifference(panel, ReadScreen(p)), "");
    }
  }
}

}  // namespace
}  // namespace quill
