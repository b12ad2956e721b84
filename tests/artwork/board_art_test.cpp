// The board as the rules read it: probe pixels show EmptyColour on the clean board and
// on every tile, a player's colour on a stone, and a cleared point looks as before.
#include <gtest/gtest.h>

#include <string>

#include "rules/board_geometry.h"
#include "tests/artwork/screen_probe.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using art_test::FirstDifference;
using art_test::ImagePixel;
using art_test::ReadArea;

TEST(BoardArt, EveryPointOfTheCleanBoardProbesEmpty) {
  TestWorld world;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      EXPECT_EQ(world.platform.ReadPixel(ColumnX[c] + kProbeDx, RowY[r] + kProbeDy), EmptyColour)
          << "point (" << ColumnX[c] << "," << RowY[r] << ")";
}

TEST(BoardArt, StonesShowTheirPlayersColourAtTheProbePixel) {
  TestWorld world;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(ImagePixel(world.game.images.StoneImages[k], kProbeDx, kProbeDy), PlayerColour[k])
        << "stone " << k;
    // the captured stones read back through the same colours
    EXPECT_EQ(ImagePixel(world.game.images.SmallStoneImages[k], 5, 2), PlayerColour[k])
        << "small stone " << k;
  }
}

TEST(BoardArt, EveryTileProbesEmpty) {
  TestWorld world;
  for (int t = 1; t <= 9; ++t)
    EXPECT_EQ(ImagePixel(world.game.images.BoardTileImages[t], kProbeDx, kProbeDy), EmptyColour)
        << "tile " << t;
}

// Placing a stone and clearing the point with its tile, as the cursor does on every
// blink, must give back the clean board exactly, at all 616 points.
TEST(BoardArt, ClearingAPointWithItsTileRestoresTheBoard) {
  TestWorld world;
  Platform& p = world.platform;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const int x = ColumnX[c], y = RowY[r];
      const auto before = ReadArea(p, x - 1, y - 1, x + 15, y + 7);
      p.DrawImage(x, y, world.game.images.StoneImages[1 + (r + c) % 8], PutCopy);
      p.DrawImage(x, y, world.game.images.BoardTileImages[BoardTileFor(x, y)], PutCopy);
      const auto after = ReadArea(p, x - 1, y - 1, x + 15, y + 7);
      ASSERT_EQ(FirstDifference(before, after, 17, x - 1, y - 1), "")
          << "point (" << x << "," << y << ") tile " << BoardTileFor(x, y);
    }
  }
}

TEST(BoardArt, BoardImageIsTheCleanBoardOfTheGameScreen) {
  TestWorld world;
  Platform& p = world.platform;
  const auto clean = art_test::ReadScreen(p);
  p.DrawImage(181, 8, world.game.images.StoneImages[3], PutCopy);
  p.DrawImage(179, 6, world.game.images.BoardImage, PutCopy);
  EXPECT_EQ(FirstDifference(clean, art_test::ReadScreen(p)), "");
}

}  // namespace
}  // namespace quill
