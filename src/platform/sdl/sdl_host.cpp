// The host's making and ending, and its clocks: the monotonic time since it was made and
// the time of day (QUILL_START_CLOCK or the local time).

#include "platform/sdl/sdl_host.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace quill {

SdlHost::SdlHost()
    : start_(std::chrono::steady_clock::now()), console_is_terminal_(isatty(STDOUT_FILENO) == 1) {
  if (const char* clock = std::getenv("QUILL_START_CLOCK")) start_clock_s_ = ParseStartClock(clock);
}

std::optional<uint32_t> SdlHost::ParseStartClock(std::string_view text) {
  // Exactly two digits a field: "HH:MM:SS".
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

SdlHost::~SdlHost() {
  CloseAudio();
  CloseWindow();
  ConsoleRestore();
  SDL_Quit();
}

uint64_t SdlHost::NowMs() {
  // The monotonic clock rather than SDL's ticks, which restart when SDL is shut down.
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

CalendarDate SdlHost::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

uint32_t SdlHost::TimeOfDayHundredths() {
  if (start_clock_s_) {
    constexpr uint64_t kDayHundredths = 24ull * 3600 * 100;
    return static_cast<uint32_t>((*start_clock_s_ * 100ull + game_clock_ms_ / 10) % kDayHundredths);
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                               now.tv_nsec / 10000000);
}

}  // namespace quill
