// Open threes and fours through the stone just placed, read from the probe pixels.
#include "rules/alert.h"

#include <array>

#include "rules/board.h"

namespace quill {

namespace {

struct AlertTone {
  int run_length;
  int beeps;
  int hz;
};

// Fours first: one move can sound a four and then a three.
constexpr std::array<AlertTone, 2> kAlertTones = {{{4, 4, 1500}, {3, 3, 1250}}};
constexpr int kBeepOnMs = 125, kBeepOffMs = 50;
constexpr int kAfterLengthMs = 200;

// Beyond the board edge a point reads as colour 0: neither a stone nor empty.
constexpr int kOffBoardColour = 0;

// Whether the run of the mover's stones through the new stone along d is exactly
// run_length long with an empty point beyond both ends.
bool OpenRunOf(Game& g, const LineDirection& d, int run_length) {
  g.OwnColour = ProbeColour(g, g.CursorX, g.CursorY);

  Point at{g.CursorX, g.CursorY};
  int beyond_back = kOffBoardColour;
  while (StepStaysOnBoard(at.x, at.y, d.back_dx, d.back_dy)) {
    beyond_back = ReadProbe(g, at.x + d.back_dx, at.y + d.back_dy);
    if (beyond_back != g.OwnColour) break;
    at = Point{at.x + d.back_dx, at.y + d.back_dy};
    beyond_back = kOffBoardColour;
  }
  const bool back_open = beyond_back == EmptyColour;

  // The whole run is counted, however long: a five or more is no four.
  int count = 0;
  int beyond_front = kOffBoardColour;
  for (;;) {
    const int colour = ReadProbe(g, at.x, at.y);
    if (colour != g.OwnColour) {
      beyond_front = colour;
      break;
    }
    ++count;
    if (!StepStaysOnBoard(at.x, at.y, d.forward_dx, d.forward_dy)) break;
    at = Point{at.x + d.forward_dx, at.y + d.forward_dy};
  }
  const bool front_open = beyond_front == EmptyColour && count == run_length;
  return back_open && front_open;
}

}  // namespace

void CheckAlert(Game& g) {
  Platform& p = g.platform;
  for (const AlertTone& tone : kAlertTones) {
    bool open = false;
    for (const LineDirection& d : kLineDirections) {
      open = OpenRunOf(g, d, tone.run_length);
      if (open) break;  // one set of beeps per length, however many lines
    }
    if (g.AlertOn && open) {
      for (int beep = 0; beep < tone.beeps; ++beep) {
        p.ToneOn(tone.hz);
        p.Pause(kBeepOnMs);
        p.ToneOff();
        p.Pause(kBeepOffMs);
      }
    }
    p.Pause(kAfterLengthMs);
  }
}

}  // namespace quill
