/*
 * Turns a click in the window into a page pixel by scaling its offset inside the picture's
 * rectangle.
 */
#include "platform/click_position.h"

#include <cstdint>

#include "platform/page_memory.h"

namespace quill {

std::optional<PageClick> PageClickInPicture(int window_x, int window_y,
                                            const PictureRect& picture) {
  const int dx = window_x - picture.x;
  const int dy = window_y - picture.y;
  // These bounds keep the result on the page: at width 1280 the last column, 1279, gives 2559 *
  // 640 / 2560 = 639.
  if (picture.width <= 0 || picture.height <= 0 || dx < 0 || dy < 0 || dx >= picture.width ||
      dy >= picture.height)
    return std::nullopt;
  // Window column dx shows page column (2 dx + 1) 640 / (2 width); likewise for rows.
  return PageClick{
      static_cast<int>((2 * static_cast<int64_t>(dx) + 1) * kScreenWidth / (2 * picture.width)),
      static_cast<int>((2 * static_cast<int64_t>(dy) + 1) * kScreenHeight / (2 * picture.height))};
}

}  // namespace quill
