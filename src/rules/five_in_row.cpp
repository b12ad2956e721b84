// Five in a row through the stone just placed, read from the probe pixels.
#include "rules/five_in_row.h"

#include <array>

#include "rules/board.h"

namespace quill {

namespace {

constexpr int kRunLength = 5;
constexpr int kBlinkTimes = 25;
constexpr int kBlinkOffMs = 100;
constexpr int kBlinkOnMs = 50;
constexpr int kAfterBlinkMs = 200;

void BlinkLine(Game& g, Point start, const LineDirection& d) {
  Platform& p = g.platform;
  const bool known_player = g.CurrentPlayer >= 1 && g.CurrentPlayer <= 8;
  const Image stone = known_player ? g.images.StoneImages[g.CurrentPlayer] : nullptr;
  auto put_line = [&](PutMode mode) {
    for (int n = 0; n < kRunLength; ++n) {
      p.DrawImage(start.x + n * d.forward_dx, start.y + n * d.forward_dy, stone, mode);
    }
  };
  for (int i = 0; i < kBlinkTimes; ++i) {
    put_line(PutXor);
    p.Pause(kBlinkOffMs);
    put_line(PutCopy);
    p.Pause(kBlinkOnMs);
  }
  p.Pause(kAfterBlinkMs);
}

}  // namespace

void CheckFiveInRow(Game& g) {
  for (const LineDirection& d : kLineDirections) {
    g.OwnColour = ProbeColour(g, g.CursorX, g.CursorY);
    g.FiveInRow = 0;

    // Back to the farthest own stone joined to the new one without a gap.
    Point start{g.CursorX, g.CursorY};
    for (;;) {
      if (!StepStaysOnBoard(start.x, start.y, d.back_dx, d.back_dy)) {
        g.ProbeColour = 0;  // beyond the edge: no stone colour is 0
        break;
      }
      if (ReadProbe(g, start.x + d.back_dx, start.y + d.back_dy) != g.OwnColour) break;
      start = Point{start.x + d.back_dx, start.y + d.back_dy};
    }

    // Forward from there; a longer run still counts only its first five.
    Point at = start;
    int count = 0;
    while (ReadProbe(g, at.x, at.y) == g.OwnColour) {
      ++count;
      if (count == kRunLength) {
        g.FiveInRow = 1;
        break;
      }
      if (!StepStaysOnBoard(at.x, at.y, d.forward_dx, d.forward_dy)) break;
      at = Point{at.x + d.forward_dx, at.y + d.forward_dy};
    }

    if (g.FiveInRow != 0) {
      BlinkLine(g, start, d);
      return;
    }
  }
}

}  // namespace quill
