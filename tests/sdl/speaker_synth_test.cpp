#include "platform/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/sdl/zero_crossings.h"

namespace quill {
namespace {

constexpr int kRateHz = 48000;
constexpr int kPerMs = kRateHz / 1000;
// What the PC timer really sounds for a few asked frequencies (its divisor is whole).
constexpr double kTimerHz = 1193181.0;

std::vector<float> Render(SpeakerSynth& synth, size_t frames) {
  std::vector<float> out(frames, 1.0f);
  synth.Render(out.data(), out.size());
  return out;
}

SpeakerSynth::Config Exact(int ramp_samples = 72) {
  SpeakerSynth::Config config;
  config.sample_rate_hz = kRateHz;
  config.latency_samples = 0;
  config.realign_on_start = false;
  config.ramp_samples = ramp_samples;
  return config;
}

double MeasuredHz(const std::vector<float>& s, size_t from, size_t to) {
  return test::MeasuredHz(s, from, to, kRateHz);
}

size_t FirstSounding(const std::vector<float>& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != 0) return i;
  return s.size();
}

size_t LastSounding(const std::vector<float>& s) {
  for (size_t i = s.size(); i > 0; --i)
    if (s[i - 1] != 0) return i - 1;
  return s.size();
}

TEST(SpeakerSynth, AToneChangeAtGameTimeTLandsAtSample48T) {
  // A 100 Hz tone has no edge in its first 2.5 ms, so with a one-sample ramp every sample
  // of a short tone is loud and every other one is silent.
  const std::vector<std::pair<uint64_t, uint64_t>> tones_ms = {{5, 6},   {7, 9},   {10, 11},
                                                               {11, 12}, {20, 21}, {1000, 1001}};
  SpeakerSynth synth(Exact(1));
  for (const auto& [on_ms, off_ms] : tones_ms) {
    synth.Change(on_ms, 100.0);
    synth.Change(off_ms, 0.0);
  }
  const std::vector<float> s = Render(synth, 1010 * kPerMs);
  for (size_t i = 0; i < s.size(); ++i) {
    bool on = false;
    for (const auto& [on_ms, off_ms] : tones_ms)
      on = on || (i >= on_ms * kPerMs && i < off_ms * kPerMs);
    ASSERT_EQ(s[i] != 0, on) << "sample " << i << " (" << i / kPerMs << " ms)";
  }
}

TEST(SpeakerSynth, SoundsTheFrequencyAskedAcrossChanges) {
  const std::vector<double> frequencies = {kTimerHz / 11931, kTimerHz / 2712, kTimerHz / 1193,
                                           kTimerHz / 397, kTimerHz / 119};  // 100 .. 10 kHz
  SpeakerSynth synth(Exact());
  for (size_t k = 0; k < frequencies.size(); ++k) synth.Change(500 * k, frequencies[k]);
  const std::vector<float> s = Render(synth, frequencies.size() * 500 * kPerMs);
  for (size_t k = 0; k < frequencies.size(); ++k) {
    // Leave out the start's ramp and the few samples round each change.
    const size_t from = k * 500 * kPerMs + 100;
    const size_t to = (k + 1) * 500 * kPerMs - 10;
    EXPECT_NEAR(MeasuredHz(s, from, to), frequencies[k], frequencies[k] * 1e-4) << k;
  }
}

TEST(SpeakerSynth, IsSilentAboveTheNyquistFrequency) {
  for (const double hz : {24000.0, 30000.0, kTimerHz / 18, kTimerHz}) {
    SpeakerSynth synth(Exact());
    synth.Change(0, hz);
    const std::vector<float> s = Render(synth, 100 * kPerMs);
    EXPECT_EQ(FirstSounding(s), s.size()) << hz;
  }
  // A sounding tone changed to an inaudible one fades out and stays silent.
  SpeakerSynth synth(Exact());
  synth.Change(0, 1000.0);
  synth.Change(10, 40000.0);
  const std::vector<float> s = Render(synth, 100 * kPerMs);
  EXPECT_LT(LastSounding(s), 10u * kPerMs + 72);
}

TEST(SpeakerSynth, StartsAndStopsWithoutAClick) {
  // Stopping at different points of the wave: every stop fades over the ramp.
  const SpeakerSynth::Config config = Exact();
  const float step = config.level / static_cast<float>(config.ramp_samples);
  for (const uint64_t off_ms : {20u, 21u, 22u, 23u, 37u}) {
    SpeakerSynth synth(config);
    synth.Change(10, kTimerHz / 1193);
    synth.Change(off_ms, 0);
    const std::vector<float> s = Render(synth, 60 * kPerMs);
    const size_t start = FirstSounding(s);
    ASSERT_EQ(start, 10u * kPerMs);
    for (size_t i = 0; i < 24; ++i)
      EXPECT_LE(std::abs(s[start + i]), step * static_cast<float>(i + 1) * 1.01f) << i;
    const size_t end = LastSounding(s);
    EXPECT_GE(end, off_ms * kPerMs);
    EXPECT_LE(end, off_ms * kPerMs + static_cast<size_t>(config.ramp_samples));
    for (size_t i = 0; i < 8; ++i)
      EXPECT_LE(std::abs(s[end - i]), step * static_cast<float>(i + 2)) << off_ms << " " << i;
  }
}

TEST(SpeakerSynth, ALateChangePlaysAtOnceAndOrderIsKept) {
  SpeakerSynth synth(Exact(1));
  Render(synth, 1000);
  synth.Change(5, 100.0);  // sample 240 is long past
  EXPECT_NE(Render(synth, 1)[0], 0.0f);
  synth.Change(30, 0.0);
  synth.Change(25, 100.0);  // stamped before the stop it follows: plays after it
  const std::vector<float> s = Render(synth, 40 * kPerMs);
  EXPECT_NE(s.back(), 0.0f);
}

TEST(SpeakerSynth, ASoundFromSilenceIsTiedToTheStreamAndKeepsItsSteps) {
  SpeakerSynth::Config config = Exact(1);
  config.latency_samples = 40 * kPerMs;
  config.realign_on_start = true;
  SpeakerSynth synth(config);
  Render(synth, 100 * kPerMs);  // the stream ran 100 ms before the game's clock said 30
  synth.Change(30, 100.0);
  synth.Change(31, 0.0);
  const std::vector<float> s = Render(synth, 100 * kPerMs);
  EXPECT_EQ(FirstSounding(s), 40u * kPerMs);
  EXPECT_EQ(LastSounding(s), 41u * kPerMs - 1);
  EXPECT_EQ(synth.RenderedSamples(), 200u * kPerMs);
}

// Amplitude of the component at hz (Goertzel over whole samples).
double AmplitudeAt(const std::vector<float>& s, size_t from, size_t to, double hz) {
  const double w = 2 * 3.141592653589793 * hz / kRateHz;
  double re = 0;
  double im = 0;
  for (size_t i = from; i < to; ++i) {
    re += s[i] * std::cos(w * static_cast<double>(i));
    im += s[i] * std::sin(w * static_cast<double>(i));
  }
  return 2 * std::hypot(re, im) / static_cast<double>(to - from);
}

TEST(SpeakerSynth, HighTonesFoldNoHarmonicsBackIntoHearing) {
  // Where harmonic k of a tone lands once sampled.
  const auto folded_hz = [](double hz, int k) {
    const double h = hz * k;
    return std::abs(h - kRateHz * std::round(h / kRateHz));
  };
  struct Case {
    double hz;
    int harmonic;    // the first one past the Nyquist frequency
    double at_most;  // of the fundamental's amplitude; a plain square's would be 1 / harmonic
  };
  const Case cases[] = {
      {20000, 3, 1e-3}, {10000, 3, 1e-3}, {7000, 5, 1e-3},
      {2100, 13, 1e-3}, {1000, 25, 0.02}, {440, 55, 0.01},
  };
  for (const Case& c : cases) {
    SpeakerSynth synth(Exact());
    synth.Change(0, c.hz);
    const std::vector<float> s = Render(synth, 500 * kPerMs);
    const double fundamental = AmplitudeAt(s, 1000, s.size(), c.hz);
    const double folded = AmplitudeAt(s, 1000, s.size(), folded_hz(c.hz, c.harmonic));
    EXPECT_GT(fundamental, 0.2) << c.hz;
    EXPECT_LT(folded / fundamental, c.at_most)
        << c.hz << " Hz folds harmonic " << c.harmonic << " to " << folded_hz(c.hz, c.harmonic);
  }
}

}  // namespace
}  // namespace quill
