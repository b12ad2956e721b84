/*
 * Plays a key script against the running program by moving a virtual clock and handing over keys,
 * clicks and shots as their times come. Two cursors, next_key_ and next_shot_, run forward through
 * the script's lists, so both lists must stay in time order. SleepUntil and NoKeyFound move the
 * clock; PollKeys delivers just what is already due. A look that finds no key reaches NoKeyFound,
 * which either notes that the program waits, so that the next SleepUntil can end a used-up run, or
 * jumps to the next key. File failures are collected as messages and the run goes on.
 */
#include "platform/scripted/scripted_host.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/picture_scaling.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/seen_layer.h"

namespace quill {

ScriptedHost::ScriptedHost(std::string_view script_text)
    : ScriptedHost(ParseKeyScript(script_text)) {}

namespace {

// Callers that pass errno clear it first, so 0 means that no cause was given, not that an old one
// is left over.
std::string CannotWrite(const std::string& what, const std::string& file, int error_number) {
  return "cannot write " + what + " " + file + ": " +
         (error_number ? std::strerror(error_number) : "write failed");
}

}  // namespace

ScriptedHost::ScriptedHost(KeyScript script) : script_(std::move(script)) {
  if (script_.tones_file.empty()) return;
  errno = 0;
  tones_file_ = std::fopen(script_.tones_file.c_str(), "w");
  if (!tones_file_) write_errors_.push_back(CannotWrite("the tone log", script_.tones_file, errno));
}

// Closes without reporting; errors held back until the close are seen only if CloseToneLog is
// called first.
ScriptedHost::~ScriptedHost() {
  if (tones_file_) std::fclose(tones_file_);
}

void ScriptedHost::CloseToneLog() {
  if (!tones_file_) return;
  errno = 0;
  const bool failed = std::ferror(tones_file_) != 0;
  const bool close_failed = std::fclose(tones_file_) != 0;
  // Cleared before ToneLogFailed, which would otherwise close the same stream again.
  tones_file_ = nullptr;
  if (failed || close_failed) ToneLogFailed();
}

void ScriptedHost::ToneLogFailed() {
  // The message comes before fclose, which may change errno.
  write_errors_.push_back(CannotWrite("the tone log", script_.tones_file, errno));
  if (tones_file_) std::fclose(tones_file_);
  tones_file_ = nullptr;  // one message is enough
}

void ScriptedHost::AddKey(KeyStroke key, uint64_t at_ms) {
  const uint64_t after = script_.keys.empty() ? 0 : script_.keys.back().arrival_ms;
  // Never earlier than the last key or the present, which keeps the list in time order: with the
  // clock at 250 and the last key at 300, a key asked for at 0 arrives at 300.
  script_.keys.push_back(ScriptedKey{std::max({at_ms, after, now_ms_}), key, false, PageClick{}});
  script_.end_ms = std::max(script_.end_ms, script_.keys.back().arrival_ms);
}

void ScriptedHost::AddClick(PageClick click, uint64_t at_ms) {
  AddKey(KeyStroke{}, at_ms);
  script_.keys.back().is_click = true;
  script_.keys.back().click = click;
}

int ScriptedHost::ShownPixel(int x, int y) const {
  return shown_.Pixel(x, y);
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

// Stops at the first key not yet due. The cursor moves on even when the buffer drops the key, so a
// key is offered once.
void ScriptedHost::Deliver(KeyBuffer& keys) {
  while (next_key_ < script_.keys.size() && script_.keys[next_key_].arrival_ms <= now_ms_) {
    const ScriptedKey& next = script_.keys[next_key_];
    if (next.is_click) {
      keys.PushClick(next.click);
    } else {
      keys.Push(next.key);  // a full buffer drops it, as the PC did
    }
    ++next_key_;
  }
}

void ScriptedHost::TakeShotsDue() {
  while (next_shot_ < script_.shots.size() && script_.shots[next_shot_].at_ms <= now_ms_) {
    WriteShot(script_.shots[next_shot_]);
    ++next_shot_;
  }
}

std::vector<uint32_t> ScriptedHost::WindowAsSeen(int width, int height,
                                                 const SeenOptions& options) const {
  std::vector<uint32_t> page(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  ConvertPageToPixels(shown_.bytes.data(), palette_, page.data());
  const PictureGeometry g = FitPicture(width, height, ScalingMode::kSharp);
  std::vector<uint32_t> window(static_cast<size_t>(width) * height);
  // The picture goes in before the seen layer, which is drawn over it; both take the width as the
  // row length in pixels.
  DrawPicture(page.data(), g, window.data(), width);
  DrawSeenLayer(seen_layer_, options, shown_.bytes.data(), g, window.data(), width);
  return window;
}

bool ScriptedHost::WriteShotPng(const std::string& path, const ScriptedShot& shot) const {
  if (!shot.as_seen) return WritePagePng(path, shown_.bytes.data(), palette_);
  const std::vector<uint32_t> window =
      WindowAsSeen(shot.seen_width, shot.seen_height, SeenOptions{true, true});
  return WritePng(path, shot.seen_width, shot.seen_height, window.data());
}

void ScriptedHost::WriteShot(const ScriptedShot& shot) {
  namespace fs = std::filesystem;
  const std::string& file = shot.file;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) {
    // No call has failed at this point, so the reason is given by hand.
    write_errors_.push_back(CannotWrite("the shot", file, EISDIR));
    return;
  }
  errno = 0;
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // A device or a pipe is written as it is: there is no file to leave half written.
    if (!WriteShotPng(file, shot)) write_errors_.push_back(CannotWrite("the shot", file, errno));
    return;
  }
  // Written beside the file and renamed over it, so a failure leaves no truncated PNG.
  const std::string part = file + ".part";
  if (!WriteShotPng(part, shot)) {
    // Recorded before the part file is removed, while errno still belongs to the failed write.
    write_errors_.push_back(CannotWrite("the shot", file, errno));
    fs::remove(part, ec);
    return;
  }
  fs::rename(part, file, ec);
  if (ec) {
    write_errors_.push_back(CannotWrite("the shot", file, ec.value()));
    fs::remove(part, ec);
  }
}

// The clock counts too: with the last key at 100 and a wait of 500 after it, the script is not
// used up until 600.
bool ScriptedHost::AllWordsUsed() const {
  return next_key_ >= script_.keys.size() && next_shot_ >= script_.shots.size() &&
         now_ms_ >= script_.end_ms && (!key_source_ || source_spent_);
}

void ScriptedHost::EndRun() {
  throw ProgramExit{kScriptEndedExitCode};
}

// A deadline already past leaves the clock alone, but due shots and keys are still handled.
void ScriptedHost::SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) {
  // The program looked, found no key and pauses before it looks again: it waits.
  if (waits_for_key_ && AllWordsUsed()) EndRun();
  waits_for_key_ = false;
  if (deadline_ms > now_ms_) {
    // Keys typed during the pause land in the buffer in their order.
    while (next_key_ < script_.keys.size() && script_.keys[next_key_].arrival_ms <= deadline_ms) {
      // The clock stops at each arrival: a pause from 1000 to 1200 with keys at 1100 and 1150
      // delivers at both times, then ends at 1200.
      now_ms_ = std::max(now_ms_, script_.keys[next_key_].arrival_ms);
      Deliver(keys);
    }
    now_ms_ = deadline_ms;
  }
  TakeShotsDue();
  Deliver(keys);
  // Taken after the last delivery, so NoKeyFound can tell a code read since this pause from an
  // empty buffer.
  code_since_pause_ = keys.HasCode();
  pushes_at_pause_ = keys.Pushes();
}

