// The host: the few things the platform services need from the machine they run on.
// Everything else (display memory, key buffer, heap, files, random) is shared platform
// code that works the same on every host. Three hosts exist: the SDL window (platform/sdl/),
// the scripted host (platform/scripted/) with a virtual clock, used by tests and replay, and
// the web page (platform/web/).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/seen_layer.h"

namespace quill {

class KeyBuffer;

// A day of the calendar, as the host's clock tells it.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// 16 palette entries as 0xRRGGBB.
using PaletteRgb = std::array<uint32_t, 16>;

// The three options of the options screen, 0 or 1 each.
struct GameOptions {
  uint8_t sound_on = 1;
  uint8_t take_back_on = 0;
  uint8_t alert_on = 0;
  friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // --- display ---
  // Opens the 640 x 200 window. False, with a one-line reason, when no display answers.
  // Blocks while the window system connects and maps the window; reads no keys.
  virtual bool OpenWindow(std::string& error_text) = 0;
  // Closes the window; a closed window is not an error to close again.
  virtual void CloseWindow() = 0;
  // The palette the shown pages are painted in (read from the display data file).
  virtual void SetPalette(const PaletteRgb& palette) = 0;
  // Shows a page: 4 planes of 16000 bytes each, plane 0 first, 80 bytes a scan line,
  // leftmost pixel in the top bit. Called only when what is shown has changed, just
  // before the program waits (a pause or a key wait). Returns once the window system has
  // the picture (no wait for the display's refresh); reads no keys.
  virtual void PresentPage(const uint8_t* planes) = 0;
  // What to draw over the page from now on (see seen_layer.h); a host that shows no
  // layer ignores it. Takes effect with the next page or redraw.
  virtual void ShowSeenLayer(const SeenLayer&) {}

  // --- settings kept between runs ---
  // The options as the player last chose them; nothing when the game starts with its own.
  virtual std::optional<GameOptions> KeptGameOptions() { return std::nullopt; }
  // The player closed the options screen with these.
  virtual void GameOptionsChosen(const GameOptions&) {}

  // --- time and keys ---
  // Milliseconds since the host started (the sdl host: real time; scripted: virtual).
  virtual uint64_t NowMs() = 0;
  // How far NowMs may run past the game clock before the game clock catches up with
  // it (real wake-ups are late by a little; only a key wait or a stall is much later).
  virtual uint64_t ClockSlackMs() const = 0;
  // Every call that puts keys into `keys` puts the mouse's clicks there too (PushClick,
  // in page coordinates), in the order they came.
  //
  // Blocks until NowMs() >= deadline_ms (at once when it has passed) without
  // busy-waiting, putting keys that arrive meanwhile into `keys` (a full buffer drops
  // them). The scripted host moves its virtual clock instead of sleeping. A host may end
  // the run here (ProgramExit) when its window has closed.
  virtual void SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) = 0;
  // Puts the keys that have arrived by now into `keys`. Never blocks.
  virtual void PollKeys(KeyBuffer& keys) = 0;
  // The program looked for a key and found none. must_wait false: KeyWaiting answered
  // false (the program will pause and look again); puts the keys that have arrived into
  // `keys` and returns without waiting. must_wait true: the program waits for a key
  // (NextKey on an empty buffer, or KeyWaiting polled again without a pause); the call
  // blocks, with no time limit, until a key or a click is in `keys` (the sdl host: on the
  // window's events, or on standard input with no window; the scripted host: its clock
  // moves on to the next key's or click's arrival). A host may end the run here instead
  // (ProgramExit): the window closed, standard input ended, or the script is used up.
  virtual void NoKeyFound(KeyBuffer& keys, bool must_wait) = 0;
  // The keyboard's lock and shift states are switched off (Caps, Num, Scroll, Insert).
  virtual void ClearLockKeys() = 0;
  // Time of day in hundredths of a second since midnight (seeds the random generator).
  virtual uint32_t TimeOfDayHundredths() = 0;
  // Today's date in local time (the scripted host: a fixed day, see scripted_host.h).
  virtual CalendarDate Today() = 0;

  // --- speaker ---
  // Every ToneOn (requested_hz > 0) and ToneOff (requested_hz == 0) call, as asked.
  virtual void LogTone(uint64_t at_ms, int requested_hz) = 0;
  // From game time at_ms on, the speaker sounds freq_hz (0 = silent).
  virtual void SetSpeaker(uint64_t at_ms, double freq_hz) = 0;

  // --- console ---
  // Text for the console, already turned into UTF-8; attribute as the console byte
  // (bits 0-3 foreground, 4-6 background, 7 blink). Written out before it returns (the
  // sdl host: to standard output, which may block while a pipe reading it is full).
  virtual void ConsoleOut(std::string_view utf8, uint8_t attribute) = 0;
  // The console is cleared in the attribute and its cursor goes home.
  virtual void ConsoleClearScreen(uint8_t attribute) = 0;
  virtual void ConsoleCursorShown(bool shown) = 0;
  // Ctrl-Break (Ctrl-C on a terminal) is honoured (true) or ignored (false).
  virtual void ConsoleBreakCheck(bool enabled) = 0;
  // The console's attribute when the program started.
  virtual uint8_t ConsoleStartAttribute() = 0;
  // Puts the console back as it was found (colours, cursor). Safe to call more than once.
  virtual void ConsoleRestore() = 0;

  // --- files ---
  // A record file was closed after writing, or erased: a host that keeps the game's files
  // somewhere of its own (the page keeps them in the browser's storage) stores them now.
  virtual void RecordFilesChanged() {}

  // --- the end ---
  // The run ends with a fatal runtime error: `text` is its one line for the user ("runtime
  // error 100: read error in NAME"), without the program's name or a line end. Called at
  // most once a run, after ConsoleRestore, just before the run returns its exit code. The
  // user sees it apart from the console's text (the sdl host: standard error).
  virtual void ReportFatalError(std::string_view text) = 0;
};

}  // namespace quill
