// Every image the game draws, cut once at start-up from pictures .001 to .004 (see
// LoadSprites) and never freed. Arrays are indexed from 1 like the players, glyphs and
// tiles they hold; slot 0 is unused.
#pragma once

#include <array>

#include "platform/platform.h"

namespace quill {

inline constexpr int kGlyphRows = 13;
inline constexpr int kGlyphs = 27;

// Left and right pixel columns of glyph g (1..27; A = 1 .. Z = 26) in the glyph rows
// of picture .002. Rows 12 and 13 are cut one pixel wider.
inline constexpr std::array<int, kGlyphs + 1> GlyphLeft = {
    0,   0,   16,  33,  50,  67,  82,  97,  114, 131, 143, 159, 176, 191,
    209, 226, 243, 259, 276, 292, 308, 325, 341, 358, 378, 395, 411, 421};
inline constexpr std::array<int, kGlyphs + 1> GlyphRight = {
    0,   6,   23,  40,  57,  73,  88,  104, 121, 133, 149, 166, 182, 199,
    216, 233, 249, 266, 282, 299, 316, 331, 348, 368, 385, 401, 419, 429};

struct ImageCatalogue {
  // from .001, the game screen
  Image BoardImage = nullptr;
  Image DialogAreaImage = nullptr;
  Image CaptureAreaImage = nullptr;
  Image RosterAreaImage = nullptr;
  // from .002, the sprite sheet
  std::array<Image, 9> StoneImages{};
  Image StoneBlankImage = nullptr;
  std::array<Image, 9> SmallStoneImages{};
  std::array<std::array<Image, kGlyphs + 1>, kGlyphRows + 1> GlyphImages{};
  std::array<Image, 10> BoardTileImages{};
  Image OptionOnImage = nullptr;
  Image OptionOffImage = nullptr;
  Image AlertLabelImage = nullptr;
  Image AlertLabelOffImage = nullptr;
  // from .003, the question panels and pointers
  Image PlayerCountPanelImage = nullptr;
  Image NewPlayersPanelImage = nullptr;
  Image SaveGamePanelImage = nullptr;
  Image LoadGamePanelImage = nullptr;
  Image NewGamePanelImage = nullptr;
  Image QuitGamePanelImage = nullptr;
  Image NameEntryPanelImage = nullptr;
  Image PointerBlankImage = nullptr;
  std::array<Image, 5> PointerImages{};
  std::array<Image, 9> PlayerNumberImages{};
  // from .004, the notices and the end-of-game panel
  Image OverwriteSavePanelImage = nullptr;
  Image NoSavedGamePanelImage = nullptr;
  Image NothingToSavePanelImage = nullptr;
  Image SaveFailedPanelImage = nullptr;
  Image RecordFailedPanelImage = nullptr;
  Image GameOverPanelImage = nullptr;
  // captured from the screen when needed, in blocks of the screens that use them
  Image ScreenBackupImage = nullptr;
  Image DialogBackupImage = nullptr;
};

}  // namespace quill
