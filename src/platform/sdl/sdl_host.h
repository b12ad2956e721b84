// The real machine through SDL2: a window showing the 640 x 200 page at 4:3, the keyboard,
// the PC speaker as a square wave in an audio stream, and the terminal as the console.
//
// Window: 1280 x 960 by default (smaller on a smaller desktop), resizable, letterboxed,
// nearest-neighbour; Alt+Enter toggles full screen. Closing it ends the program as quitting
// from the menu does: the next wait or poll throws ProgramExit{0}.
// Presenting: the page is scaled straight into the window's surface and only the rows that
// changed since the last page are sent to the display, which measured cheapest under Xvfb
// (a pointer redrawn every 75 ms costs a fraction of what a full renderer present does).
// The window's events (exposure, resize) redraw once a batch, and before the first page
// only while the program waits for a key: that page draws the whole window anyway.
// When SDL_RENDER_DRIVER names a renderer, or the window has no surface, an SDL renderer
// with a streaming texture presents whole frames instead.
// Time: milliseconds of the monotonic clock since the host was made; waits sleep in
// SDL_WaitEventTimeout / SDL_WaitEvent and handle events meanwhile, never spinning.
// Start clock: QUILL_START_CLOCK=HH:MM:SS (the scripted host's `clock` word) makes the time
// of day, which seeds the random numbers, that start time plus the game clock (where the
// pauses have brought the program), as the scripted host's virtual clock gives it, so both
// hosts draw the same numbers at the same moments of a game. Unset, or not in that form: the
// local time of day.
// Console: text goes to standard output. On a terminal the attribute becomes ANSI colours
// (the start attribute 0x07 is the terminal's own colours, so the user's theme stays) and
// clearing the console only sets the colours: the user's terminal is not wiped. Off a
// terminal the text is written plain. Signals, crashes, uncaught exceptions and a lost X
// display put the terminal back too (terminal_guard.h).
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/key_buffer.h"
#include "platform/page_memory.h"
#include "platform/sdl/terminal_guard.h"
#include "platform/seen_layer.h"
#include "platform/settings_file.h"
#include "platform/speaker_synth.h"

namespace quill {

class SdlHost : public Host {
 public:
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // --- display ---
  bool OpenWindow(std::string& error_text) override;
  void CloseWindow() override;
  void SetPalette(const PaletteRgb& palette) override;
  void PresentPage(const uint8_t* planes) override;
  void ShowSeenLayer(const SeenLayer& layer) override;

  // --- settings kept between runs ---
  std::optional<GameOptions> KeptGameOptions() override;
  void GameOptionsChosen(const GameOptions& options) override;
  // The settings to start with and the file they are kept in ("" keeps none). Classic
  // settings show the page alone, as the window always did. Call before the window opens.
  void UseSettings(const Settings& settings, std::string path);
  const Settings& CurrentSettings() const { return settings_; }

  // --- time and keys ---
  uint64_t NowMs() override;
  uint64_t ClockSlackMs() const override { return 20; }
  void SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) override;
  void PollKeys(KeyBuffer& keys) override;
  void NoKeyFound(KeyBuffer& keys, bool must_wait) override;
  void ClearLockKeys() override;
  uint32_t TimeOfDayHundredths() override;
  CalendarDate Today() override;

  // --- speaker ---
  void LogTone(uint64_t, int) override {}
  void SetSpeaker(uint64_t at_ms, double freq_hz) override;

  // --- console ---
  void ConsoleOut(std::string_view utf8, uint8_t attribute) override;
  void ConsoleClearScreen(uint8_t attribute) override;
  void ConsoleCursorShown(bool shown) override;
  void ConsoleBreakCheck(bool enabled) override;
  uint8_t ConsoleStartAttribute() override { return 0x07; }
  void ConsoleRestore() override;
  // "quillenbrascott: TEXT" on standard error.
  void ReportFatalError(std::string_view text) override;

  // Started from a desktop there is no terminal to read what the program wrote on its
  // console (a start-up failure's message) or a fatal error's line: when none of standard
  // input, output and error is a terminal, this shows them in a message box and waits
  // until it is closed. Call it once the run has returned. Nothing to show, or a
  // terminal attached: returns at once.
  void ShowMessagesWithoutTerminal();
  // What ShowMessagesWithoutTerminal would show: the console's lines without the frame
  // characters, then the fatal error's line; empty when there is nothing.
  std::string MessagesForMessageBox() const;

