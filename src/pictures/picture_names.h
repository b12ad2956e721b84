// The picture files: eight box-drawing characters (U+2500), a dot and the number.
#pragma once

#include <string>
#include <string_view>

namespace quill {

inline constexpr std::string_view kPictureStem =
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500.";
inline constexpr int kPictureCount = 34;

// The pictures the screens show whole.
inline constexpr int kTitlePicture = 0;
inline constexpr int kGameScreenPicture = 1;
inline constexpr int kMenuPicture = 5;
inline constexpr int kOptionsPicture = 6;
inline constexpr int kInformationPicture = 32;
// The help pages, one picture each.
inline constexpr int kFirstHelpPicture = 11, kLastHelpPicture = 30;

inline std::string PictureFileName(int number) {
  std::string name(kPictureStem);
  name += static_cast<char>('0' + number / 100 % 10);
  name += static_cast<char>('0' + number / 10 % 10);
  name += static_cast<char>('0' + number % 10);
  return name;
}

}  // namespace quill
