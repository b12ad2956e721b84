#include "rules/seen_marks.h"

#include <algorithm>
#include <array>

#include "pictures/screen_places.h"
#include "rules/board_geometry.h"

namespace quill {

namespace {

constexpr int kStoneWidth = 15, kStoneHeight = 7;
constexpr int kSmallStoneWidth = 11, kSmallStoneHeight = 5;
constexpr int kSmallProbeDx = 5, kSmallProbeDy = 2;
// A second pixel of the stone's own colour, two rows above the probe (one for the small
// stones): the stones' top rows are their colour at the probe's column.
constexpr int kSecondProbeDy = -2, kSmallSecondProbeDy = -1;
// The roster row framed for the player to move: from the stone to the end of the name.
constexpr int kTurnRowX = 8, kTurnRowWidth = 99, kTurnRowHeight = 14;
constexpr int kTurnRowAboveName = 2;
// Pixels of the game screen no panel covers and no move changes (the title, the frame
// of the board, the roster's heading rule, the key strip's corner): while they show as
// they did, the game screen is on show.
constexpr std::array<Point, 5> kScreenCheckPixels = {{
    {2, 2},
    {100, 30},
    {176, 100},
    {10, 57},
    {630, 195},
}};

SeenStone BoardStone(int x, int y, int player) {
  SeenStone s;
  s.x = x;
  s.y = y;
  s.width = kStoneWidth;
  s.height = kStoneHeight;
  s.probe_x = x + kProbeDx;
  s.probe_y = y + kProbeDy;
  s.probe_colour = PlayerColour[static_cast<size_t>(player)];
  s.second_probe_x = s.probe_x;
  s.second_probe_y = s.probe_y + kSecondProbeDy;
  s.player = player;
  return s;
}

}  // namespace

SeenLayer SeenMarksOf(const Game& g) {
  SeenLayer layer;
  const Platform& p = g.platform;
  for (const Point c : kScreenCheckPixels)
    layer.screen_checks.push_back({c.x, c.y, p.ReadPixel(c.x, c.y)});

  // The move log holds the stones on the board in the order they were placed.
  std::array<int, 9> newest{};
  for (int i = 1; i <= g.MoveCount; ++i) {
    const int player = g.MovePlayer[i];
    if (player >= 1 && player <= 8) newest[static_cast<size_t>(player)] = i;
  }
  for (int i = 1; i <= g.MoveCount; ++i) {
    const int player = g.MovePlayer[i];
    if (player < 1 || player > 8) continue;
    SeenStone s = BoardStone(g.MoveX[i], g.MoveY[i], player);
    if (i == g.MoveCount) {
      s.mark = StoneMark::kLast;
    } else if (newest[static_cast<size_t>(player)] == i) {
      s.mark = StoneMark::kRecent;
    }
    layer.stones.push_back(s);
  }

  const int players = std::min(g.PlayerCount, 8);
  for (int k = 1; k <= players; ++k) {
    layer.stones.push_back(BoardStone(kRosterStoneX, RosterStoneY(k), k));
    for (int n = 1; n <= std::min(g.Captures[k], 5); ++n) {
      for (int m = 1; m <= 2; ++m) {
        const int owner = g.CapturedStones[k][n][m];
        if (owner < 1 || owner > 8) continue;
        SeenStone s;
        s.x = SmallStoneX(n);
        s.y = SmallStoneY(k, m);
        s.width = kSmallStoneWidth;
        s.height = kSmallStoneHeight;
        s.probe_x = s.x + kSmallProbeDx;
        s.probe_y = s.y + kSmallProbeDy;
        s.probe_colour = PlayerColour[static_cast<size_t>(owner)];
        s.second_probe_x = s.probe_x;
        s.second_probe_y = s.probe_y + kSmallSecondProbeDy;
        s.player = owner;
        layer.stones.push_back(s);
      }
    }
  }
  if (g.CurrentPlayer >= 1 && g.CurrentPlayer <= players) {
    layer.turn_row = PageRect{kTurnRowX, RosterNameY(g.CurrentPlayer) - kTurnRowAboveName,
                              kTurnRowWidth, kTurnRowHeight};
  }
  return layer;
}

void ShowSeenMarks(Game& g) {
  g.platform.ShowSeenLayer(SeenMarksOf(g));
}

}  // namespace quill