  // Which renderer shows the window ("software", "opengl", ...); empty when closed.
  std::string RendererName() const;
  // The window fills the screen (Alt+Enter switches).
  bool FullScreen() const;
  // The window, for its tests; null while closed.
  SDL_Window* Window() const { return window_; }
  // The page pixel under a window position; none on the border around the page.
  std::optional<PageClick> PageClickAt(int window_x, int window_y) const;
  // How many times the window was drawn (pages shown and redraws after exposure).
  uint64_t Redraws() const { return redraws_; }
  // The speaker is silenced by the mute key (the sound option stays as it is).
  bool Muted() const { return muted_; }

 private:
  void HandleEvent(const SDL_Event& event, KeyBuffer& keys);
  void HandleKeyDown(const SDL_KeyboardEvent& key, KeyBuffer& keys);
  void ThrowIfQuitRequested();
  void UploadPage();
  void Redraw();
  // Window events ask for a redraw; it is made once their batch is handled.
  void RedrawIfWanted(bool even_without_page);
  // Scales page rows first_row..last_row into the window surface; with `send` the window
  // rows they cover go to the display.
  void DrawSurfaceRows(int first_row, int last_row, bool send);
  // The window draws the picture its own way (scaled sharply, the seen layer over it):
  // not classic, and a window surface in the usual pixel format.
  bool DrawsSeenPicture(const SDL_Surface* surface) const;
  // Page rows first_row..last_row (or everything, with `whole`) scaled into the surface
  // with the seen layer over them; with `send` what changed goes to the display.
  void DrawSeenSurface(SDL_Surface* surface, int first_row, int last_row, bool whole, bool send);
  // Through a renderer: the whole window drawn the same way into a texture of its size and
  // presented. False when classic, or the texture cannot be had (then the page is shown
  // the classic way).
  bool RenderSeenPicture(int width, int height);
  // The host's own keys (numbers, screenshot, mute); true when the key was one.
  bool HandleHostKey(SDL_Keycode code, uint16_t mod);
  void WriteScreenshot();
  void SetMuted(bool muted);
  void KeepSettings();
  // What of the surface the window shows: all of it, or (full screen without a window
  // manager) only the X window's own size from its top-left corner.
  void UpdateDrawableSize(const SDL_Surface* surface);
  // Starts the audio with the sound libraries' complaints kept off the terminal.
  void OpenAudio();
  void StartAudio();
  void CloseAudio();
  void WriteConsole(std::string_view text);
  void SetConsoleColours(uint8_t attribute);

  std::chrono::steady_clock::time_point start_;
  std::optional<uint32_t> start_clock_s_;  // QUILL_START_CLOCK, seconds since midnight
  // The platform's game clock as last seen: it moves only by pauses (their deadlines) and
  // by catching up with real time (seen as the time of a tone change or a later deadline).
  uint64_t game_clock_ms_ = 0;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* seen_texture_ = nullptr;  // window-sized, for the picture as seen
  int seen_texture_width_ = 0;
  int seen_texture_height_ = 0;
  bool use_surface_ = false;
  std::vector<int> column_map_;  // window column -> page column, for the letterbox width
  bool video_started_ = false;
  bool page_shown_ = false;  // shown_planes_ holds a page the window shows
  PaletteRgb palette_{};
  std::array<uint8_t, kPageBytes> shown_planes_{};
  // One page row in window colours, converted as it is scaled (no page-sized copy is kept).
  std::array<uint32_t, kScreenWidth> row_pixels_{};
  uint64_t redraws_ = 0;
  bool redraw_wanted_ = false;

  Settings settings_;
  std::string settings_path_;
  std::optional<Settings> kept_settings_;  // as last written
  SeenLayer seen_layer_;
  std::vector<int> seen_items_;        // what of the layer the window shows now
  std::vector<uint32_t> page_pixels_;  // the shown page in window colours, for scaling
  int drawable_width_ = 0;
  int drawable_height_ = 0;
  bool muted_ = false;
  double speaker_hz_ = 0;  // what the game asked for last, for unmuting

  bool quit_requested_ = false;
  bool quit_thrown_ = false;
  // The key press just handled gave a game key, or was a repeat dropped: its text event,
  // if any, is not typed too.
  bool drop_next_text_ = false;

  SDL_AudioDeviceID audio_device_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;

  TerminalGuard terminal_guard_;
  std::string console_text_;  // everything written on the console, for a message box
  std::string fatal_error_;
  bool console_is_terminal_ = false;
  bool console_restored_ = false;
  bool cursor_hidden_ = false;
  uint8_t console_attribute_ = 0x07;  // what the terminal is set to (0x07: its own colours)
};

}  // namespace quill
