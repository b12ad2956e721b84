/*
 * Builds the image catalogue by decoding four pictures in turn onto page 0 and copying rectangles
 * of it into heap blocks. Each ShowPicture draws over the picture before it, so a group of cuts
 * has to stay between its own decode and the next. Corners are inclusive: x 0 to 14 is 15 pixels.
 */
#include "pictures/load_sprites.h"

#include "pictures/picture_names.h"
#include "pictures/screen_places.h"

namespace quill {

namespace {

// One cut: a block of the rectangle's size from the heap, filled from page 0.
Image CutImage(Platform& platform, int x1, int y1, int x2, int y2) {
  // The size must come from the same four corners as the capture, or the pixels would not fit the
  // block.
  Image block = platform.Allocate(platform.ImageBytes(x1, y1, x2, y2));
  platform.CaptureImage(x1, y1, x2, y2, block);
  return block;
}

Image CutArea(Platform& platform, ScreenArea a) {
  return CutImage(platform, a.left, a.top, a.right, a.bottom);
}

}  // namespace

void LoadSprites(Platform& platform, PictureDecoder& decoder, ImageCatalogue& images, int driver) {
  // The game screen: the clean board and the areas that are put back to clear them.
  decoder.ShowPicture(driver, PictureFileName(kGameScreenPicture));
  images.BoardImage = CutArea(platform, kBoardArea);
  images.DialogAreaImage = CutArea(platform, kDialogArea);
  images.CaptureAreaImage = CutArea(platform, kCaptureArea);
  images.RosterAreaImage = CutArea(platform, kRosterArea);

  // The sprite sheet.
  decoder.ShowPicture(driver, PictureFileName(2));
  for (int k = 1, x1 = 0, x2 = 14; k <= 8; ++k, x1 += 20, x2 += 20)
    images.StoneImages[k] = CutImage(platform, x1, 0, x2, 6);
  // Lies just below stone 8 (x 140 to 154) and has the same 15 by 7 pixels, so it covers a stone
  // exactly.
  images.StoneBlankImage = CutImage(platform, 140, 8, 154, 14);
  for (int k = 1, x1 = 208, x2 = 218; k <= 8; ++k, x1 += 13, x2 += 13)
    images.SmallStoneImages[k] = CutImage(platform, x1, 1, x2, 5);
  for (int j = 1; j <= kGlyphRows; ++j) {
    // Glyph rows are 11 pixels high with no gap: row 1 is y 53 to 63, row 13 is y 185 to 195.
    const int y1 = 53 + 11 * (j - 1);
    const int y2 = 63 + 11 * (j - 1);
    for (int g = 1; g <= kGlyphs; ++g) {
      // the panel's letters and their blank are one pixel wider
      const int x2 = GlyphRight[g] + (j > 11 ? 1 : 0);
      images.GlyphImages[j][g] = CutImage(platform, GlyphLeft[g], y1, x2, y2);
    }
  }
  int tile = 1;
  for (int y1 = 175, y2 = 181, row = 0; row < 3; ++row, y1 += 8, y2 += 8) {
    // x1 takes 452, 468 and 484, so three rows of three fill slots 1 to 9; a fourth column would
    // run past the array.
    for (int x1 = 452, x2 = 466; x1 < 485; x1 += 16, x2 += 16)
      images.BoardTileImages[tile++] = CutImage(platform, x1, y1, x2, y2);
  }
  // The order follows the sheet from left to right: the first is cut at x 510 to 531, the last at
  // x 606 to 627.
  Image* const option_images[4] = {&images.OptionOnImage, &images.OptionOffImage,
                                   &images.AlertLabelImage, &images.AlertLabelOffImage};
  for (int i = 1; i <= 4; ++i)
    *option_images[i - 1] = CutImage(platform, 478 + 32 * i, 187, 499 + 32 * i, 197);

  // The question panels, the pointer and the players' numbers.
  decoder.ShowPicture(driver, PictureFileName(3));
  images.PlayerCountPanelImage = CutImage(platform, 0, 0, 274, 40);
  images.NewPlayersPanelImage = CutImage(platform, 0, 42, 274, 82);
  images.SaveGamePanelImage = CutImage(platform, 0, 84, 274, 124);
  images.LoadGamePanelImage = CutImage(platform, 0, 126, 274, 166);
  images.NewGamePanelImage = CutImage(platform, 278, 42, 552, 82);
  images.QuitGamePanelImage = CutImage(platform, 278, 84, 552, 124);
  images.NameEntryPanelImage = CutImage(platform, 278, 126, 552, 187);
  // The same 14 by 7 pixels as each pointer below, so it covers one exactly.
  images.PointerBlankImage = CutImage(platform, 1, 170, 14, 176);
  for (int i = 1, x1 = 20; i <= 4; ++i, x1 += 19)
    images.PointerImages[i] = CutImage(platform, x1, 170, x1 + 13, 176);
  for (int k = 1; k <= 8; ++k) {
    const int x = 139 + 16 * (k - 1);
    images.PlayerNumberImages[k] = CutImage(platform, x, 174, x + 10, 182);
  }

  // The notices and the end-of-game panel.
  decoder.ShowPicture(driver, PictureFileName(4));
  images.OverwriteSavePanelImage = CutImage(platform, 0, 0, 274, 40);
  images.NoSavedGamePanelImage = CutImage(platform, 0, 42, 274, 82);
  images.NothingToSavePanelImage = CutImage(platform, 0, 84, 274, 124);
  images.SaveFailedPanelImage = CutImage(platform, 0, 126, 274, 166);
  images.RecordFailedPanelImage = CutImage(platform, 278, 42, 552, 82);
  images.GameOverPanelImage = CutImage(platform, 278, 126, 552, 187);

  // Must follow the last cut, which still reads the fourth picture from page 0.
  platform.ClearPage();
}

}  // namespace quill
