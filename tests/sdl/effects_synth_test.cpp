// The game's effects as the sdl host plays them: the platform's tone changes fed to the
// speaker synth (as SdlHost::SetSpeaker does) and rendered into a buffer, measured there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scripted/scripted_host.h"
#include "platform/speaker_synth.h"
#include "rules/alert.h"
#include "screens/sounds.h"
#include "tests/sdl/zero_crossings.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

constexpr int kRateHz = 48000;
constexpr size_t kPerMs = kRateHz / 1000;
constexpr int kRampSamples = 72;

// A scripted host whose speaker is the synth.
class SynthHost : public ScriptedHost {
 public:
  SynthHost() : synth(Config()) {}
  void SetSpeaker(uint64_t at_ms, double freq_hz) override {
    ScriptedHost::SetSpeaker(at_ms, freq_hz);
    synth.Change(at_ms, freq_hz);
  }
  std::vector<float> RenderUntil(uint64_t ms) {
    std::vector<float> out(ms * kPerMs, 0.0f);
    synth.Render(out.data(), out.size());
    return out;
  }
  static SpeakerSynth::Config Config() {
    SpeakerSynth::Config config;
    config.sample_rate_hz = kRateHz;
    config.latency_samples = 0;
    config.realign_on_start = false;
    config.ramp_samples = kRampSamples;
    return config;
  }
  SpeakerSynth synth;
};

// One stretch of sound: from the first sample of its fade-in to the first of its fade-out.
struct Burst {
  size_t start = 0, fade_out = 0;
};

// The bursts of sound separated by at least gap_samples of silence.
std::vector<Burst> Bursts(const std::vector<float>& s, size_t gap_samples) {
  std::vector<Burst> bursts;
  size_t last_sound = 0;
  bool in_burst = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 0.0f) continue;
    if (!in_burst || i - last_sound > gap_samples) {
      if (in_burst) bursts.back().fade_out = last_sound + 1 - kRampSamples;
      bursts.push_back(Burst{i, 0});
      in_burst = true;
    }
    last_sound = i;
  }
  if (in_burst) bursts.back().fade_out = last_sound + 1 - kRampSamples;
  return bursts;
}

double MeasuredHz(const std::vector<float>& s, size_t from, size_t to) {
  return test::MeasuredHz(s, from, to, kRateHz);
}

TEST(EffectsThroughTheSynth, VictorySirenLasts1400Ms) {
  SynthHost host;
  Platform platform(host);
  VictorySiren(platform);
  const std::vector<float> s = host.RenderUntil(platform.GameClockMs() + 10);
  const std::vector<Burst> bursts = Bursts(s, kPerMs);
  ASSERT_EQ(bursts.size(), 1u);
  const double length = static_cast<double>(bursts[0].fade_out - bursts[0].start);
  RecordProperty("siren_samples", std::to_string(bursts[0].fade_out - bursts[0].start));
  EXPECT_NEAR(length, 1400.0 * kPerMs, 48.0);
}

TEST(EffectsThroughTheSynth, AlertBeepsHaveTheirPitchAndLength) {
  SynthHost host;
  Platform platform(host);
  Game game(platform);
  SetUpTestGame(platform, game);
  Place(game, "1:e5 f5 g5 h6 h7");
  PlaceNewStone(game, "1:h5");
  game.AlertOn = 1;
  const uint64_t start_ms = platform.GameClockMs();
  CheckAlert(game);
  std::vector<float> s = host.RenderUntil(platform.GameClockMs() + 10);
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(start_ms * kPerMs));
  const std::vector<Burst> bursts = Bursts(s, 10 * kPerMs);
  ASSERT_EQ(bursts.size(), 7u);
  for (size_t b = 0; b < bursts.size(); ++b) {
    const double want_hz = b < 4 ? 1500.0 : 1250.0;
    const Burst& beep = bursts[b];
    EXPECT_NEAR(MeasuredHz(s, beep.start + kRampSamples, beep.fade_out), want_hz, want_hz / 100)
        << "beep " << b;
    EXPECT_NEAR(static_cast<double>(beep.fade_out - beep.start), 125.0 * kPerMs, 1.0 * kPerMs)
        << "beep " << b;
    // No click: the level grows over the ramp from silence and falls back to it.
    const float step = SynthHost::Config().level / kRampSamples;
    for (size_t i = 0; i < 24; ++i) {
      EXPECT_LE(std::abs(s[beep.start + i]), step * static_cast<float>(i + 1) * 1.01f);
      EXPECT_LE(std::abs(s[beep.fade_out + kRampSamples - 1 - i]),
                step * static_cast<float>(i + 2));
    }
  }
}

// Steps 76 to 100 of the chirp ask for 65339 Hz down to 54563 Hz: far above hearing, they
// must be silence, not folded into the audible band.
TEST(EffectsThroughTheSynth, QuestionChirpWrappedStepsAreSilent) {
  SynthHost host;
  Platform platform(host);
  const uint64_t start_ms = platform.GameClockMs();
  QuestionChirp(platform);
  const std::vector<float> s = host.RenderUntil(platform.GameClockMs() + 10);
  // Step 76 starts 75 ms in; the 202 Hz of step 75 has faded out by 2 ms later.
  const size_t from = (start_ms + 77) * kPerMs;
  const size_t to = (start_ms + 100) * kPerMs;
  double energy = 0;
  for (size_t i = from; i < to; ++i) energy += static_cast<double>(s[i]) * s[i];
  EXPECT_EQ(energy, 0.0);
  double before = 0;
  for (size_t i = (start_ms + 70) * kPerMs; i < (start_ms + 75) * kPerMs; ++i)
    before += static_cast<double>(s[i]) * s[i];
  EXPECT_GT(before, 0.0) << "the audible steps before it do sound";
}

}  // namespace
}  // namespace quill
