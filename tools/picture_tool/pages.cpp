// The full-screen pages: five information pages, twenty help pages, the reference card
// of F6 and the colophon. Their words are in text/*.txt; a page's lines are drawn top to
// bottom in the body font with these marks:
//   # Heading            the page's heading in the bar at the top
//   ! Subheading         a line in the heading colour
//   {text}               keys and names picked out in yellow
//   @at X Y              the lines that follow start at (X, Y)
//   @board X Y C R POS   a piece of board with stones (see motif.h)
//   @label X Y TEXT      small print at (X, Y)
//   @stone X Y K         player K's stone with its top-left corner at (X, Y)
//   @small               the lines that follow are in the small font; @body goes back
//   (empty line)         half a line of space
#include <sstream>
#include <stdexcept>

#include "rules/board_geometry.h"
#include "tools/picture_tool/motif.h"
#include "tools/picture_tool/pictures.h"
#include "tools/picture_tool/sprites.h"

namespace art {

namespace {

constexpr int kMargin = 16;
constexpr int kBodyTop = 25;
constexpr int kLineStep = 10;
constexpr int kSmallLineStep = 9;
constexpr int kFooterTop = 188;

void DrawHeadingBar(Canvas& c, const Sources& s, const std::string& heading) {
  c.Fill(0, 0, kWidth - 1, 18, Blue);
  c.HLine(0, kWidth - 1, 19, LightBlue);
  c.HLine(0, kWidth - 1, 20, Cyan);
  // a stone at each end of the bar
  c.Fill(kMargin - 2, 5, kMargin + 16, 13, kStoneGround);
  DrawStone(c, kMargin, 6, LightBlue);
  c.Fill(kWidth - kMargin - 17, 5, kWidth - kMargin + 1, 13, kStoneGround);
  DrawStone(c, kWidth - kMargin - 15, 6, LightRed);
  s.fonts.heading.DrawCentred(c, kWidth / 2, 3, heading, White);
}

void DrawFooter(Canvas& c, const Sources& s, const std::string& left, const std::string& right) {
  c.HLine(0, kWidth - 1, kFooterTop - 1, DarkGrey);
  DrawRich(c, s.fonts.small, kMargin, kFooterTop + 2, left, LightGrey, Yellow);
  DrawRich(c, s.fonts.small, kWidth - kMargin - RichWidth(s.fonts.small, right), kFooterTop + 2,
           right, LightGrey, Yellow);
}

struct Box {
  int x1, y1, x2, y2;
  bool Meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

// Where the drawings of a page go, so that the text can be checked against them.
std::vector<Box> DrawingBoxes(const Sources& s, const std::vector<std::string>& lines) {
  std::vector<Box> boxes;
  for (const std::string& line : lines) {
    std::istringstream in(line.size() > 1 && line[0] == '@' ? line.substr(1) : "");
    std::string word;
    in >> word;
    int x = 0, y = 0;
    in >> x >> y;
    if (word == "board") {
      int cols = 0, rows = 0;
      in >> cols >> rows;
      boxes.push_back({x - 9, y - 5, x + 16 * (cols - 1) + 23, y + 8 * (rows - 1) + 11});
    } else if (word == "stone") {
      boxes.push_back({x - 1, y - 1, x + kStoneWidth, y + kStoneHeight});
    } else if (word == "label") {
      std::string rest;
      std::getline(in, rest);
      boxes.push_back({x, y, x + RichWidth(s.fonts.small, rest) - 1, y + 7});
    }
  }
  return boxes;
}

// A page whose text runs off the page, into the footer, over a drawing or into another
// line of text (an @at that starts above where the lines before it end) is not drawn: the
// picture tool stops, naming the line.
void DrawPageBody(Canvas& c, const Sources& s, const std::vector<std::string>& lines,
                  const std::string& where) {
  const std::vector<Box> drawings = DrawingBoxes(s, lines);
  std::vector<Box> texts;
  int x = kMargin;
  int y = kBodyTop;
  bool small = false;
  for (const std::string& line : lines) {
    if (line.rfind("#", 0) == 0) continue;
    if (line.empty()) {
      y += 5;
      continue;
    }
    if (line[0] == '@') {
      std::istringstream in(line.substr(1));
      std::string word;
      in >> word;
      if (word == "at") {
        in >> x >> y;
      } else if (word == "board") {
        int bx = 0, by = 0, cols = 0, rows = 0;
        std::string position;
        in >> bx >> by >> cols >> rows >> position;
        DrawBoardMotif(c, bx, by, cols, rows, position);
      } else if (word == "label") {
        int lx = 0, ly = 0;
        in >> lx >> ly;
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        DrawRich(c, s.fonts.small, lx, ly, rest, LightGrey, Yellow);
      } else if (word == "stone") {
        int sx = 0, sy = 0, k = 1;
        in >> sx >> sy >> k;
        c.Fill(sx - 1, sy - 1, sx + kStoneWidth, sy + kStoneHeight, kStoneGround);
        DrawStone(c, sx, sy, quill::PlayerColour[k]);
      } else if (word == "small") {
        small = true;
      } else if (word == "body") {
        small = false;
      } else {
        throw std::runtime_error(where + ": unknown mark @" + word);
      }
      continue;
    }
    const Font& font = small ? s.fonts.small : s.fonts.body;
    std::string text = line;
    int colour = LightGrey;
    if (text[0] == '!') {
      text.erase(0, text.size() > 1 && text[1] == ' ' ? 2 : 1);
      colour = LightCyan;
    }
    const int end = DrawRich(c, font, x, y, text, colour, Yellow);
    if (end > kWidth - kMargin + 2) throw std::runtime_error(where + ": line too long: " + line);
    if (y + 8 > kFooterTop - 2)
      throw std::runtime_error(where + ": text runs into the footer: " + line);
    const Box text_box{x, y, end - 3, y + 7};
    for (const Box& d : drawings)
      if (text_box.Meets(d))
        throw std::runtime_error(where + ": text runs over a drawing: " + line);
    for (const Box& t : texts)
      if (text_box.Meets(t))
        throw std::runtime_error(where + ": text runs into another line: " + line);
    texts.push_back(text_box);
    y += small ? kSmallLineStep : kLineStep;
  }
}

std::string HeadingOf(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.rfind("# ", 0) == 0) return line.substr(2);
  return {};
}

void DrawTextPage(Canvas& c, const Sources& s, const std::vector<std::string>& lines,
                  const std::string& where, const std::string& left, const std::string& right) {
  c.Fill(0, 0, kWidth - 1, kHeight - 1, Black);
  DrawHeadingBar(c, s, HeadingOf(lines));
  DrawPageBody(c, s, lines, where);
  DrawFooter(c, s, left, right);
}

std::string PagingKeys(const TextSections& sections, int page, int last) {
  const auto& keys = Section(sections, "keys");
  // the first page cannot go back and the last cannot go on
  if (page == 1) return keys.at(0);
  if (page == last) return keys.at(1);
  return keys.at(2);
}

}  // namespace

void DrawHelpPage(Canvas& c, const Sources& s, int page) {
  const std::string name = "page " + std::to_string(page);
  const auto& keys = Section(s.help, "keys");
  DrawTextPage(c, s, Section(s.help, name), "help " + name,
               keys.at(3) + " " + std::to_string(page) + " / 20", PagingKeys(s.help, page, 20));
}

void DrawInfoPage(Canvas& c, const Sources& s, int page) {
  const std::string name = "page " + std::to_string(page);
  const auto& keys = Section(s.info, "keys");
  DrawTextPage(c, s, Section(s.info, name), "info " + name,
               keys.at(3) + " " + std::to_string(page) + " / 5", PagingKeys(s.info, page, 5));
}

void DrawReferenceCard(Canvas& c, const Sources& s) {
  const auto& lines = Section(s.card, "card");
  DrawTextPage(c, s, lines, "card", Section(s.card, "footer").at(0),
               Section(s.card, "footer").at(1));
}

void DrawColophon(Canvas& c, const Sources& s) {
  const auto& lines = Section(s.colophon, "colophon");
  DrawTextPage(c, s, lines, "colophon", Section(s.colophon, "footer").at(0),
               Section(s.colophon, "footer").at(1));
}

}  // namespace art
