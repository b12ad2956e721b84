/*
 * Loads the fonts and text sections, draws lines whose braces mark highlighted parts, and sends
 * each picture number to its drawing function.
 */
#include <stdexcept>

#include "tools/picture_tool/pictures.h"

namespace art {

Sources LoadSources(const std::string& text_dir) {
  // The order must match the members of Sources, which are filled by position.
  return Sources{
      FontSet::Load(),
      ReadSections(text_dir + "/panels.txt"),
      ReadSections(text_dir + "/screens.txt"),
      ReadSections(text_dir + "/help.txt"),
      ReadSections(text_dir + "/info.txt"),
      ReadSections(text_dir + "/card.txt"),
      ReadSections(text_dir + "/colophon.txt"),
  };
}

int DrawRich(Canvas& c, const Font& font, int x, int y, std::string_view text, int colour,
             int highlight) {
  int ink = colour;
  size_t start = 0;
  // The loop runs one step past the last character so that the final stretch is drawn too. "Press
  // {F1} now" is drawn in three pieces, the middle one in highlight; the braces take no room.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '{' || text[i] == '}') {
      x = font.Draw(c, x, y, text.substr(start, i - start), ink);
      if (i < text.size()) ink = text[i] == '{' ? highlight : colour;
      start = i + 1;
    }
  }
  return x;
}

int RichWidth(const Font& font, std::string_view text) {
  std::string plain;
  // Braces are left out as DrawRich leaves them out, so half this width centres the text.
  for (char ch : text)
    if (ch != '{' && ch != '}') plain += ch;
  return font.Width(plain);
}

int DrawRichCentred(Canvas& c, const Font& font, int centre_x, int y, std::string_view text,
                    int colour, int highlight) {
  return DrawRich(c, font, centre_x - RichWidth(font, text) / 2, y, text, colour, highlight);
}

Canvas DrawPictureNumber(const Sources& s, int number) {
  // Page numbers are rebased: 7..10 give info pages 1..4, 11..30 give help pages 1..20, and 33
  // gives info page 5.
  Canvas c;
  if (number == 0)
    DrawTitlePicture(c, s);
  else if (number == 1)
    DrawGameScreen(c, s);
  else if (number == 2)
    DrawSpriteSheet(c, s);
  else if (number == 3)
    DrawQuestionPanels(c, s);
  else if (number == 4)
    DrawNoticePanels(c, s);
  else if (number == 5)
    DrawMainMenu(c, s);
  else if (number == 6)
    DrawOptionsScreen(c, s);
  else if (number >= 7 && number <= 10)
    DrawInfoPage(c, s, number - 6);
  else if (number >= 11 && number <= 30)
    DrawHelpPage(c, s, number - 10);
  else if (number == 31)
    DrawColophon(c, s);
  else if (number == 32)
    DrawReferenceCard(c, s);
  else if (number == 33)
    DrawInfoPage(c, s, 5);
  else
    throw std::runtime_error("there is no picture " + std::to_string(number));
  return c;
}

}  // namespace art
