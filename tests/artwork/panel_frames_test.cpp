// Every panel wears the same frame, and no line of its text cuts into it.
#include <gtest/gtest.h>

#include <string>

#include "pictures/image_catalogue.h"
#include "tests/artwork/screen_probe.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using art_test::ImageHeight;
using art_test::ImagePixel;
using art_test::ImageWidth;

// The frame's bands: four rows at the top, five at the foot (its shadow line included),
// five columns at either side.
constexpr int kTopBand = 4, kFootBand = 5, kSideBand = 5;

bool InFrame(int x, int y, int width, int height) {
  return x < kSideBand || x >= width - kSideBand || y < kTopBand || y >= height - kFootBand;
}

// Where the frame pixel (x, y) of a width x height panel lies on the reference panel:
// the same distance from the nearest edge, along a row or column clear of the corners.
int ReferencePixel(Image reference, int x, int y, int width, int height) {
  const int ref_w = ImageWidth(reference), ref_h = ImageHeight(reference);
  const int rx = x < kSideBand ? x : x >= width - kSideBand ? ref_w - (width - x) : ref_w / 2;
  const int ry = y < kTopBand ? y : y >= height - kFootBand ? ref_h - (height - y) : ref_h / 2;
  return ImagePixel(reference, rx, ry);
}

TEST(PanelFrames, EveryPanelShowsTheOneFrameWithNoTextInIt) {
  TestWorld world;
  const ImageCatalogue& im = world.game.images;
  struct Case {
    const char* name;
    Image panel;
  };
  const Case cases[] = {
      {"player count", im.PlayerCountPanelImage},
      {"new players", im.NewPlayersPanelImage},
      {"save game", im.SaveGamePanelImage},
      {"load game", im.LoadGamePanelImage},
      {"new game", im.NewGamePanelImage},
      {"quit game", im.QuitGamePanelImage},
      {"overwrite", im.OverwriteSavePanelImage},
      {"no saved game", im.NoSavedGamePanelImage},
      {"nothing to save", im.NothingToSavePanelImage},
      {"save failed", im.SaveFailedPanelImage},
      {"record failed", im.RecordFailedPanelImage},
      {"name entry", im.NameEntryPanelImage},
      {"game over", im.GameOverPanelImage},
  };
  // the reference's own bands must be plain lines, or a fault shared by all would pass
  const Image reference = im.NoSavedGamePanelImage;
  const int ref_w = ImageWidth(reference), ref_h = ImageHeight(reference);
  for (int y = 0; y < ref_h; ++y) {
    for (int x = 0; x < ref_w; ++x) {
      if (!InFrame(x, y, ref_w, ref_h)) continue;
      ASSERT_EQ(ImagePixel(reference, x, y), ReferencePixel(reference, x, y, ref_w, ref_h))
          << "no saved game at (" << x << "," << y << ")";
    }
  }
  for (const Case& c : cases) {
    const int width = ImageWidth(c.panel), height = ImageHeight(c.panel);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (InFrame(x, y, width, height) &&
            ImagePixel(c.panel, x, y) != ReferencePixel(reference, x, y, width, height) &&
            wrong++ == 0)
          first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    EXPECT_EQ(wrong, 0) << c.name << ": frame pixels changed, the first at " << first;
  }
}

}  // namespace
}  // namespace quill
