// The pictures as files and the catalogue cut from them: every rectangle has its size,
// and LoadSprites leaves the drawing page clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/load_sprites.h"
#include "rules/game.h"
#include "tests/artwork/screen_probe.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using art_test::ImageHeight;
using art_test::ImageWidth;

// Checks the picture files at three stages: the raw header bytes, the decoded pages, and the
// images cut from them. The header test reads the files directly, the decoding test draws them
// through a PictureDecoder on a bare Platform, and the size tests look into the catalogue of a
// ready TestWorld. The last test calls LoadSprites itself, so it must attach the driver and open
// the display first, in the order the program's start-up uses.
std::string GamePath(int picture) {
  return std::string(QUILL_GAME_DIR) + "/" + PictureFileName(picture);
}

TEST(PictureFiles, AreFourPlane640By200PcxWithTheStandardPalette) {
  // Sixteen colours of three bytes each, red, green, blue, as they stand in the header from offset
  // 16. Colour 6 is the one that breaks the pattern: AA 55 00, a brown, where the others would
  // suggest AA AA 00.
  constexpr std::array<uint8_t, 48> kColourMap = {
      0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA,
      0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA,
      0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
      0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF};
  for (int n = 0; n <= 33; ++n) {
    SCOPED_TRACE(PictureFileName(n));
    std::ifstream in(GamePath(n), std::ios::binary);
    // An ASSERT ends the whole test at this file, because the header checks mean nothing without
    // its bytes. The EXPECTs further down carry on, so one run reports every wrong field.
    ASSERT_TRUE(in) << "missing";
    std::vector<uint8_t> header(128);
    in.read(reinterpret_cast<char*>(header.data()), 128);
    ASSERT_EQ(in.gcount(), 128);
    // Header words are stored low byte first: 639 stands as 7F 02, which gives 127 + 2 * 256.
    const auto word = [&](int at) { return header[at] | (header[at + 1] << 8); };
    EXPECT_EQ(header[0], 10);  // manufacturer
    EXPECT_EQ(header[1], 5);   // version
    EXPECT_EQ(header[2], 1);   // run-length coded
    EXPECT_EQ(header[3], 1);   // bits per pixel and plane
    EXPECT_EQ(word(4), 0);
    EXPECT_EQ(word(6), 0);
    // The right and bottom edges are themselves part of the picture, so 0 to 639 and 0 to 199 make
    // 640 by 200.
    EXPECT_EQ(word(8), 639);
    EXPECT_EQ(word(10), 199);
    EXPECT_EQ(header[65], 4);  // planes
    // Each plane holds one bit per pixel, so 80 bytes make the 640 pixels of a line.
    EXPECT_EQ(word(66), 80);   // bytes per plane line
    EXPECT_TRUE(std::equal(kColourMap.begin(), kColourMap.end(), header.begin() + 16));
  }
}

// Each file holds its own picture: none is blank and no two are the same (a page written
// under another page's number would show up here).
TEST(PictureFiles, EveryPictureDecodesToAPictureOfItsOwn) {
  ScriptedHost host;
  Platform platform(host);
  PictureDecoder decoder(platform);
  std::vector<std::vector<uint8_t>> pages;
  for (int n = 0; n <= 33; ++n) {
    // Without this, pixels left by the picture before could hide that a file draws little or
    // nothing.
    platform.ClearPage();
    decoder.ShowPicture(4, GamePath(n));
    const auto& bytes = platform.Pages().page[0].bytes;
    // The bytes are copied because the next pass draws over the same page.
    pages.emplace_back(bytes.begin(), bytes.end());
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; }))
        << PictureFileName(n) << " is blank";
    // Comparing with the earlier pages only is enough to meet each pair once.
    for (int m = 0; m < n; ++m)
      EXPECT_NE(pages[m], pages[n]) << PictureFileName(m) << " and " << PictureFileName(n);
  }
}

// The image is named by a pointer to member, so a row holds no image itself; the test applies it
// to the catalogue of its own world.
struct SizeCase {
  const char* name;
  Image ImageCatalogue::*image;
  int width;
  int height;
};

