/*
 * Builds one escape sequence per attribute, swapping the red and blue bits on the way.
 */
#include "platform/sdl/ansi_colours.h"

namespace quill {

namespace {

constexpr uint8_t kStartAttribute = 0x07;

int AnsiColour(int cga) {
  return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2);
}

}  // namespace

// For example 0x1E gives foreground 90 + 3 and background 40 + 4, so "0;93;44"; bit 7 adds blink.
std::string AnsiColours(uint8_t attribute) {
  if (attribute == kStartAttribute) return "\x1b[0m";
  const int foreground = ((attribute & 8) ? 90 : 30) + AnsiColour(attribute & 7);
  const int background = 40 + AnsiColour((attribute >> 4) & 7);
  return std::string("\x1b[0;") + ((attribute & 0x80) ? "5;" : "") + std::to_string(foreground) +
         ";" + std::to_string(background) + "m";
}

}  // namespace quill
