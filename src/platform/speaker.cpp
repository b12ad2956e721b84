// The speaker and the game clock. Pauses run on a deadline that moves on by each pause's
// length, so a thousand 1 ms pauses take one second whatever the wake-ups cost; the clock
// catches up with real time only after a wait for a key or a stall.
#include "platform/platform.h"

namespace quill {

namespace {
constexpr int kTimerHz = 1193181;  // the PC timer's input clock
constexpr int kLowestToneHz = 19;  // lower frequencies do not change the speaker
}  // namespace

void Platform::ResyncGameClock() {
  const uint64_t now = host_.NowMs();
  if (now > game_clock_ms_ + host_.ClockSlackMs()) game_clock_ms_ = now;
}

uint64_t Platform::GameClockMs() {
  ResyncGameClock();
  return game_clock_ms_;
}

void Platform::Pause(int delay_ms) {
  PresentIfChanged();
  ResyncGameClock();
  if (delay_ms > 0) game_clock_ms_ += static_cast<uint64_t>(delay_ms);
  host_.SleepUntil(game_clock_ms_, keys_);
  polled_since_pause_ = false;
}

void Platform::ToneOn(int f_hz) {
  const uint64_t at_ms = GameClockMs();
  host_.LogTone(at_ms, f_hz);
  if (f_hz < kLowestToneHz) return;
  // The timer divides its clock by a whole number, so the tone is a little off the ask.
  const int divisor = kTimerHz / f_hz;
  host_.SetSpeaker(at_ms, divisor > 0 ? static_cast<double>(kTimerHz) / divisor : 0.0);
}

void Platform::ToneOff() {
  const uint64_t at_ms = GameClockMs();
  host_.LogTone(at_ms, 0);
  host_.SetSpeaker(at_ms, 0.0);
}

}  // namespace quill
