/*
 * Runs the game inside a browser page, where the program can wait only by suspending itself in an
 * awaited script call. Browser callbacks queue keys and clicks, set flags and wake that wait; the
 * program then takes the queue, saves changed settings and throws on a quit request at its own
 * waits. A page goes from PresentPage either straight to the page's script (classic) or through
 * DrawSeenWindow, which scales it and draws the marks. Files are mirrored between the game's
 * directory and a stored one, and RestoreStoredFiles must run before RecordFilesChanged because it
 * notes which names came with the program. Sound starts at a key or click and is fed from the game
 * clock.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/click_position.h"
#include "platform/platform.h"
#include "platform/seen_layer.h"
#include "platform/start_clock.h"
#include "platform/web/web_key_map.h"

namespace quill {

namespace {

namespace fs = std::filesystem;

// The game works in the first directory; the second mirrors only the files that did not come with
// the program, and is what LoadStore fills.
constexpr const char* kGameDirectory = "/game";
constexpr const char* kStoreDirectory = "/store";
// Web Audio renders a buffer (about 21 ms) ahead on the page's own thread, which a busy
// game delays by a frame or two; the game clock trails real time by its slack.
constexpr int kSoundLatency_ms = 80;
constexpr int kSoundBufferFrames = 1024;

// ---------------------------------------------------------------- the page's side
// The functions of web_page.js, which the link puts before the program.

EM_ASYNC_JS(void, WaitForPageEvent, (double timeout_ms),
            { await Module.quill.waitForEvent(timeout_ms); });

EM_JS(void, WakeWaiter, (), { Module.quill.wake(); });

// rgba points at the pixels of first_row itself, not at the start of the page.
EM_JS(void, ShowPageRows, (const uint8_t* rgba, int first_row, int row_count),
      { Module.quill.showRows(rgba, first_row, row_count); });

// The canvas's place in the viewport, in CSS pixels: x, y, width, height.
EM_JS(void, ScreenPlace, (double* place), {
  const box = document.getElementById("screen").getBoundingClientRect();
  HEAPF64.set([ box.left, box.top, box.width, box.height ], place >> 3);
});

EM_JS(void, ShowCanvas, (int shown), { Module.quill.showCanvas(shown); });

// The host draws the canvas itself (not classic): the page's script scales nothing.
EM_JS(void, UseHostDrawing, (void* host), { Module.quill.useHostDrawing(host); });

// The viewport's size in device pixels: width, height.
EM_JS(void, ViewportSize, (int* size), {
  const s = Module.quill.viewportSize();
  HEAP32.set([ s.width, s.height ], size >> 2);
});

// Rows first_row .. first_row + row_count - 1 of a canvas `width` x `height`, as bytes
// R, G, B, A.
EM_JS(void, ShowWindowRows,
      (const uint8_t* rgba, int width, int height, int first_row, int row_count),
      { Module.quill.showWindowRows(rgba, width, height, first_row, row_count); });

// Where the picture lies on the canvas, in its pixels: for a look from outside (tests).
EM_JS(void, ShowPictureRect, (int x, int y, int width, int height),
      { Module.quill.pictureRect = {x : x, y : y, width : width, height : height}; });

EM_JS(void, DownloadScreenshot, (), { Module.quill.downloadScreenshot(); });

// Only the name counts: "?classic", "?classic=1" and "?classic=0" all give 1.
EM_JS(int, PageAddressHas, (const char* name),
      { return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0; });

EM_JS(double, StartPageSound, (void* host, float* buffer, int frames),
      { return Module.quill.startSound(host, buffer, frames); });

EM_JS(void, ShowProgramEnded, (int exit_code), { Module.quill.programEnded(exit_code); });

EM_JS(void, ToggleFullScreen, (), { Module.quill.toggleFullScreen(); });

// The length is needed because the text comes from a string_view, which need not end in a zero
// byte.
EM_JS(void, WriteConsoleText, (const char* text, int length),
      { Module.quill.writeConsole(UTF8ToString(text, length)); });

EM_JS(void, ClearConsoleText, (), { Module.quill.clearConsole(); });

// stringToUTF8 writes at most size bytes, its closing zero included, while the result is the uncut
// length. A value too long for the caller's 16 bytes arrives as 15 characters at most, which
// ParseStartClock refuses because it wants exactly 8.
EM_JS(int, PageStartClock, (char* out, int size), {
  const clock = new URLSearchParams(location.search).get("clock") || "";
  stringToUTF8(clock, out, size);
  return clock.length;
});

EM_JS(int, LocalTimeField, (int field), {
  const now = new Date();
  switch (field) {
    case 0:
      return now.getFullYear();
    // getMonth counts from 0, so December's 11 becomes 12.
    case 1:
      return now.getMonth() + 1;
    case 2:
      return now.getDate();
    // Hundredths of a second since local midnight: 01:02:03.456 gives 3723 * 100 + 45 = 372345.
    case 3:
      return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
             Math.floor(now.getMilliseconds() / 10);
  }
  return 0;
});

EM_ASYNC_JS(void, LoadStore, (const char* path),
            { await Module.quill.loadStore(UTF8ToString(path)); });

// Suspends the program until the storage is done, so it must be reached from the program's own
// calls and not from a browser event's handler.
EM_ASYNC_JS(void, SaveStore, (), { await Module.quill.saveStore(); });

// Browsers hold sound back until the user acts, so each key first tries to start it. EM_TRUE stops
// the browser's own use of the key; a key the host does not take returns EM_FALSE and stays with
// the browser.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user_data) {
  auto* host = static_cast<WebHost*>(user_data);
  host->StartSound();
  return host->KeyDown(event->key, event->shiftKey != 0, event->ctrlKey != 0, event->altKey != 0,
                       event->repeat != 0)
             ? EM_TRUE
             : EM_FALSE;
}

// Only the main button (0) counts as a click. clientX and clientY are relative to the viewport, as
// is the canvas place that Clicked compares them with.
EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* user_data) {
  auto* host = static_cast<WebHost*>(user_data);
  host->StartSound();
  if (event->button == 0)
    host->Clicked(static_cast<int>(event->clientX), static_cast<int>(event->clientY));
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* user_data) {
  static_cast<WebHost*>(user_data)->PageClosing();
  return nullptr;  // no question: closing the page ends the game as closing the window does
}

// The files of directory `from` (plain files only), by name.
std::set<std::string> FilesIn(const char* from) {
  std::set<std::string> names;
  std::error_code error;
  // With an error code, opening a missing directory gives an iterator already at its end, so the
  // result is an empty set and not an exception.
  for (const auto& entry : fs::directory_iterator(from, error))
    if (entry.is_regular_file(error)) names.insert(entry.path().filename().string());
  return names;
}

// A file that cannot be read counts as different, which makes RecordFilesChanged copy it again.
bool SameContents(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // The error test matters when both sizes fail: each is then the same all-ones value and they
  // would compare equal.
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa != nullptr && fb != nullptr;
  std::array<char, 4096> ba{};
  std::array<char, 4096> bb{};
  while (same) {
    const size_t na = std::fread(ba.data(), 1, ba.size(), fa);
    const size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
    same = na == nb && std::memcmp(ba.data(), bb.data(), na) == 0;
    // A short read is the end of the file. A file of exactly 4096 bytes takes a second round, in
    // which both reads give 0.
    if (na < ba.size()) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

}  // namespace

WebHost::WebHost() : start_ms_(emscripten_get_now()) {
  std::array<char, 16> clock{};
  // A malformed time leaves start_clock_s_ empty, and the time of day then comes from the browser.
  if (PageStartClock(clock.data(), static_cast<int>(clock.size())) > 0)
    start_clock_s_ = ParseStartClock(clock.data());
  // The callbacks hold this pointer, so the host must stay at one address until the destructor
  // clears them. Listening on the window takes keys whether or not the canvas has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyDown);
  emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseDown);
  emscripten_set_beforeunload_callback(this, OnBeforeUnload);
}

WebHost::~WebHost() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
}

// ---------------------------------------------------------------- files

void WebHost::RestoreStoredFiles() {
  // Taken before the stored files are copied in; later, those would count as packed and
  // RecordFilesChanged would skip them.
  packed_files_ = FilesIn(kGameDirectory);
  LoadStore(kStoreDirectory);
  std::error_code error;
  for (const std::string& name : FilesIn(kStoreDirectory)) {
    // A file that came with the program wins over a stored one of the same name.
    if (packed_files_.count(name) != 0) continue;
    fs::copy_file(fs::path(kStoreDirectory) / name, fs::path(kGameDirectory) / name,
                  fs::copy_options::overwrite_existing, error);
  }
  // The game's relative file names resolve from here on in its own directory. A failure is only
  // reported.
  if (::chdir(kGameDirectory) != 0) std::perror(kGameDirectory);
}

// Brings the store into line with the game's directory, leaving packed files out. SaveStore, which
// suspends the program, runs only when some file was copied or removed.
void WebHost::RecordFilesChanged() {
  const std::set<std::string> game_files = FilesIn(kGameDirectory);
  const std::set<std::string> stored = FilesIn(kStoreDirectory);
  bool changed = false;
  std::error_code error;
  for (const std::string& name : game_files) {
    if (packed_files_.count(name) != 0) continue;
    const fs::path from = fs::path(kGameDirectory) / name;
    const fs::path to = fs::path(kStoreDirectory) / name;
    if (stored.count(name) != 0 && SameContents(from, to)) continue;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    changed = true;
  }
  // A file the game has deleted must leave the store too, or RestoreStoredFiles would bring it
  // back at the next start.
  for (const std::string& name : stored) {
    if (game_files.count(name) != 0) continue;
    fs::remove(fs::path(kStoreDirectory) / name, error);
    changed = true;
  }
  if (changed) SaveStore();
}

void WebHost::ProgramEnded(int exit_code) {
  ShowProgramEnded(exit_code);
}

// ---------------------------------------------------------------- display

bool WebHost::OpenWindow(std::string&) {
  // The classic setting is read here, so UseSettings has to come first for it to count.
  window_open_ = true;
  if (!settings_.classic) UseHostDrawing(this);
  ShowCanvas(1);
  return true;
}

void WebHost::CloseWindow() {
  window_open_ = false;
  // Makes the next PresentPage after a reopening send every row instead of comparing with the old
  // page.
  page_shown_ = false;
  ShowCanvas(0);
}

void WebHost::SetPalette(const PaletteRgb& palette) {
  std::copy(palette.begin(), palette.end(), palette_argb_.begin());
  // The canvas takes bytes R, G, B, A: the pixels are made with red and blue swapped.
  for (size_t i = 0; i < palette.size(); ++i) {
    // For example 0xFF8000 becomes 0x0080FF, which lies in little-endian memory as the bytes FF 80
    // 00: red, green, blue. The unswapped copy in palette_argb_ serves DrawSeenWindow.
    const uint32_t c = palette[i];
    palette_[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  // The planes may be unchanged while their colours are not, so the row comparison must be skipped
  // once.
  page_shown_ = false;
}

void WebHost::PresentPage(const uint8_t* planes) {
  if (!window_open_) return;
  // Only the rows that changed go to the canvas: a cursor's blink costs its few rows.
  int first_row = 0;
  int last_row = kScreenHeight - 1;
  if (page_shown_) {
    // Starts as an empty range that each differing row widens. The result is one span over all
    // four planes' changes: if only rows 10 and 150 differ, rows 10 to 150 are sent.
    first_row = kScreenHeight;
    last_row = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int p = 0; p < kPlanes; ++p) {
        const size_t at =
            static_cast<size_t>(p) * kPlaneBytes + static_cast<size_t>(y) * kBytesPerLine;
        if (std::memcmp(planes + at, shown_planes_.data() + at, kBytesPerLine) == 0) continue;
        first_row = std::min(first_row, y);
        last_row = y;
      }
    }
    if (last_row < 0) return;
  }
  // Copied before any drawing, because the conversion below and DrawSeenWindow read shown_planes_
  // and not the caller's planes.
  std::memcpy(shown_planes_.data(), planes, shown_planes_.size());
  // Read before the flag is set on the next line; the first page must draw the whole window,
  // borders included.
  const bool first_page = !page_shown_;
  page_shown_ = true;
  const int rows = last_row - first_row + 1;
  if (!settings_.classic) {
    // The 640 x 200 page is kept on the page's own canvas too, for a look at what the
    // game drew.
    uint32_t* at = pixels_.data() + static_cast<size_t>(first_row) * kScreenWidth;
    ConvertPageRowsToPixels(shown_planes_.data(), palette_, first_row, rows, at);
    ShowPageRows(reinterpret_cast<const uint8_t*>(at), first_row, rows);
    DrawSeenWindow(first_row, last_row, first_page || redraw_wanted_);
    return;
  }
  uint32_t* out = pixels_.data() + static_cast<size_t>(first_row) * kScreenWidth;
  ConvertPageRowsToPixels(shown_planes_.data(), palette_, first_row, rows, out);
  ShowPageRows(reinterpret_cast<const uint8_t*>(out), first_row, rows);
}

// ---------------------------------------------------------------- time and keys

uint64_t WebHost::NowMs() {
  return static_cast<uint64_t>(std::max(0.0, emscripten_get_now() - start_ms_));
}

// Throws a single time, so that waits and polls made while the program winds down after the
// exception do not throw again.
void WebHost::ThrowIfQuitRequested() {
  if (!quit_requested_ || quit_thrown_) return;
  quit_thrown_ = true;
  throw ProgramExit{0};
}

// Keys and clicks share one queue and are handed over in the order they arrived.
void WebHost::TakeArrivedKeys(KeyBuffer& keys) {
  while (!arrived_.empty()) {
    const ArrivedKey key = arrived_.front();
    arrived_.pop_front();
    if (key.is_click) {
      keys.PushClick(key.click);
      continue;
    }
    // An auto-repeat queues behind no unread key: the cursor stops when the key is let go.
    if (key.repeat && keys.HasCode()) continue;
    keys.Push(key.stroke);
  }
}

// Does what the browser's callbacks have left for the program: a pending redraw, and settings to
// be saved, which may suspend.
void WebHost::CatchUp() {
  RedrawIfWanted();
  KeepSettings();
}

void WebHost::SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) {
  CatchUp();
  game_clock_ms_ = std::max(game_clock_ms_, deadline_ms);
  // A wake-up for any reason only leads to a fresh look at the clock: with a deadline of 500, a
  // key at 480 is taken and the rest is waited out. A deadline already past skips the loop, and
  // the keys are just polled.
  for (uint64_t now = NowMs(); now < deadline_ms; now = NowMs()) {
    ThrowIfQuitRequested();
    WaitForPageEvent(static_cast<double>(deadline_ms - now));
    CatchUp();
    TakeArrivedKeys(keys);
  }
  PollKeys(keys);
}

void WebHost::PollKeys(KeyBuffer& keys) {
  TakeArrivedKeys(keys);
  ThrowIfQuitRequested();
}

void WebHost::NoKeyFound(KeyBuffer& keys, bool must_wait) {
  CatchUp();
  PollKeys(keys);
  // Without must_wait a single poll is all that happens.
  while (must_wait && !keys.HasCode() && !keys.HasClick()) {
    // Unlike ThrowIfQuitRequested this throws every time: on a closing page no key may come, and
    // the loop would not end.
    if (quit_requested_) throw ProgramExit{0};
    WaitForPageEvent(-1);
    CatchUp();
    TakeArrivedKeys(keys);
  }
}

// Tries the browser's full-screen toggle first, then the host's own keys, then the game's. True
// means the key was taken, and OnKeyDown then keeps it from the browser.
bool WebHost::KeyDown(std::string_view key, bool shift, bool ctrl, bool alt, bool repeat) {
  const BrowserModifiers mods{shift, ctrl, alt};
  if (IsBrowserFullScreenToggle(key, mods)) {
    // A held key repeats; acting on the repeats would flip the screen back and forth.
    if (!repeat) ToggleFullScreen();
    return true;
  }
  // Shift and Alt combinations go past the host's keys to the game's mapping. Ctrl is passed on
  // because Ctrl with F12 is a host key of its own.
  if (!shift && !alt && HandleHostKey(key, ctrl)) return true;
  const std::optional<KeyStroke> stroke = MapBrowserKey(key, mods);
  if (!stroke) return false;
  ArrivedKey arrived;
  arrived.stroke = *stroke;
  arrived.repeat = repeat;
  arrived_.push_back(arrived);
  WakeWaiter();
  return true;
}

// In classic mode the canvas box is the picture itself. Otherwise the click is first scaled from
// CSS pixels to canvas pixels: on a canvas 1280 pixels wide shown 640 wide, a click 100 to the
// right of its edge is x = 200.
void WebHost::Clicked(int client_x, int client_y) {
  if (!window_open_) return;
  std::array<double, 4> place{};
  ScreenPlace(place.data());
  std::optional<PageClick> click;
  if (settings_.classic) {
    const PictureRect picture{
        static_cast<int>(std::lround(place[0])), static_cast<int>(std::lround(place[1])),
        static_cast<int>(std::lround(place[2])), static_cast<int>(std::lround(place[3]))};
    click = PageClickInPicture(client_x, client_y, picture);
  } else if (window_width_ > 0 && place[2] > 0 && place[3] > 0) {
    // The canvas's own pixels, then the picture as drawn there.
    const int x = static_cast<int>(std::floor((client_x - place[0]) * window_width_ / place[2]));
    const int y = static_cast<int>(std::floor((client_y - place[1]) * window_height_ / place[3]));
    // The same fit that DrawSeenWindow uses, so that the click is measured against the picture as
    // drawn.
    const PictureGeometry g = FitPicture(window_width_, window_height_, settings_.scaling);
    click = PageClickInPicture(x, y, PictureRect{g.x, g.y, g.width, g.height});
  }
  if (!click) return;
  ArrivedKey arrived;
  arrived.is_click = true;
  arrived.click = *click;
  arrived_.push_back(arrived);
  WakeWaiter();
}

// Only sets the flag and wakes the program; the exception must rise from the program's own wait,
// not from the browser's callback.
void WebHost::PageClosing() {
  quit_requested_ = true;
  WakeWaiter();
}

uint32_t WebHost::TimeOfDayHundredths() {
  if (start_clock_s_) {
    constexpr uint64_t kDayHundredths = 24ull * 3600 * 100;
    // A given start time advances with the game clock, not with real time. From 23:59:59 a game
    // clock of 2000 ms gives 8639900 + 200 = 8640100, which wraps to 100, one second past
    // midnight.
    return static_cast<uint32_t>((*start_clock_s_ * 100ull + game_clock_ms_ / 10) % kDayHundredths);
  }
  return static_cast<uint32_t>(LocalTimeField(3));
}

CalendarDate WebHost::Today() {
  return CalendarDate{LocalTimeField(0), LocalTimeField(1), LocalTimeField(2)};
}

// ---------------------------------------------------------------- speaker

void WebHost::StartSound() {
  // Called for each key and click. While no synth exists a failed start is tried again at the next
  // one.
  if (synth_ != nullptr) return;
  static_assert(kSoundBufferFrames > 0);
  sound_buffer_.assign(kSoundBufferFrames, 0.0f);
  const double rate = StartPageSound(this, sound_buffer_.data(), kSoundBufferFrames);
  if (rate <= 0) return;  // no Web Audio: the game runs silently
  SpeakerSynth::Config config;
  config.sample_rate_hz = static_cast<int>(rate);
  // At 48000 Hz this is 48 * 80 = 3840 samples.
  config.latency_samples = static_cast<int>(rate) / 1000 * kSoundLatency_ms;
  config.realign_on_start = true;
  config.ramp_samples = static_cast<int>(rate * 1.5 / 1000);
  synth_ = std::make_unique<SpeakerSynth>(config);
  // A tone switched on before sound could start is picked up here.
  if (!muted_) synth_->Change(game_clock_ms_, speaker_hz_);
}

void WebHost::RenderSound(float* out, int frames) {
  // Until StartSound has set synth_, the buffer is filled with silence.
  if (synth_ == nullptr) {
    std::fill(out, out + frames, 0.0f);
    return;
  }
  synth_->Render(out, static_cast<size_t>(frames));
}

void WebHost::SetSpeaker(uint64_t at_ms, double freq_hz) {
  game_clock_ms_ = std::max(game_clock_ms_, at_ms);
  // The wanted frequency is remembered even while muted, so that switching the sound back on
  // resumes the tone of that moment.
  speaker_hz_ = freq_hz;
  if (synth_ != nullptr) synth_->Change(at_ms, muted_ ? 0.0 : freq_hz);
}

// ---------------------------------------------------------------- console

void WebHost::ConsoleOut(std::string_view utf8, uint8_t) {
  WriteConsoleText(utf8.data(), static_cast<int>(utf8.size()));
}

void WebHost::ConsoleClearScreen(uint8_t) {
  ClearConsoleText();
}

void WebHost::ReportFatalError(std::string_view text) {
  const std::string line = "quillenbrascott: " + std::string(text) + "\n";
  WriteConsoleText(line.data(), static_cast<int>(line.size()));
  std::fprintf(stderr, "%s", line.c_str());
}

// ---------------------------------------------------------------- seeing and settings

bool WebHost::PageAsksClassic() {
  return PageAddressHas("classic") != 0;
}

void WebHost::UseSettings(const Settings& settings, std::string path) {
  settings_ = settings;
  // The file is written again only when something changes: its own lines stay until then.
  kept_settings_ = settings;
  settings_path_ = std::move(path);
}

std::optional<GameOptions> WebHost::KeptGameOptions() {
  if (settings_.classic) return std::nullopt;
  return settings_.options;
}

// In classic mode a choice lasts for the run only, just as KeptGameOptions then gives none back.
void WebHost::GameOptionsChosen(const GameOptions& options) {
  if (settings_.classic) return;
  settings_.options = options;
  KeepSettings();
}

void WebHost::KeepSettings() {
  // Comparing with the last saved copy makes this cheap enough to call at every wait. An empty
  // path means nothing is kept.
  if (settings_path_.empty() || kept_settings_ == settings_) return;
  std::string error;
  if (SaveSettings(settings_path_, settings_, error)) {
    kept_settings_ = settings_;
    RecordFilesChanged();  // the browser's storage keeps it with the game's files
  } else {
    std::fprintf(stderr, "quillenbrascott: the settings are not kept: %s\n", error.c_str());
    // This also ends all further attempts to save in this run.
    settings_path_.clear();  // said once
  }
}

void WebHost::ShowSeenLayer(const SeenLayer& layer) {
  // An equal layer asks for no redraw.
  if (settings_.classic || layer == seen_layer_) return;
  seen_layer_ = layer;
  redraw_wanted_ = true;
}

bool WebHost::HandleHostKey(std::string_view key, bool ctrl) {
  if (key == "F11" && !ctrl) {
    if (!settings_.classic) {
      settings_.numbers = !settings_.numbers;
      redraw_wanted_ = true;
      RedrawIfWanted();
      // Written by the program at its next wait: a key's handler cannot wait for the
      // browser's storage.
      WakeWaiter();
    }
    // Taken in classic mode too, although it changes nothing there, so that the browser does not
    // act on F11.
    return true;
  }
  if (key == "F12" && !ctrl) {
    DownloadScreenshot();
    return true;
  }
  if (key == "Pause" || (key == "F12" && ctrl)) {
    muted_ = !muted_;
    // Takes effect at the present game time: muting queues silence, unmuting the frequency the
    // game last asked for.
    if (synth_ != nullptr) synth_->Change(game_clock_ms_, muted_ ? 0.0 : speaker_hz_);
    return true;
  }
  return false;
}

void WebHost::ViewportResized() {
  if (settings_.classic) return;
  redraw_wanted_ = true;
  RedrawIfWanted();
}

void WebHost::RedrawIfWanted() {
  // When nothing can be drawn yet, redraw_wanted_ stays set, and the first page or a later call
  // honours it.
  if (!redraw_wanted_ || settings_.classic || !window_open_ || !page_shown_) return;
  DrawSeenWindow(0, kScreenHeight - 1, true);
}

// Draws the given page rows, or everything when whole is set, into window_, and sends only the
// window rows that were touched. A changed size or a changed set of visible marks turns a partial
// draw into a whole one.
void WebHost::DrawSeenWindow(int first_row, int last_row, bool whole) {
  std::array<int, 2> size{};
  ViewportSize(size.data());
  // A smaller viewport shows the picture drawn at the smallest size that reads, shrunk by
  // the browser.
  const int width = std::max(size[0], kMinimumWindowWidth);
  const int height = std::max(size[1], kMinimumWindowHeight);
  if (width != window_width_ || height != window_height_) {
    window_width_ = width;
    window_height_ = height;
    // The new buffer is opaque black, which becomes the borders around the picture.
    window_.assign(static_cast<size_t>(width) * height, 0xff000000u);
    whole = true;
  }
  redraw_wanted_ = false;
  const PictureGeometry g = FitPicture(width, height, settings_.scaling);
  // Keeps the unscaled page from call to call, which is why converting only the changed rows is
  // enough.
  page_argb_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  if (whole) {
    first_row = 0;
    last_row = kScreenHeight - 1;
  }
  ConvertPageRowsToPixels(shown_planes_.data(), palette_argb_, first_row, last_row - first_row + 1,
                          page_argb_.data() + static_cast<ptrdiff_t>(first_row) * kScreenWidth);
  const SeenOptions options{settings_.marks, settings_.numbers};
  std::vector<int> items = VisibleSeenItems(seen_layer_, options, shown_planes_.data());
  // A mark that goes leaves the page under it to put back: the whole picture is drawn.
  if (items != seen_items_ && !whole) {
    whole = true;
    // Only the changed rows were converted above; the whole picture needs all of them.
    ConvertPageToPixels(shown_planes_.data(), palette_argb_, page_argb_.data());
    first_row = 0;
    last_row = kScreenHeight - 1;
  }
  seen_items_ = std::move(items);
  RowSpan drawn;
  if (whole) {
    ShowPictureRect(g.x, g.y, g.width, g.height);
    DrawPicture(page_argb_.data(), g, window_.data(), width);
    drawn = RowSpan{0, height - 1};
  } else {
    // Gives back the window rows it wrote, which are the only ones converted and sent below.
    drawn = ScalePageInto(page_argb_.data(), g, first_row, last_row, window_.data(), width);
  }
  // Comes after the scaling, which has just painted page pixels over any marks in those rows.
  DrawSeenLayer(seen_layer_, options, shown_planes_.data(), g, window_.data(), width);
  if (drawn.first > drawn.last) return;
  // The canvas takes bytes R, G, B, A.
  const size_t from = static_cast<size_t>(drawn.first) * width;
  const size_t to = static_cast<size_t>(drawn.last + 1) * width;
  // Holds the drawn span alone, hence the index i - from and the first row passed with it.
  window_rgba_.resize(to - from);
  for (size_t i = from; i < to; ++i) {
    const uint32_t c = window_[i];
    window_rgba_[i - from] = 0xff000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  ShowWindowRows(reinterpret_cast<const uint8_t*>(window_rgba_.data()), width, height, drawn.first,
                 drawn.last - drawn.first + 1);
}

}  // namespace quill

// Called from the page's script; host must be the pointer that OpenWindow handed over through
// UseHostDrawing.
extern "C" EMSCRIPTEN_KEEPALIVE void quill_viewport_resized(void* host) {
  static_cast<quill::WebHost*>(host)->ViewportResized();
}

// Web Audio's callback on the page asks for the next samples here.
extern "C" EMSCRIPTEN_KEEPALIVE void quill_render_sound(void* host, float* out, int frames) {
  static_cast<quill::WebHost*>(host)->RenderSound(out, frames);
}
