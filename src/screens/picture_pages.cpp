#include "screens/picture_pages.h"

#include <array>
#include <span>

#include "pictures/picture_names.h"
#include "platform/key_codes.h"
#include "screens/click_keys.h"

namespace quill {

namespace {

constexpr std::array<int, kLastHelpPicture - kFirstHelpPicture + 1> kHelpPictures = [] {
  std::array<int, kLastHelpPicture - kFirstHelpPicture + 1> pictures{};
  for (size_t i = 0; i < pictures.size(); ++i)
    pictures[i] = kFirstHelpPicture + static_cast<int>(i);
  return pictures;
}();
constexpr std::array<int, 5> kInfoPictures = {7, 8, 9, 10, 33};

// Shows the pictures as pages from the first: the first appears only when complete, every
// later one is decoded in view over the one before. Left and Right (or the capitals K and
// M) page where there is a page to go to; Esc and Space leave; every other code, and the
// 0 ahead of an extended key's code, is read past.
void ShowPages(Game& g, std::span<const int> pictures) {
  Platform& p = g.platform;
  const Platform::ClicksMean clicks(p, PageClickKeys);
  const size_t last = pictures.size() - 1;
  size_t page = 0;
  bool first = true;
  for (;;) {
    g.PictureName = PictureFileName(pictures[page]);
    if (first) p.ShowPage(1);
    g.ShowPictureNamed();
    if (first) p.ShowPage(0);
    uint8_t key = 0;
    for (;;) {
      key = p.NextKey();
      if (key == kKeyEsc || key == kKeySpace) break;
      if (key == kKeyLeft && page > 0) break;
      if (key == kKeyRight && page < last) break;
    }
    first = false;
    if (key == kKeyLeft) {
      --page;
    } else if (key == kKeyRight) {
      ++page;
    } else {
      g.LastKey = 0;
      return;
    }
  }
}

}  // namespace

void ShowHelpPages(Game& g) {
  ShowPages(g, kHelpPictures);
}

void ShowInfoPages(Game& g) {
  ShowPages(g, kInfoPictures);
}

}  // namespace quill
