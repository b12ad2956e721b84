/*
 * Turns position strings into stones on the screen and in the lists, and reads the board back for
 * checks and failure messages. PlaceStone is where the screen, the move log and FreePoints change
 * together; the other placing helpers parse first and then go through it. StoneAt goes by the
 * screen alone, which lets ListsAgreeWithBoard compare two independent records of the same game.
 */
#include "tests/support/rules/board_position.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "rules/board.h"
#include "rules/point_names.h"

namespace quill {

Point ParsePoint(std::string_view name) {
  const std::optional<Point> point = ParsePointName(name);
  if (!point) throw std::invalid_argument("not a board point: \"" + std::string(name) + "\"");
  return *point;
}

// The player carries over from word to word: "1:e5 f5 2: h5" gives e5 and f5 to player 1 and h5 to
// player 2. A prefix is a single digit, so "12:e5" throws.
std::vector<PlacedStone> ParsePosition(std::string_view position) {
  std::vector<PlacedStone> stones;
  int player = 0;
  std::istringstream words{std::string(position)};
  std::string word;
  while (words >> word) {
    std::string_view rest(word);
    const size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view number = rest.substr(0, colon);
      if (number.size() != 1 || number[0] < '1' || number[0] > '8') {
        throw std::invalid_argument("not a player prefix: \"" + word + "\"");
      }
      player = number[0] - '0';
      rest = rest.substr(colon + 1);
      if (rest.empty()) continue;
    }
    if (player == 0) {
      throw std::invalid_argument("point before any player prefix: \"" + word + "\"");
    }
    stones.push_back(PlacedStone{ParsePoint(rest), player});
  }
  return stones;
}

// Both checks come before the first change, so a throw leaves the screen and the lists as they
// were. The lists count from 1, which leaves index 0 to mean not found.
void PlaceStone(Game& g, Point point, int player) {
  if (player < 1 || player > 8) throw std::logic_error("no player " + std::to_string(player));
  int index = 0;
  for (int i = 1; i <= g.FreeCount; ++i) {
    if (g.FreePoints[i] == point) {
      index = i;
      break;
    }
  }
  if (index == 0) throw std::logic_error(PointName(point) + " is not a free point");
  g.platform.DrawImage(point.x, point.y, g.images.StoneImages[player], PutCopy);
  // A logged move must also leave FreePoints, or the two counts would no longer add up to kPoints.
  AppendMove(g, point.x, point.y, player);
  RemoveFreePoint(g, index);
}

// The whole string is parsed before the first stone goes down, so a misspelt point changes
// nothing; a point already taken throws midway and leaves the earlier stones in place.
void Place(Game& game, std::string_view position) {
  for (const PlacedStone& s : ParsePosition(position)) PlaceStone(game, s.point, s.player);
}

void PlaceNewStone(Game& game, std::string_view stone) {
  const std::vector<PlacedStone> stones = ParsePosition(stone);
  if (stones.size() != 1) {
    throw std::invalid_argument("one stone expected: \"" + std::string(stone) + "\"");
  }
  PlaceStone(game, stones[0].point, stones[0].player);
  game.CursorX = stones[0].point.x;
  game.CursorY = stones[0].point.y;
  game.CurrentPlayer = stones[0].player;
}

int StoneAt(const Game& game, Point point) {
  const int colour = ProbeColour(game, point.x, point.y);
  if (colour == EmptyColour) return 0;
  // PlayerOfColour gives 0 for a colour that is no player's; it becomes -1 here so that it is not
  // mistaken for an empty point.
  const int player = PlayerOfColour(colour);
  return player == 0 ? -1 : player;
}

int StoneAt(const Game& game, std::string_view point_name) {
  return StoneAt(game, ParsePoint(point_name));
}

std::string DescribeBoard(const Game& game) {
  std::string text = "    ";
  for (int c = 1; c <= kColumns; ++c) text += PointName(Point{ColumnX[c], kFirstY}).front();
  text += '\n';
  for (int r = 1; r <= kRows; ++r) {
    const std::string number = std::to_string(r);
    // Pads the number to three places plus a blank, matching the four blanks before the column
    // letters: "  5 " and " 12 ".
    text += std::string(3 - number.size(), ' ') + number + ' ';
    for (int c = 1; c <= kColumns; ++c) {
      const int stone = StoneAt(game, Point{ColumnX[c], RowY[r]});
      text += stone == 0 ? '.' : stone < 0 ? '?' : static_cast<char>('0' + stone);
    }
    text += '\n';
  }
  return text;
}

