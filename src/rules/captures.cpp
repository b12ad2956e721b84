// Pair capture around the stone just placed, read from the probe pixels.
#include "rules/captures.h"

#include <array>

#include "rules/board.h"
#include "rules/seen_marks.h"

namespace quill {

namespace {

struct CaptureDirection {
  int dx, dy;
};

// Left, up-left, up, up-right, right, down-right, down, down-left: pairs are taken in
// this order, which decides which pair a player with four already gets.
constexpr std::array<CaptureDirection, 8> kCaptureDirections = {{
    {-kStepX, 0},
    {-kStepX, -kStepY},
    {0, -kStepY},
    {+kStepX, -kStepY},
    {+kStepX, 0},
    {+kStepX, +kStepY},
    {0, +kStepY},
    {-kStepX, +kStepY},
}};

constexpr int kPairPauseMs = 200;
constexpr int kReach = 3;  // the mover's other stone stands three points away

// All three points of the direction lie on the board (the guard tests the new stone).
constexpr bool ThreePointsOnBoard(int x, int y, const CaptureDirection& d) {
  const int far_x = x + kReach * d.dx;
  const int far_y = y + kReach * d.dy;
  return far_x >= kFirstX && far_x <= kLastX && far_y >= kFirstY && far_y <= kLastY;
}

// Another player's stone: a stone colour that is not the mover's. A colour no player's
// stone shows is not a stone and is never taken.
bool IsOtherStone(int colour, int own_colour) {
  return colour != own_colour && colour != EmptyColour && PlayerOfColour(colour) != 0;
}

void TakePair(Game& g, const CaptureDirection& d, const std::array<int, 3>& colour_at) {
  Platform& p = g.platform;
  const int mover = g.CurrentPlayer;
  const int n = ++g.Captures[mover];
  for (int m = 1; m <= 2; ++m) {
    const Point q{g.CursorX + m * d.dx, g.CursorY + m * d.dy};
    ClearPoint(g, q.x, q.y);
    // A stone the move log does not know was never taken out of FreePoints either; the
    // lists keep agreeing with the board only if both are left as they are.
    const bool was_logged = RemoveMoveAt(g, q.x, q.y);
    // Stone m of the pair on the scoreboard shows the other point: the upper small stone
    // is the farther stone, the lower the nearer.
    const int s = PlayerOfColour(colour_at[2 - m]);
    p.DrawImage(SmallStoneX(n), SmallStoneY(mover, m), g.images.SmallStoneImages[s], PutCopy);
    g.CapturedStones[mover][n][m] = s;
    if (was_logged) AppendFreePoint(g, q);
  }
  g.CaptureThisMove = 1;
  ShowSeenMarks(g);  // the pair loses its marks before the pause
  p.Pause(kPairPauseMs);
}

}  // namespace

void CheckCaptures(Game& g) {
  if (g.CurrentPlayer < 1 || g.CurrentPlayer > 8) return;
  const int mover = g.CurrentPlayer;
  for (const CaptureDirection& d : kCaptureDirections) {
    g.OwnColour = ProbeColour(g, g.CursorX, g.CursorY);
    if (ThreePointsOnBoard(g.CursorX, g.CursorY, d)) {
      // colour_at[k - 1] is the point k steps away; all three are read before any test,
      // the farthest first.
      std::array<int, 3> colour_at{};
      for (int k = kReach; k >= 1; --k) {
        colour_at[k - 1] = ReadProbe(g, g.CursorX + k * d.dx, g.CursorY + k * d.dy);
      }
      // A count outside 0..4 here only comes from a damaged record; it takes nothing
      // rather than write past the five places of the scoreboard row.
      const bool room_for_pair = g.Captures[mover] >= 0 && g.Captures[mover] < kPairsToWin;
      if (room_for_pair && colour_at[2] == g.OwnColour && IsOtherStone(colour_at[1], g.OwnColour) &&
          IsOtherStone(colour_at[0], g.OwnColour)) {
        TakePair(g, d, colour_at);
      }
    }
    if (g.Captures[mover] >= kPairsToWin) {
      g.CaptureWin = 1;
      return;
    }
  }
}

}  // namespace quill
