// Where a click lands on the page, from where it lands in a window that shows the page
// scaled into a rectangle. Host-independent: the SDL host and a web host map their
// pointer positions with it, whatever scaling drew the rectangle.
#pragma once

#include <optional>

#include "platform/key_buffer.h"

namespace quill {

// The window's rectangle that shows the whole page.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The page pixel shown at window pixel (window_x, window_y), by the pixel centres the
// nearest-neighbour drawing uses; none outside the rectangle (on its border).
std::optional<PageClick> PageClickInPicture(int window_x, int window_y, const PictureRect& picture);

}  // namespace quill
