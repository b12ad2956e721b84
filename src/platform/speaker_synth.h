// The PC speaker as a band-limited square wave. Tone changes carry the game clock's time
// and land at their own sample: game time t plays at sample rate·t/1000 plus an offset, so
// a 1 ms step lasts exactly rate/1000 samples whatever the audio buffer size. The edges
// are band-limited by polyBLEP; high tones, which have few harmonics below the Nyquist
// frequency, are summed from those harmonics, so nothing folds back. A tone above the
// Nyquist frequency is silent rather than aliased. Starting and stopping ramp the level
// over a millisecond or two so neither clicks; a change of frequency keeps the phase.
//
// Thread use: Change is called by the game, Render by the audio thread; a mutex guards
// the queue between them. Nothing here needs SDL, so tests drive it sample by sample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace quill {

class SpeakerSynth {
 public:
  struct Config {
    int sample_rate_hz = 48000;
    // Samples between a change's game time and where it plays: room for the game clock
    // running a little behind real time and for the audio buffer being rendered ahead.
    int latency_samples = 0;
    // When a sound starts from silence, tie game time to the stream anew (the audio
    // clock drifts from the system clock, and a stalled stream must not delay all later
    // sounds). Off: game time t always lands at sample rate·t/1000 + latency.
    bool realign_on_start = false;
    float level = 0.25f;
    int ramp_samples = 72;  // 1.5 ms at 48 kHz
  };

  SpeakerSynth() : SpeakerSynth(Config{}) {}
  explicit SpeakerSynth(const Config& config);

  // From game time at_ms on the speaker sounds freq_hz (0 or less: silent).
  void Change(uint64_t at_ms, double freq_hz);
  // The next `frames` mono samples.
  void Render(float* out, size_t frames);
  // Samples rendered so far.
  uint64_t RenderedSamples() const;

 private:
  struct ToneChange {
    uint64_t sample = 0;
    double freq_hz = 0;
  };
  void Apply(double freq_hz);
  float NextSample();
  bool Idle() const;

  Config config_;
  mutable std::mutex mutex_;
  std::deque<ToneChange> queue_;
  int64_t offset_samples_ = 0;  // stream sample of game time 0
  uint64_t rendered_ = 0;
  double osc_hz_ = 0;  // what the oscillator runs at (kept while fading out)
  double phase_ = 0;   // 0..1, high in the first half
  float gain_ = 0;
  float target_gain_ = 0;
};

}  // namespace quill