TEST(Catalogue, EveryNamedImageHasTheSizeOfItsRectangle) {
  TestWorld world;
  const ImageCatalogue& images = world.game.images;
  // A blank has to be as large as what it erases: StoneBlankImage has the 15 by 7 of the
  // StoneImages, and PointerBlankImage the 14 by 7 of the PointerImages checked below.
  const SizeCase cases[] = {
      {"BoardImage", &ImageCatalogue::BoardImage, 452, 179},
      {"DialogAreaImage", &ImageCatalogue::DialogAreaImage, 307, 89},
      {"CaptureAreaImage", &ImageCatalogue::CaptureAreaImage, 59, 116},
      {"RosterAreaImage", &ImageCatalogue::RosterAreaImage, 101, 125},
      {"StoneBlankImage", &ImageCatalogue::StoneBlankImage, 15, 7},
      {"OptionOnImage", &ImageCatalogue::OptionOnImage, 22, 11},
      {"OptionOffImage", &ImageCatalogue::OptionOffImage, 22, 11},
      {"AlertLabelImage", &ImageCatalogue::AlertLabelImage, 22, 11},
      {"AlertLabelOffImage", &ImageCatalogue::AlertLabelOffImage, 22, 11},
      {"PlayerCountPanelImage", &ImageCatalogue::PlayerCountPanelImage, 275, 41},
      {"NewPlayersPanelImage", &ImageCatalogue::NewPlayersPanelImage, 275, 41},
      {"SaveGamePanelImage", &ImageCatalogue::SaveGamePanelImage, 275, 41},
      {"LoadGamePanelImage", &ImageCatalogue::LoadGamePanelImage, 275, 41},
      {"NewGamePanelImage", &ImageCatalogue::NewGamePanelImage, 275, 41},
      {"QuitGamePanelImage", &ImageCatalogue::QuitGamePanelImage, 275, 41},
      {"NameEntryPanelImage", &ImageCatalogue::NameEntryPanelImage, 275, 62},
      {"PointerBlankImage", &ImageCatalogue::PointerBlankImage, 14, 7},
      {"OverwriteSavePanelImage", &ImageCatalogue::OverwriteSavePanelImage, 275, 41},
      {"NoSavedGamePanelImage", &ImageCatalogue::NoSavedGamePanelImage, 275, 41},
      {"NothingToSavePanelImage", &ImageCatalogue::NothingToSavePanelImage, 275, 41},
      {"SaveFailedPanelImage", &ImageCatalogue::SaveFailedPanelImage, 275, 41},
      {"RecordFailedPanelImage", &ImageCatalogue::RecordFailedPanelImage, 275, 41},
      {"GameOverPanelImage", &ImageCatalogue::GameOverPanelImage, 275, 62},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Image image = images.*c.image;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(image), c.width);
    EXPECT_EQ(ImageHeight(image), c.height);
  }
  // The numbered images count from 1, like the players, so entry 0 is not looked at.
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("player " + std::to_string(k));
    EXPECT_EQ(ImageWidth(images.StoneImages[k]), 15);
    EXPECT_EQ(ImageHeight(images.StoneImages[k]), 7);
    EXPECT_EQ(ImageWidth(images.SmallStoneImages[k]), 11);
    EXPECT_EQ(ImageHeight(images.SmallStoneImages[k]), 5);
    EXPECT_EQ(ImageWidth(images.PlayerNumberImages[k]), 11);
    EXPECT_EQ(ImageHeight(images.PlayerNumberImages[k]), 9);
  }
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(ImageWidth(images.PointerImages[i]), 14);
    EXPECT_EQ(ImageHeight(images.PointerImages[i]), 7);
  }
  for (int t = 1; t <= 9; ++t) {
    EXPECT_EQ(ImageWidth(images.BoardTileImages[t]), 15);
    EXPECT_EQ(ImageHeight(images.BoardTileImages[t]), 7);
  }
}

TEST(Catalogue, GlyphRowsTwelveAndThirteenAreOnePixelWider) {
  TestWorld world;
  const ImageCatalogue& images = world.game.images;
  for (int g = 1; g <= kGlyphs; ++g) {
    // GlyphLeft and GlyphRight both name columns inside the glyph, hence the 1 added.
    const int width = GlyphRight[g] - GlyphLeft[g] + 1;
    for (int j = 1; j <= kGlyphRows; ++j) {
      SCOPED_TRACE("row " + std::to_string(j) + " glyph " + std::to_string(g));
      EXPECT_EQ(ImageWidth(images.GlyphImages[j][g]), j > 11 ? width + 1 : width);
      EXPECT_EQ(ImageHeight(images.GlyphImages[j][g]), 11);
    }
  }
  // The loop takes its widths from the glyph tables, so these two fixed numbers would still catch
  // a wrong table entry for the first glyph.
  EXPECT_EQ(ImageWidth(images.GlyphImages[1][1]), 7);  // A
  EXPECT_EQ(ImageWidth(images.GlyphImages[12][1]), 8);
}

TEST(Catalogue, LoadSpritesLeavesTheDrawingPageClear) {
  test::GameDirectory directory;
  ScriptedHost host;
  Platform platform(host);
  Game game(platform);
  ASSERT_GE(platform.AttachDisplayDriver(), 0);
  int driver = 4, mode = 0;
  platform.OpenDisplay(driver, mode);
  platform.ShowPage(1);
  LoadSprites(platform, game.decoder, game.images, driver);
  // Counts the lit pixels instead of stopping at the first, so a failure tells how much was left
  // behind.
  int lit = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) lit += platform.ReadPixel(x, y) != 0;
  EXPECT_EQ(lit, 0);
  // A page that was never drawn on would be clear too; this asks that an image was really cut.
  EXPECT_NE(game.images.GameOverPanelImage, nullptr);
}

}  // namespace
}  // namespace quill
