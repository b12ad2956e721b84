// The scripted host: a virtual clock, keys from a key script, a tone log, the console
// captured, PNG shots of the shown page. Virtual time passes only in pauses and in
// waiting for a key, so the same script always gives the same run. When every word of
// the script has been used, the run ends with exit code 3 where the program waits for a
// key that cannot come: NextKey on an empty buffer, or a pause after a look that found
// none. A look right after a key was read (the second code of an extended key) is no wait.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/key_buffer.h"
#include "platform/page_memory.h"
#include "platform/scripted/key_script.h"

namespace quill {

inline constexpr int kScriptEndedExitCode = 3;
inline constexpr CalendarDate kScriptedDate{2026, 12, 22};

struct ToneRecord {
  uint64_t ms = 0;
  int hz = 0;  // 0: ToneOff
  friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
};

class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(std::string_view script_text = "");
  explicit ScriptedHost(KeyScript script);
  ~ScriptedHost() override;

  // --- what tests set up ---
  // The window cannot be opened, with this reason (no display).
  void FailOpenWindow(std::string reason) { open_failure_ = std::move(reason); }
  // Console text also goes to this stream (the replay tool passes stdout).
  void EchoConsoleTo(std::FILE* stream) { console_echo_ = stream; }
  // Keys to type later: appended after the script's keys, arriving at at_ms or at once.
  void AddKey(KeyStroke key, uint64_t at_ms);
  // A click at a page position, appended as a key is.
  void AddClick(PageClick click, uint64_t at_ms);
  // Called whenever the program waits for a key and the script's keys are used up; may
  // AddKey (a driver that decides the next key from the game's state). Returning false
  // says no key will come: the run ends there as a used-up script's does.
  void SetKeySource(std::function<bool(ScriptedHost&)> source) { key_source_ = std::move(source); }
  // The options the host keeps between runs (nothing: the game starts with its own).
  void KeepGameOptions(std::optional<GameOptions> options) { kept_options_ = options; }
  // Whether Tones() keeps the log (the replay tool streams it to its file instead, so
  // that a long run does not hold it in memory).
  void KeepTonesInMemory(bool keep) { keep_tones_ = keep; }

  // --- what tests read ---
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  // Shots and tone-log lines that could not be written, one message each naming the
  // file. A shot that fails leaves no file behind.
  const std::vector<std::string>& WriteErrors() const { return write_errors_; }
  // Flushes and closes the tone log file; its errors go to WriteErrors().
  void CloseToneLog();
  const std::string& ConsoleText() const { return console_; }
  int ConsoleClears() const { return console_clears_; }
  bool CursorShown() const { return cursor_shown_; }
  bool BreakCheck() const { return break_check_; }
  bool WindowOpen() const { return window_open_; }
  bool WindowEverOpened() const { return window_ever_opened_; }
  int PresentCount() const { return present_count_; }
  // The page as last shown (what the monitor displays at the moment).
  const DisplayPage& LastShownPage() const { return shown_; }
  int ShownPixel(int x, int y) const;
  const PaletteRgb& Palette() const { return palette_; }
  double SpeakerHz() const { return speaker_hz_; }
  uint64_t KeysDelivered() const { return next_key_; }
  // The options as the player last closed the options screen with them.
  const std::optional<GameOptions>& ChosenGameOptions() const { return chosen_options_; }
  // The fatal error reported at the end of the run; empty when there was none.
  const std::string& FatalError() const { return fatal_error_; }

  // --- Host ---
  bool OpenWindow(std::string& error_text) override;
  void CloseWindow() override;
  void SetPalette(const PaletteRgb& palette) override { palette_ = palette; }
  void PresentPage(const uint8_t* planes) override;
  uint64_t NowMs() override { return now_ms_; }
  uint64_t ClockSlackMs() const override { return 0; }
  void SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) override;
  void PollKeys(KeyBuffer& keys) override;
  void NoKeyFound(KeyBuffer& keys, bool must_wait) override;
  void ClearLockKeys() override {}
  uint32_t TimeOfDayHundredths() override;
  // The virtual calendar stands still on one day, so that a run's records are the same
  // every time.
  CalendarDate Today() override { return kScriptedDate; }
  void LogTone(uint64_t at_ms, int requested_hz) override;
  void SetSpeaker(uint64_t, double freq_hz) override { speaker_hz_ = freq_hz; }
  void ShowSeenLayer(const SeenLayer& layer) override { seen_layer_ = layer; }
  const SeenLayer& LastSeenLayer() const { return seen_layer_; }
  std::optional<GameOptions> KeptGameOptions() override { return kept_options_; }
  void GameOptionsChosen(const GameOptions& options) override { chosen_options_ = options; }
  // The window as a player sees it: the shown page scaled to width x height with the
  // seen layer drawn over it (0xAARRGGBB, row after row).
  std::vector<uint32_t> WindowAsSeen(int width, int height, const SeenOptions& options) const;
  void ConsoleOut(std::string_view utf8, uint8_t attribute) override;
  void ConsoleClearScreen(uint8_t) override { ++console_clears_; }
  void ConsoleCursorShown(bool shown) override { cursor_shown_ = shown; }
  void ConsoleBreakCheck(bool enabled) override { break_check_ = enabled; }
  uint8_t ConsoleStartAttribute() override { return 0x07; }
  void ConsoleRestore() override { cursor_shown_ = true; }
  // Kept for FatalError and written to standard error as the real program does.
  void ReportFatalError(std::string_view text) override;

 private:
  void Deliver(KeyBuffer& keys);
  void TakeShotsDue();
  void WriteShot(const ScriptedShot& shot);
  bool WriteShotPng(const std::string& path, const ScriptedShot& shot) const;
  void ToneLogFailed();
  bool AllWordsUsed() const;
  [[noreturn]] void EndRun();

  KeyScript script_;
  size_t next_key_ = 0;
  size_t next_shot_ = 0;
  uint64_t now_ms_ = 0;
  std::function<bool(ScriptedHost&)> key_source_;
  bool source_spent_ = false;  // the key source said no key will come
  // A code was in the buffer since the last pause: a look that finds none now comes
  // right after a key was read, and the program goes straight on.
  bool code_since_pause_ = false;
  uint64_t pushes_at_pause_ = 0;
  // The latest look found no key and the program waits: a pause now ends a used-up run.
  bool waits_for_key_ = false;

  std::string open_failure_;
  bool window_open_ = false;
  bool window_ever_opened_ = false;
  PaletteRgb palette_{};
  DisplayPage shown_{};
  SeenLayer seen_layer_;
  std::optional<GameOptions> kept_options_;
  std::optional<GameOptions> chosen_options_;
  int present_count_ = 0;

  std::vector<ToneRecord> tones_;
  bool keep_tones_ = true;
  std::FILE* tones_file_ = nullptr;
  std::vector<std::string> write_errors_;
  double speaker_hz_ = 0;

  std::string console_;
  std::FILE* console_echo_ = nullptr;
  int console_clears_ = 0;
  bool cursor_shown_ = true;
  bool break_check_ = true;
  std::string fatal_error_;
};

}  // namespace quill
