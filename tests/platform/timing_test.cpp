/*
 * Checks that pauses add up on the game clock and that tones are sounded and logged as asked. The
 * pause tests use a host whose clock moves only when it sleeps or when a test sets it. The tone
 * tests use the plain scripted host.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"

namespace quill {
namespace {

// A real clock wakes a little late from every sleep.
class LateWakingHost : public ScriptedHost {
 public:
  uint64_t NowMs() override { return now_ms_; }
  uint64_t ClockSlackMs() const override { return 20; }
  void SleepUntil(uint64_t deadline_ms, KeyBuffer&) override {
    // A deadline already past never turns the clock back.
    if (deadline_ms > now_ms_) now_ms_ = deadline_ms;
    now_ms_ += (++wakes_ % 3 == 0) ? 1 : 0;  // one wake in three is a millisecond late
  }
  uint64_t now_ms_ = 0;
  int wakes_ = 0;
};

TEST(Pause, AThousandOneMillisecondPausesEndAtOneSecond) {
  LateWakingHost host;
  Platform p(host);
  for (int i = 0; i < 1000; ++i) p.Pause(1);
  EXPECT_EQ(p.GameClockMs(), 1000u);
  // With one sleep per pause, late wakes that added up would leave the host near 1333 ms.
  EXPECT_LE(host.NowMs(), 1001u);
}

TEST(Pause, TheGameClockCatchesUpAfterAWaitForAKey) {
  LateWakingHost host;
  Platform p(host);
  p.Pause(10);
  host.now_ms_ = 5000;  // the program waited for a key
  p.Pause(10);
  EXPECT_EQ(p.GameClockMs(), 5010u);
}

TEST(Tone, SoundsTheTimerDivisorsFrequencyAndIgnoresEighteenHertzAndBelow) {
  struct Case {
    int asked_hz;
    double sounding_hz;
  };
  // The divisor is rounded down: 1193181 / 200 is 5965.9, so 5965 sounds. For 18 Hz it would be
  // 66287, too large for 16 bits.
  const Case cases[] = {
      {200, 1193181.0 / 5965},
      {1250, 1193181.0 / 954},
      {19, 1193181.0 / 62799},
      {65339, 1193181.0 / 18},
      {18, 0.0},
      {0, 0.0},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    Platform p(host);
    p.ToneOn(c.asked_hz);
    EXPECT_DOUBLE_EQ(host.SpeakerHz(), c.sounding_hz) << c.asked_hz;
    ASSERT_EQ(host.Tones().size(), 1u);
    EXPECT_EQ(host.Tones()[0].hz, c.asked_hz);  // the log keeps what was asked
  }
}

TEST(Tone, ChangesAreStampedWithTheGameClock) {
  ScriptedHost host;
  Platform p(host);
  p.ToneOn(440);
  p.Pause(20);
  p.ToneOn(880);
  p.Pause(1);
  p.ToneOff();
  // A tone that replaces another leaves one record, with no 0 between; ToneOff is logged as 0 Hz.
  const std::vector<ToneRecord> expected = {{0, 440}, {20, 880}, {21, 0}};
  EXPECT_EQ(host.Tones(), expected);
}

}  // namespace
}  // namespace quill
