// The PC speaker as a square wave in an SDL audio stream.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>

#include "platform/sdl/sdl_host.h"

namespace quill {

namespace {

constexpr int kAudioRateHz = 48000;
constexpr int kAudioBufferFrames = 512;
// The game clock may trail real time by the clock slack (20 ms) and the stream is
// rendered a buffer (about 11 ms) ahead, so changes are scheduled 40 ms out.
constexpr int kAudioLatencyMs = 40;

void RenderAudio(void* userdata, Uint8* stream, int len) {
  auto* synth = static_cast<SpeakerSynth*>(userdata);
  synth->Render(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
}

// While it lives, the standard error goes to /dev/null: the sound libraries SDL loads
// (ALSA, PulseAudio, JACK) write their complaints about a missing device straight there.
class StandardErrorSilenced {
 public:
  StandardErrorSilenced() {
    std::fflush(stderr);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) return;
    saved_fd_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_fd_ >= 0 && dup2(null_fd, STDERR_FILENO) < 0) {
      close(saved_fd_);
      saved_fd_ = -1;
    }
    close(null_fd);
  }
  ~StandardErrorSilenced() {
    if (saved_fd_ < 0) return;
    std::fflush(stderr);
    dup2(saved_fd_, STDERR_FILENO);
    close(saved_fd_);
  }
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_fd_ = -1;
};

void ReportSilence() {
  std::fputs("quillenbrascott: no sound device; the game plays silently\n", stderr);
  std::fflush(stderr);
}

}  // namespace

void SdlHost::OpenAudio() {
  if (audio_device_ != 0) return;
  {
    const StandardErrorSilenced quiet;
    StartAudio();
  }
  // No audio device is no error: the game runs silently, and says so once.
  if (audio_device_ == 0) ReportSilence();
}

void SdlHost::StartAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SpeakerSynth::Config config;
  config.sample_rate_hz = kAudioRateHz;
  config.latency_samples = kAudioRateHz / 1000 * kAudioLatencyMs;
  config.realign_on_start = true;
  synth_ = std::make_unique<SpeakerSynth>(config);
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferFrames;
  wanted.callback = RenderAudio;
  wanted.userdata = synth_.get();
  SDL_AudioSpec obtained{};
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (audio_device_ == 0) {
    synth_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(audio_device_, 0);
}

void SdlHost::CloseAudio() {
  if (audio_device_ == 0) return;
  SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  synth_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlHost::SetSpeaker(uint64_t at_ms, double freq_hz) {
  game_clock_ms_ = std::max(game_clock_ms_, at_ms);
  speaker_hz_ = freq_hz;
  if (synth_ != nullptr) synth_->Change(at_ms, muted_ ? 0.0 : freq_hz);
}

void SdlHost::SetMuted(bool muted) {
  muted_ = muted;
  // From the game clock on: the tone sounding now stops, or sounds again.
  if (synth_ != nullptr) synth_->Change(game_clock_ms_, muted_ ? 0.0 : speaker_hz_);
}

}  // namespace quill
