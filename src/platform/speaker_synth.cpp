#include "platform/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace quill {

namespace {

// Changes not yet played are kept up to this many; older ones are applied at once.
constexpr size_t kMaxQueuedChanges = 4096;

constexpr double kPi = 3.141592653589793;
// PolyBLEP folds a little of the harmonics past the Nyquist frequency back; for tones with
// no more than this many odd harmonics below it the sum of those harmonics is cheap and
// folds nothing back.
constexpr double kLastBlepHarmonic = 15;
// Harmonics fade out over the top tenth below the Nyquist frequency, so a sweep gains or
// loses one without a jump.
constexpr double kFadeBand = 0.1;

// A unit square wave, high in the first half period, from its odd harmonics below the
// Nyquist frequency: sum of 4 / (pi k) sin(2 pi k phase).
double AdditiveSquare(double phase, double hz, double nyquist_hz) {
  double sum = 0;
  for (int k = 1; k * hz < nyquist_hz; k += 2) {
    const double weight = std::min(1.0, (nyquist_hz - k * hz) / (kFadeBand * nyquist_hz));
    sum += weight * 4.0 / (kPi * k) * std::sin(2.0 * kPi * k * phase);
  }
  return sum;
}

// The polyBLEP residual of a unit step at phase 0, for phase t and increment dt.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

SpeakerSynth::SpeakerSynth(const Config& config) : config_(config) {
  config_.ramp_samples = std::max(1, config_.ramp_samples);
  offset_samples_ = config_.latency_samples;
}

void SpeakerSynth::Change(uint64_t at_ms, double freq_hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t per_ms = config_.sample_rate_hz / 1000;
  if (config_.realign_on_start && Idle() && freq_hz > 0)
    offset_samples_ = static_cast<int64_t>(rendered_) + config_.latency_samples -
                      static_cast<int64_t>(at_ms) * per_ms;
  const int64_t at = static_cast<int64_t>(at_ms) * per_ms + offset_samples_;
  // Changes play in order: one stamped before its predecessor plays right after it.
  uint64_t sample = static_cast<uint64_t>(std::max<int64_t>(at, 0));
  if (!queue_.empty()) sample = std::max(sample, queue_.back().sample);
  queue_.push_back(ToneChange{sample, freq_hz});
  while (queue_.size() > kMaxQueuedChanges) {
    Apply(queue_.front().freq_hz);
    queue_.pop_front();
  }
}

uint64_t SpeakerSynth::RenderedSamples() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rendered_;
}

bool SpeakerSynth::Idle() const {
  return queue_.empty() && gain_ == 0 && target_gain_ == 0;
}

void SpeakerSynth::Apply(double freq_hz) {
  const bool audible = freq_hz > 0 && freq_hz < config_.sample_rate_hz / 2.0;
  if (!audible) {
    target_gain_ = 0;  // fade out at the old frequency
    return;
  }
  if (gain_ == 0) phase_ = 0.25;  // start mid-way through the high half: no edge at once
  osc_hz_ = freq_hz;
  target_gain_ = config_.level;
}

float SpeakerSynth::NextSample() {
  const float step = config_.level / static_cast<float>(config_.ramp_samples);
  if (gain_ < target_gain_) {
    gain_ = std::min(target_gain_, gain_ + step);
  } else if (gain_ > target_gain_) {
    gain_ = std::max(target_gain_, gain_ - step);
  }
  if (gain_ == 0) return 0.0f;
  const double dt = osc_hz_ / config_.sample_rate_hz;
  double value = 0;
  const double nyquist_hz = config_.sample_rate_hz / 2.0;
  if (osc_hz_ * kLastBlepHarmonic >= nyquist_hz) {
    value = AdditiveSquare(phase_, osc_hz_, nyquist_hz);
  } else {
    value = phase_ < 0.5 ? 1.0 : -1.0;
    value += PolyBlep(phase_, dt);
    double falling = phase_ + 0.5;
    if (falling >= 1.0) falling -= 1.0;
    value -= PolyBlep(falling, dt);
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return static_cast<float>(value) * gain_;
}

void SpeakerSynth::Render(float* out, size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Idle()) {
    std::fill(out, out + frames, 0.0f);
    rendered_ += frames;
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    // Late changes (stamped before this sample) apply at once.
    while (!queue_.empty() && queue_.front().sample <= rendered_) {
      Apply(queue_.front().freq_hz);
      queue_.pop_front();
    }
    out[i] = NextSample();
    ++rendered_;
  }
}

}  // namespace quill