std::string DescribeLists(const Game& game) {
  std::string text = "FreeCount " + std::to_string(game.FreeCount) + ", MoveCount " +
                     std::to_string(game.MoveCount) + "\nmoves:";
  // The bound by kPoints matters because ListsAgreeWithBoard also calls this when the counts
  // themselves are out of range.
  for (int i = 1; i <= game.MoveCount && i <= kPoints; ++i) {
    text.append(" ").append(std::to_string(game.MovePlayer[i])).append(":");
    text.append(PointName(Point{game.MoveX[i], game.MoveY[i]}));
  }
  text += "\nfree points out of row order:";
  Point before{0, 0};
  for (int i = 1; i <= game.FreeCount && i <= kPoints; ++i) {
    const Point p = game.FreePoints[i];
    // Each point is compared with its neighbour in the list, not with the highest so far: in a1,
    // c1, b1, d1 only #3=b1 is reported. A point repeated directly after itself is reported too.
    if (p.y < before.y || (p.y == before.y && p.x <= before.x)) {
      text.append(" #").append(std::to_string(i)).append("=").append(PointName(p));
    }
    before = p;
  }
  return text + "\n";
}

bool ShowsImage(Platform& platform, int x, int y, const uint8_t* image) {
  if (image == nullptr) return false;
  // Sizes are stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
  const int width = image[0] | (image[1] << 8);
  const int height = image[2] | (image[3] << 8);
  if (width <= 0 || height <= 0) return false;
  const size_t bytes = platform.ImageBytes(x, y, x + width - 1, y + height - 1);
  std::vector<uint8_t> shown(bytes);
  platform.CaptureImage(x, y, x + width - 1, y + height - 1, shown.data());
  // Compares the captured block whole, so image must hold at least as many bytes as ImageBytes
  // gives for its size.
  return std::equal(shown.begin(), shown.end(), image);
}

::testing::AssertionResult ListsAgreeWithBoard(const Game& g) {
  std::ostringstream faults;
  // Counts out of range would make the loops below read past the lists, so they are reported
  // alone.
  if (g.FreeCount < 0 || g.FreeCount > kPoints || g.MoveCount < 0 || g.MoveCount > kPoints) {
    faults << "counts out of range\n";
  } else {
    if (g.FreeCount + g.MoveCount != kPoints) faults << "FreeCount + MoveCount is not 616\n";
    // The sum of the counts cannot show a point listed twice while another is missing; this tally
    // gives 2 for the one and 0 for the other. Entries that are not board points are skipped
    // before GridIndex is used on them.
    std::array<int, kPoints> listed{};  // how often each point is in either list
    for (int i = 1; i <= g.FreeCount; ++i) {
      const Point p = g.FreePoints[i];
      if (!IsBoardPoint(p.x, p.y)) {
        faults << "free entry " << i << " is not a point: " << PointName(p) << "\n";
        continue;
      }
      ++listed[GridIndex(p)];
      if (StoneAt(g, p) != 0) faults << "free point " << PointName(p) << " is not empty\n";
    }
    for (int i = 1; i <= g.MoveCount; ++i) {
      const Point p{g.MoveX[i], g.MoveY[i]};
      if (!IsBoardPoint(p.x, p.y)) {
        faults << "move " << i << " is not a point: " << PointName(p) << "\n";
        continue;
      }
      ++listed[GridIndex(p)];
      if (StoneAt(g, p) != g.MovePlayer[i]) {
        faults << "move " << i << " " << g.MovePlayer[i] << ":" << PointName(p)
               << " does not show that player's stone\n";
      }
    }
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        const Point p{ColumnX[c], RowY[r]};
        const int times = listed[GridIndex(p)];
        if (times != 1) faults << PointName(p) << " is listed " << times << " times\n";
      }
    }
  }
  const std::string found = faults.str();
  if (found.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\n" << found << DescribeBoard(g) << DescribeLists(g);
}

}  // namespace quill
