// What the host draws over the page it shows, at the window's own resolution: marks on
// the newest stones, a frame on the roster row of the player to move, and each player's
// number on their stones. Nothing of it is ever written into the page the game reads.
// The game says what to mark (Platform::ShowSeenLayer); every host draws it with
// DrawSeenLayer over its scaled picture, so the drawing is the same everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture_scaling.h"

namespace quill {

enum class StoneMark : uint8_t { kNone, kRecent, kLast };

// A stone as the page shows it: its rectangle, and two probe pixels in different rows
// whose colour says it is there. A stone whose probes show another colour (captured,
// under a panel, another screen) is not drawn on; two rows, so that a panel's border line
// of the stone's colour is not taken for it.
struct SeenStone {
  int x = 0;  // page, top-left
  int y = 0;
  int width = 0;
  int height = 0;
  int probe_x = 0;
  int probe_y = 0;
  int probe_colour = 0;
  int player = 0;  // 1..8: the number shown on it
  StoneMark mark = StoneMark::kNone;
  int second_probe_x = -1;  // -1: the first probe alone
  int second_probe_y = -1;
  friend bool operator==(const SeenStone&, const SeenStone&) = default;
};

// A page pixel that must show this colour for anything to be drawn: the screen the
// layer belongs to is on show.
struct PageCheck {
  int x = 0;
  int y = 0;
  int colour = 0;
  friend bool operator==(const PageCheck&, const PageCheck&) = default;
};

struct PageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

struct SeenLayer {
  std::vector<SeenStone> stones;
  // The roster row of the player to move (empty: none); the arrow stands left of it.
  PageRect turn_row;
  std::vector<PageCheck> screen_checks;
  friend bool operator==(const SeenLayer&, const SeenLayer&) = default;
};

// What the player has switched on.
struct SeenOptions {
  bool marks = true;     // newest stones and the turn's row
  bool numbers = false;  // each player's number on their stones
};

// What of the layer shows over this page (4 planes, see page_memory.h): a host redraws
// the whole picture when it changes, since a mark that goes leaves page pixels to put back.
std::vector<int> VisibleSeenItems(const SeenLayer& layer, const SeenOptions& options,
                                  const uint8_t* planes);

// Draws the layer over a picture already scaled into the window buffer (pitch in pixels).
void DrawSeenLayer(const SeenLayer& layer, const SeenOptions& options, const uint8_t* planes,
                   const PictureGeometry& g, uint32_t* window, int pitch);

}  // namespace quill
