/*
 * Builds the small set of named pictures that tests run through the writer and decoder. Each
 * picture comes from a function of the pixel's position, or from one fill colour, so the contents
 * are the same on each run.
 */
#include "tests/pictures/test_pictures.h"

#include <cstdint>

namespace quill {
std::vector<NamedPicture> VariedPictures() {
  std::vector<NamedPicture> pictures;
  pictures.push_back({"text", MakePicture([](int x, int y) -> uint8_t {
                        // 8 x 8 cells of glyph-like dots on a blue ground
                        const uint32_t cell = Scramble(static_cast<uint32_t>((y / 8) * 80 + x / 8));
                        // Two of the hash's bits must both be zero, so about one dot in four is
                        // ink, in a colour from 12 to 15 fixed for the cell.
                        const bool ink =
                            (Scramble(cell + static_cast<uint32_t>((y % 8) * 8 + x % 8)) & 3) == 0;
                        return ink ? static_cast<uint8_t>(15 - (cell & 3)) : 1;
                      })});
  pictures.push_back({"flat", MakeFilledPicture(6)});
  pictures.push_back({"white", MakeFilledPicture(15)});
  pictures.push_back({"mixed", MakePicture([](int x, int y) -> uint8_t {
                        if (y < 20) return 4;                           // heading bar
                        if (x > 100 && x < 540 && y > 40 && y < 180) {  // a board of tiles
                          return ((x / 16 + y / 8) & 1) ? 6 : 8;
                        }
                        return static_cast<uint8_t>((x * 7 + y * 3) % 16);  // gradient
                      })});
  pictures.push_back({"random", MakePicture([](int x, int y) -> uint8_t {
                        return static_cast<uint8_t>(Scramble(static_cast<uint32_t>(y * 640 + x)) &
                                                    15);
                      })});
  // Bands 40 pixels wide give 640 / 40 = 16 columns, one for each colour from 0 to 15.
  pictures.push_back(
      {"columns", MakePicture([](int x, int) -> uint8_t { return static_cast<uint8_t>(x / 40); })});
  return pictures;
}

}  // namespace quill
