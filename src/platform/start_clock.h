// The time of day a run may be told to start from (QUILL_START_CLOCK in the window, ?clock= in
// the page), so a host's run can be made to agree with the scripted host's.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quill {

// Seconds since midnight of "HH:MM:SS", exactly two digits a field; nothing when malformed.
std::optional<uint32_t> ParseStartClock(std::string_view text);

}  // namespace quill
