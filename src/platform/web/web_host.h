// The game in a web page, on Emscripten's HTML5 and Web Audio interfaces: the 640 x 200
// page on a canvas the viewport's size, the browser's keyboard, the speaker as
// the same synth the SDL window plays, and the game's record files kept in the browser.
//
// Waiting: the program is built with Asyncify, so a pause or a key wait hands the
// browser its event loop (a promise that a timer or a key press resolves) and comes back
// where it was; game code waits as it does on the desktop.
// Keys: presses on the whole page, mapped as the SDL window maps them (web_key_map.h);
// the browser's own use of a key the game takes (F1 help, F3 find, F5 reload, F7 caret
// browsing, Ctrl with a letter) is prevented. Alt+Enter switches to the full screen.
// Sound: Web Audio starts on the first key or click, as browsers require.
// Start clock: the page's address may carry clock=HH:MM:SS, as QUILL_START_CLOCK does for
// the SDL window: the time of day is that start plus the game clock, so a test run draws
// the scripted host's random numbers at the same moments.
// Files: the game runs in /game, holding the packed pictures and palette. The files the
// game writes there are copied into /store, Emscripten's IndexedDB file system, when the
// game closes or erases one, and copied back before the program starts.
// Mouse: a left click (or a tap) on the canvas is a click on the page pixel it shows, as
// in the SDL window.
// Seeing: the canvas is the viewport's size in device pixels; the picture is scaled into
// it and the seen layer drawn over it by the same functions the SDL window uses
// (picture_scaling.h, seen_layer.h). The settings file is kept in the browser's storage
// with the game's files; F11 numbers the stones, F12 downloads the canvas as a PNG and
// Pause mutes. Classic (the setting, or `classic` in the page's address for one run)
// shows the page alone, scaled by the page's own script.
// Closing the page ends the run at the next wait, as closing the window does.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/key_buffer.h"
#include "platform/page_memory.h"
#include "platform/picture_scaling.h"
#include "platform/settings_file.h"
#include "platform/speaker_synth.h"

namespace quill {

class WebHost : public Host {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Brings the stored record files into the game directory and makes it the current one.
  // Call once before the program runs; it waits for the browser's storage.
  void RestoreStoredFiles();

  // The settings to start with and the file they are kept in ("" keeps none). Call after
  // RestoreStoredFiles, before the program runs.
  void UseSettings(const Settings& settings, std::string path);
  // The page's address asks for the page alone this run.
  static bool PageAsksClassic();

  // The run has returned `exit_code`: the page says the game has ended.
  void ProgramEnded(int exit_code);

  // --- display ---
  bool OpenWindow(std::string& error_text) override;
  void CloseWindow() override;
  void SetPalette(const PaletteRgb& palette) override;
  void PresentPage(const uint8_t* planes) override;
  void ShowSeenLayer(const SeenLayer& layer) override;

  // --- settings kept between runs ---
  std::optional<GameOptions> KeptGameOptions() override;
  void GameOptionsChosen(const GameOptions& options) override;

  // --- time and keys ---
  uint64_t NowMs() override;
  // Browser timers are late by a few milliseconds, and by a frame while the page is busy.
  uint64_t ClockSlackMs() const override { return 20; }
  void SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) override;
  void PollKeys(KeyBuffer& keys) override;
  void NoKeyFound(KeyBuffer& keys, bool must_wait) override;
  void ClearLockKeys() override {}
  uint32_t TimeOfDayHundredths() override;
  CalendarDate Today() override;

  // --- speaker ---
  void LogTone(uint64_t, int) override {}
  void SetSpeaker(uint64_t at_ms, double freq_hz) override;

  // --- files ---
  void RecordFilesChanged() override;

  // --- console ---
  // The console is a text box under the canvas, shown once it has text.
  void ConsoleOut(std::string_view utf8, uint8_t attribute) override;
  void ConsoleClearScreen(uint8_t attribute) override;
  void ConsoleCursorShown(bool) override {}
  void ConsoleBreakCheck(bool) override {}
  uint8_t ConsoleStartAttribute() override { return 0x07; }
  void ConsoleRestore() override {}
  void ReportFatalError(std::string_view text) override;

  // From the page's event handlers.
  bool KeyDown(std::string_view key, bool shift, bool ctrl, bool alt, bool repeat);
  // A left click at (client_x, client_y), the page's viewport coordinates in CSS pixels.
  void Clicked(int client_x, int client_y);
  void StartSound();
  void PageClosing();
  // The viewport changed size: the picture is drawn afresh at the new size.
  void ViewportResized();
  // The next `frames` samples of the speaker, for Web Audio (silence before it started).
  void RenderSound(float* out, int frames);

 private:
  // A key press, or a click of the left button (a tap on a touch screen too).
  struct ArrivedKey {
    KeyStroke stroke;
    bool repeat = false;
    bool is_click = false;
    PageClick click;
  };
  void TakeArrivedKeys(KeyBuffer& keys);
  // The host's own keys (numbers, screenshot, mute); true when the key was one.
  bool HandleHostKey(std::string_view key, bool ctrl);
  void KeepSettings();
  // Draws page rows first_row..last_row (all of them with `whole`) into the window
  // buffer, the seen layer over them, and sends the rows that changed to the canvas.
  void DrawSeenWindow(int first_row, int last_row, bool whole);
  void RedrawIfWanted();
  // At each wait: a redraw a key or the layer asked for, and settings changed meanwhile.
  void CatchUp();
  void ThrowIfQuitRequested();

  double start_ms_ = 0;
  std::optional<uint32_t> start_clock_s_;
  uint64_t game_clock_ms_ = 0;

  bool window_open_ = false;
  bool page_shown_ = false;
  PaletteRgb palette_{};
  std::array<uint8_t, kPageBytes> shown_planes_{};
  std::array<uint32_t, kScreenWidth * kScreenHeight> pixels_{};

  Settings settings_;
  std::string settings_path_;
  Settings kept_settings_;  // as last written
  SeenLayer seen_layer_;
  std::vector<int> seen_items_;  // what of the layer the canvas shows now
  bool redraw_wanted_ = false;
  std::array<uint32_t, 16> palette_argb_{};  // 0xRRGGBB, as the scaling mixes it
  std::vector<uint32_t> page_argb_;          // the page as 0xAARRGGBB
  std::vector<uint32_t> window_;             // the canvas, 0xAARRGGBB
  std::vector<uint32_t> window_rgba_;        // rows of it as the canvas takes bytes
  int window_width_ = 0;
  int window_height_ = 0;
  bool muted_ = false;
  double speaker_hz_ = 0;

  std::deque<ArrivedKey> arrived_;
  bool quit_requested_ = false;
  bool quit_thrown_ = false;

  std::unique_ptr<SpeakerSynth> synth_;
  std::vector<float> sound_buffer_;     // what Web Audio's callback takes from the synth
  std::set<std::string> packed_files_;  // the game directory's own files, never stored
};

}  // namespace quill
