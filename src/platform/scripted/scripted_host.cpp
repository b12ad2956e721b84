#include "platform/scripted/scripted_host.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "platform/png_file.h"

namespace quill {

ScriptedHost::ScriptedHost(std::string_view script_text)
    : ScriptedHost(ParseKeyScript(script_text)) {}

ScriptedHost::ScriptedHost(KeyScript script) : script_(std::move(script)) {
  if (!script_.tones_file.empty()) tones_file_ = std::fopen(script_.tones_file.c_str(), "w");
}

ScriptedHost::~ScriptedHost() {
  if (tones_file_) std::fclose(tones_file_);
}

void ScriptedHost::AddKey(KeyStroke key, uint64_t at_ms) {
  const uint64_t after = script_.keys.empty() ? 0 : script_.keys.back().arrival_ms;
  script_.keys.push_back(ScriptedKey{std::max({at_ms, after, now_ms_}), key});
  script_.end_ms = std::max(script_.end_ms, script_.keys.back().arrival_ms);
}

int ScriptedHost::ShownPixel(int x, int y) const {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  const size_t offset = static_cast<size_t>(y) * kBytesPerLine + static_cast<size_t>(x >> 3);
  const int bit = 7 - (x & 7);
  int colour = 0;
  for (int p = 0; p < kPlanes; ++p) colour |= ((shown_.plane(p)[offset] >> bit) & 1) << p;
  return colour;
}

bool ScriptedHost::OpenWindow(std::string& error_text) {
  if (!open_failure_.empty()) {
    error_text = open_failure_;
    return false;
  }
  window_open_ = true;
  window_ever_opened_ = true;
  return true;
}

void ScriptedHost::CloseWindow() {
  window_open_ = false;
}

void ScriptedHost::PresentPage(const uint8_t* planes) {
  std::memcpy(shown_.bytes.data(), planes, shown_.bytes.size());
  ++present_count_;
}

void ScriptedHost::Deliver(KeyBuffer& keys) {
  while (next_key_ < script_.keys.size() && script_.keys[next_key_].arrival_ms <= now_ms_) {
    keys.Push(script_.keys[next_key_].key);  // a full buffer drops it, as the PC did
    ++next_key_;
  }
}

void ScriptedHost::TakeShotsDue() {
  while (next_shot_ < script_.shots.size() && script_.shots[next_shot_].at_ms <= now_ms_) {
    WritePagePng(script_.shots[next_shot_].file, shown_.bytes.data(), palette_);
    ++next_shot_;
  }
}

bool ScriptedHost::AllWordsUsed() const {
  return next_key_ >= script_.keys.size() && next_shot_ >= script_.shots.size() &&
         now_ms_ >= script_.end_ms;
}

void ScriptedHost::EndRun() {
  throw ProgramExit{kScriptEndedExitCode};
}

void ScriptedHost::SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) {
  if (deadline_ms > now_ms_) {
    // Keys typed during the pause land in the buffer in their order.
    while (next_key_ < script_.keys.size() && script_.keys[next_key_].arrival_ms <= deadline_ms) {
      now_ms_ = std::max(now_ms_, script_.keys[next_key_].arrival_ms);
      Deliver(keys);
    }
    now_ms_ = deadline_ms;
  }
  TakeShotsDue();
  Deliver(keys);
}

void ScriptedHost::PollKeys(KeyBuffer& keys) {
  Deliver(keys);
}

void ScriptedHost::NoKeyFound(KeyBuffer& keys, bool must_wait) {
  TakeShotsDue();
  if (key_source_) {
    // A driver decides the next key from what the program shows; false ends the run.
    if (next_key_ >= script_.keys.size() && !key_source_(*this)) EndRun();
  } else if (AllWordsUsed()) {
    EndRun();
  }
  if (!must_wait) return;
  if (next_key_ < script_.keys.size()) {
    now_ms_ = std::max(now_ms_, script_.keys[next_key_].arrival_ms);
  } else {
    // Nothing more to type: let the trailing waits and shots pass, then end.
    uint64_t last = script_.end_ms;
    if (next_shot_ < script_.shots.size()) last = std::max(last, script_.shots.back().at_ms);
    now_ms_ = std::max(now_ms_, last);
    TakeShotsDue();
    EndRun();
  }
  TakeShotsDue();
  Deliver(keys);
}

uint32_t ScriptedHost::TimeOfDayHundredths() {
  constexpr uint64_t kDay = 24ull * 3600 * 100;
  return static_cast<uint32_t>((script_.clock_start_s * 100ull + now_ms_ / 10) % kDay);
}

void ScriptedHost::LogTone(uint64_t at_ms, int requested_hz) {
  tones_.push_back(ToneRecord{at_ms, requested_hz});
  if (tones_file_) {
    if (requested_hz == 0)
      std::fprintf(tones_file_, "%llu off\n", static_cast<unsigned long long>(at_ms));
    else
      std::fprintf(tones_file_, "%llu on %d\n", static_cast<unsigned long long>(at_ms),
                   requested_hz);
  }
}

void ScriptedHost::ConsoleOut(std::string_view utf8, uint8_t) {
  console_.append(utf8);
  if (console_echo_) {
    std::fwrite(utf8.data(), 1, utf8.size(), console_echo_);
    std::fflush(console_echo_);
  }
}

void ScriptedHost::ReportFatalError(std::string_view text) {
  fatal_error_ = std::string(text);
  std::fprintf(stderr, "quillenbrascott: %s\n", fatal_error_.c_str());
}

}  // namespace quill
