// The PC speaker as a square wave in an SDL audio stream.

#include <algorithm>
#include <cstddef>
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

}  // namespace

void SdlHost::OpenAudio() {
  if (audio_device_ != 0) return;
  // No audio device is no error: the game runs silently.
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
  if (synth_ != nullptr) synth_->Change(at_ms, freq_hz);
}

}  // namespace quill
