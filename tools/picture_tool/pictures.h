// The 34 pictures of the game, each drawn by one procedure from the fonts and the text
// sources. Rectangles the game cuts images from are kept exactly where the sprite
// catalogue (pictures/image_catalogue.h, pictures/load_sprites.cpp) looks for them.
#pragma once

#include <string>
#include <string_view>

#include "pictures/screen_places.h"
#include "tools/picture_tool/canvas.h"
#include "tools/picture_tool/fonts.h"
#include "tools/picture_tool/text_source.h"

namespace art {

// Everything a picture is made from.
struct Sources {
  FontSet fonts;
  TextSections panels;    // text/panels.txt
  TextSections screens;   // text/screens.txt: title, menu, options, game screen
  TextSections help;      // text/help.txt: the twenty help pages
  TextSections info;      // text/info.txt: the five information pages
  TextSections card;      // text/card.txt: the reference card
  TextSections colophon;  // text/colophon.txt
};
Sources LoadSources(const std::string& text_dir);

// Text with {braced} parts in the highlight colour; the braces are not drawn.
int DrawRich(Canvas& c, const Font& font, int x, int y, std::string_view text, int colour,
             int highlight);
int RichWidth(const Font& font, std::string_view text);
int DrawRichCentred(Canvas& c, const Font& font, int centre_x, int y, std::string_view text,
                    int colour, int highlight);

void DrawTitlePicture(Canvas& c, const Sources& s);        // .000
void DrawGameScreen(Canvas& c, const Sources& s);          // .001
void DrawSpriteSheet(Canvas& c, const Sources& s);         // .002
void DrawQuestionPanels(Canvas& c, const Sources& s);      // .003
void DrawNoticePanels(Canvas& c, const Sources& s);        // .004
void DrawMainMenu(Canvas& c, const Sources& s);            // .005
void DrawOptionsScreen(Canvas& c, const Sources& s);       // .006
void DrawInfoPage(Canvas& c, const Sources& s, int page);  // page 1..5: .007-.010, .033
void DrawHelpPage(Canvas& c, const Sources& s, int page);  // page 1..20: .011-.030
void DrawColophon(Canvas& c, const Sources& s);            // .031
void DrawReferenceCard(Canvas& c, const Sources& s);       // .032

// The picture of file number n (0..33).
Canvas DrawPictureNumber(const Sources& s, int number);

// The places panels keep in pictures .003 and .004 (top-left corners).
inline constexpr int kPanelWidth = 275, kPanelHeight = 41, kTallPanelHeight = 62;
// The winner's stone in the end-of-game panel and the name-entry places, from the
// panel's top-left corner (both are tall panels).
inline constexpr int kWinnerStoneDx = quill::kWinnerStoneX - quill::kTallPanelX;
inline constexpr int kWinnerStoneDy = quill::kWinnerStoneY - quill::kTallPanelY;
inline constexpr int kPlayerNumberDx = quill::kPlayerNumberX - quill::kTallPanelX;
inline constexpr int kPlayerNumberDy = quill::kPlayerNumberY - quill::kTallPanelY;
inline constexpr int kNameLettersDx = quill::kPanelLetterX - quill::kTallPanelX;
inline constexpr int kNameLettersDy = quill::kPanelLetterY - quill::kTallPanelY;

}  // namespace art
