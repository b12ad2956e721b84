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

#include "platform/start_clock.h"

namespace quill {

SdlHost::SdlHost()
    : start_(std::chrono::steady_clock::now()), console_is_terminal_(isatty(STDOUT_FILENO) == 1) {
  if (const char* clock = std::getenv("QUILL_START_CLOCK")) start_clock_s_ = ParseStartClock(clock);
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
