/*
 * Reads the digits of field f at columns 3f and 3f + 1, so "01:02:03" gives (1 * 60 + 2) * 60 + 3
 * = 3723, while "24:00:00" is refused by the range test.
 */
#include "platform/start_clock.h"

#include <array>

namespace quill {

std::optional<uint32_t> ParseStartClock(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  std::array<int, 3> fields{};
  for (size_t f = 0; f < fields.size(); ++f) {
    const char tens = text[3 * f];
    const char ones = text[3 * f + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
    fields[f] = (tens - '0') * 10 + (ones - '0');
  }
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return static_cast<uint32_t>((fields[0] * 60 + fields[1]) * 60 + fields[2]);
}

}  // namespace quill
