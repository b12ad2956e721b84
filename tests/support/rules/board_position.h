// Board positions for tests, written as short strings, put straight on the screen and
// into the lists without playing turns.
//
// A point is a column letter and a row number: columns a..z are 1..26 and A, B are 27
// and 28 (x = 181 + 16 (column - 1)); rows 1..22 run top to bottom (y = 8 + 8 (row - 1)).
// So a1 is (181, 8), B1 (613, 8), a22 (181, 176), B22 (613, 176).
// A position is a list of points separated by blanks; "N:" (N = 1..8) names the player
// of the points after it, alone or glued to the next point:
//   Place(world, "1:e5 f5 g5 2:h5 h6");   // player 1 on e5 f5 g5, player 2 on h5 h6
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "rules/game_record.h"
#include "rules/point_names.h"  // PointName
#include "tests/support/rules/test_world.h"

namespace quill {

struct PlacedStone {
  Point point;
  int player = 0;
};

// "e5" -> (245, 40). Throws std::invalid_argument on anything that is not a point.
Point ParsePoint(std::string_view name);
// The stones a position string names, in order. Throws std::invalid_argument.
std::vector<PlacedStone> ParsePosition(std::string_view position);

// Puts player's stone on the point as a placement does, without the rules: draws
// StoneImages[player] with PutCopy, appends the move and removes the point from
// FreePoints. Throws std::logic_error when the point is not free.
// Each helper takes the TestWorld or just its game (for a world with its own host).
void PlaceStone(Game& game, Point point, int player);
template <class G>
inline void PlaceStone(TestWorldOf<G>& world, Point point, int player) {
  PlaceStone(world.game, point, player);
}
// Places every stone of the position, in order.
void Place(Game& game, std::string_view position);
template <class G>
inline void Place(TestWorldOf<G>& world, std::string_view position) {
  Place(world.game, position);
}
// Places one stone (e.g. "2:h5") and makes it the stone just placed: CursorX, CursorY
// and CurrentPlayer are set to it, as the turn leaves them before the rules run.
void PlaceNewStone(Game& game, std::string_view stone);
template <class G>
inline void PlaceNewStone(TestWorldOf<G>& world, std::string_view stone) {
  PlaceNewStone(world.game, stone);
}

// The player whose colour the point's probe pixel shows; 0 empty, -1 any other colour.
int StoneAt(const Game& game, Point point);
int StoneAt(const Game& game, std::string_view point_name);
template <class G>
inline int StoneAt(const TestWorldOf<G>& world, Point point) {
  return StoneAt(world.game, point);
}
template <class G>
inline int StoneAt(const TestWorldOf<G>& world, std::string_view point_name) {
  return StoneAt(world.game, point_name);
}

// The board as read from the probe pixels, one text row per board row: '.' empty,
// '1'..'8' a player's stone, '?' any other colour; with column letters and row numbers.
std::string DescribeBoard(const Game& game);
template <class G>
inline std::string DescribeBoard(const TestWorldOf<G>& world) {
  return DescribeBoard(world.game);
}
// The lists in a few lines: counts, the move log, the free points out of row order.
std::string DescribeLists(const Game& game);

// The rectangle at (x, y) of page 0 holds exactly the image's pixels.
bool ShowsImage(Platform& platform, int x, int y, const uint8_t* image);

// The screen and the lists agree: every free point is listed once and shows empty, every
// move-log point shows its player's colour and appears once, FreeCount + MoveCount is
// 616, and every point is in exactly one of the two. The failure message shows both.
::testing::AssertionResult ListsAgreeWithBoard(const Game& game);
template <class G>
inline ::testing::AssertionResult ListsAgreeWithBoard(const TestWorldOf<G>& world) {
  return ListsAgreeWithBoard(world.game);
}

}  // namespace quill