void ScriptedHost::PollKeys(KeyBuffer& keys) {
  Deliver(keys);
  // An earlier true is kept, because the program may have read that code already.
  code_since_pause_ = code_since_pause_ || keys.HasCode();
}

void ScriptedHost::NoKeyFound(KeyBuffer& keys, bool must_wait) {
  TakeShotsDue();
  // A look right after a key was read: the program acts on that key before it waits.
  // (The platform types a click's keys itself: a push the host did not see counts too.)
  if (!must_wait && (code_since_pause_ || keys.Pushes() != pushes_at_pause_)) return;
  // The source may add keys here, and the tests below then see them as part of the script.
  if (key_source_ && !source_spent_ && next_key_ >= script_.keys.size())
    source_spent_ = !key_source_(*this);
  if (!must_wait) {
    waits_for_key_ = true;
    return;
  }
  if (next_key_ < script_.keys.size()) {
    now_ms_ = std::max(now_ms_, script_.keys[next_key_].arrival_ms);
  } else {
    // Nothing more to type: let the trailing waits and shots pass, then end.
    uint64_t last = script_.end_ms;
    // A shot may be due after the last word's time, so the later of the two decides how far the
    // clock runs.
    if (next_shot_ < script_.shots.size()) last = std::max(last, script_.shots.back().at_ms);
    now_ms_ = std::max(now_ms_, last);
    TakeShotsDue();
    EndRun();
  }
  TakeShotsDue();
  Deliver(keys);
  // The key just delivered counts as a code, so a following look that finds none does not pass for
  // a wait.
  code_since_pause_ = true;
}

uint32_t ScriptedHost::TimeOfDayHundredths() {
  constexpr uint64_t kDay = 24ull * 3600 * 100;
  // Wraps at midnight: a start at 86399 s plus 1500 ms gives 8640050 hundredths, which becomes 50.
  return static_cast<uint32_t>((script_.clock_start_s * 100ull + now_ms_ / 10) % kDay);
}

void ScriptedHost::LogTone(uint64_t at_ms, int requested_hz) {
  if (keep_tones_) tones_.push_back(ToneRecord{at_ms, requested_hz});
  if (!tones_file_) return;
  errno = 0;
  const int written =
      requested_hz == 0
          ? std::fprintf(tones_file_, "%llu off\n", static_cast<unsigned long long>(at_ms))
          : std::fprintf(tones_file_, "%llu on %d\n", static_cast<unsigned long long>(at_ms),
                         requested_hz);
  // Output is buffered, so a failed write may show up only in a later call or in CloseToneLog.
  if (written < 0) ToneLogFailed();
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
