// The blank images erase exactly: the stone blank where stones blink, the pointer blank
// where the pointer moves, and the clean dialog area under every panel.
#include <gtest/gtest.h>

#include <string>

#include "rules/game.h"
#include "tests/artwork/screen_probe.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using art_test::FirstDifference;
using art_test::ImageColours;
using art_test::ReadArea;
using art_test::ReadScreen;

// Compares, pixel by pixel, the images used for erasing with the ground they are put on. Each test
// makes its own TestWorld, reads the screen where a stone, pointer or panel stands, and hands both
// sets of colours to FirstDifference, where an empty string means that they agree. The stone and
// dialog tests work on the screen a fresh TestWorld already shows, while the pointer test first
// decodes the menu or options picture over it.
void ShowGamePicture(TestWorld& w, int number) {
  w.game.decoder.ShowPicture(w.game.DisplayDriver,
                             std::string(QUILL_GAME_DIR) + "/" + PictureFileName(number));
}

struct Place {
  int x;
  int y;
};

TEST(StoneBlank, EqualsTheRosterUnderEveryRosterStone) {
  TestWorld world;
  const auto blank = ImageColours(world.game.images.StoneBlankImage);
  for (int k = 1; k <= 8; ++k) {
    // Player 1's stone starts at y 67 and player 8's at y 172. Both corners count, so x 10 to 24
    // and y to y + 6 are the blank's 15 by 7 pixels.
    const int y = 52 + 15 * k;
    EXPECT_EQ(FirstDifference(blank, ReadArea(world.platform, 10, y, 24, y + 6), 15, 10, y), "")
        << "player " << k;
  }
}

TEST(StoneBlank, EqualsTheEndOfGamePanelUnderTheWinnersStone) {
  TestWorld world;
  // The panel's corner is (267, 64), so the stone's place at (357, 79) lies 90 pixels right of it
  // and 15 down, on the panel's own ground.
  world.platform.DrawImage(267, 64, world.game.images.GameOverPanelImage, PutCopy);
  EXPECT_EQ(FirstDifference(ImageColours(world.game.images.StoneBlankImage),
                            ReadArea(world.platform, 357, 79, 371, 85), 15, 357, 79),
            "");
}

TEST(PointerBlank, EqualsTheMenuAndOptionsGroundAtEveryPointerPlace) {
  TestWorld world;
  const auto blank = ImageColours(world.game.images.PointerBlankImage);
  struct Case {
    int picture;
    Place place;
  };
  const Case cases[] = {{5, {259, 53}}, {5, {259, 68}},  {5, {259, 83}},
                        {5, {259, 98}}, {5, {259, 113}}, {5, {259, 128}},
                        {6, {259, 68}}, {6, {259, 83}},  {6, {259, 98}}};
  for (const Case& c : cases) {
    ShowGamePicture(world, c.picture);
    // The 22 by 11 label covers x 255 to 276 and y 96 to 106, so the pointer place at y 98 lies
    // wholly on it; those at y 68 and 83 are untouched.
    if (c.picture == 6) {
      // with sound on the alert row's marker is put first, and the pointer moves over it
      world.platform.DrawImage(255, 96, world.game.images.AlertLabelImage, PutCopy);
    }
    const auto area = ReadArea(world.platform, c.place.x, c.place.y, c.place.x + 13, c.place.y + 6);
    EXPECT_EQ(FirstDifference(blank, area, 14, c.place.x, c.place.y), "")
        << "picture " << c.picture << " at y " << c.place.y;
  }
}

TEST(DialogArea, PutBackRemovesEveryPanel) {
  TestWorld world;
  const ImageCatalogue& im = world.game.images;
  struct Case {
    const char* name;
    Image panel;
    int y;
  };
  const Case cases[] = {
      {"player count", im.PlayerCountPanelImage, 75},
      {"new players", im.NewPlayersPanelImage, 75},
      {"save game", im.SaveGamePanelImage, 75},
      {"load game", im.LoadGamePanelImage, 75},
      {"new game", im.NewGamePanelImage, 75},
      {"quit game", im.QuitGamePanelImage, 75},
      {"overwrite", im.OverwriteSavePanelImage, 75},
      {"no saved game", im.NoSavedGamePanelImage, 75},
      {"nothing to save", im.NothingToSavePanelImage, 75},
      {"save failed", im.SaveFailedPanelImage, 75},
      {"record failed", im.RecordFailedPanelImage, 75},
      {"name entry", im.NameEntryPanelImage, 64},
      {"game over", im.GameOverPanelImage, 64},
  };
  const auto clean = ReadScreen(world.platform);
  for (const Case& c : cases) {
    world.platform.DrawImage(267, c.y, c.panel, PutCopy);
    // A panel that drew nothing would pass the check after the restore, so it must first be seen
    // to change the screen.
    EXPECT_NE(FirstDifference(clean, ReadScreen(world.platform)), "") << c.name << " shows";
    // The area covers x 251 to 557 and y 51 to 139. The panels span x 267 to 541 and at most y 64
    // to 125, so this one image removes both panel heights.
    world.platform.DrawImage(251, 51, im.DialogAreaImage, PutCopy);
    EXPECT_EQ(FirstDifference(clean, ReadScreen(world.platform)), "") << c.name;
  }
}

}  // namespace
}  // namespace quill
