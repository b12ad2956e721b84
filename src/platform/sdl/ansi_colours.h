// The console attribute as ANSI terminal colours. Attribute colours run in CGA order
// (1 blue, 2 green, 4 red, bit 3 bright); ANSI's run red, green, blue. The start
// attribute 0x07 is the terminal's own colours, so the user's theme is left alone.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

// The escape sequence that sets the terminal to `attribute`.
std::string AnsiColours(uint8_t attribute);

}  // namespace quill
