// Key codes as the game compares them: a single code, an extended key's scan code
// arriving after its 0, so the character with the same code acts as that key.
#pragma once

#include <cstdint>

namespace quill {

inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeySpace = 32;
inline constexpr uint8_t kKeyF1 = 59;
inline constexpr uint8_t kKeyF2 = 60;
inline constexpr uint8_t kKeyF3 = 61;
inline constexpr uint8_t kKeyF4 = 62;
inline constexpr uint8_t kKeyF5 = 63;
inline constexpr uint8_t kKeyF6 = 64;
inline constexpr uint8_t kKeyF7 = 65;
inline constexpr uint8_t kKeyHome = 71;
inline constexpr uint8_t kKeyUp = 72;
inline constexpr uint8_t kKeyPgUp = 73;
inline constexpr uint8_t kKeyLeft = 75;
inline constexpr uint8_t kKeyRight = 77;
inline constexpr uint8_t kKeyEnd = 79;
inline constexpr uint8_t kKeyDown = 80;
inline constexpr uint8_t kKeyPgDn = 81;
inline constexpr uint8_t kKeyTakeBack = 'S';

// a..z become A..Z; every other code stays.
constexpr uint8_t UpperCaseKey(uint8_t code) {
  return (code >= 'a' && code <= 'z') ? static_cast<uint8_t>(code - 'a' + 'A') : code;
}

constexpr bool IsFunctionKey(uint8_t code) {
  return code >= kKeyF1 && code <= kKeyF7;
}

// Home, Up, PgUp, Left, Right, End, Down, PgDn.
constexpr bool IsCursorKey(uint8_t code) {
  return code == kKeyHome || code == kKeyUp || code == kKeyPgUp || code == kKeyLeft ||
         code == kKeyRight || code == kKeyEnd || code == kKeyDown || code == kKeyPgDn;
}

}  // namespace quill
