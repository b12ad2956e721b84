#include "platform/sdl/sdl_host.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "platform/sdl/ansi_colours.h"
#include "platform/sdl/sdl_key_map.h"

namespace quill {

namespace {

constexpr const char* kWindowTitle = "Quillenbrascott";
constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 960;
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

constexpr int kAudioRate_hz = 48000;
constexpr int kAudioBufferFrames = 512;
// The game clock may trail real time by the clock slack (20 ms) and the stream is
// rendered a buffer (about 11 ms) ahead, so changes are scheduled 40 ms out.
constexpr int kAudioLatency_ms = 40;

constexpr uint8_t kStartAttribute = 0x07;

// The drivers SDL falls back to when no display answers; they show nothing.
bool IsHeadlessDriver(std::string_view name) {
  return name == "offscreen" || name == "dummy";
}

// True when SDL_VIDEODRIVER names the driver (it may list several, comma-separated).
bool VideoDriverAskedFor(std::string_view name) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked == nullptr) return false;
  std::string_view list(asked);
  while (!list.empty()) {
    const size_t comma = list.find(',');
    if (list.substr(0, comma) == name) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// The largest 4:3 rectangle inside w x h, centred.
SDL_Rect Letterbox(int w, int h) {
  SDL_Rect r{0, 0, w, h};
  if (static_cast<int64_t>(w) * kAspectHeight > static_cast<int64_t>(h) * kAspectWidth) {
    r.w = h * kAspectWidth / kAspectHeight;
  } else {
    r.h = w * kAspectHeight / kAspectWidth;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

void RenderAudio(void* userdata, Uint8* stream, int len) {
  auto* synth = static_cast<SpeakerSynth*>(userdata);
  synth->Render(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
}

}  // namespace

SdlHost::SdlHost()
    : start_(std::chrono::steady_clock::now()), console_is_terminal_(isatty(STDOUT_FILENO) == 1) {
  if (const char* clock = std::getenv("QUILL_START_CLOCK")) start_clock_s_ = ParseStartClock(clock);
}

std::optional<uint32_t> SdlHost::ParseStartClock(std::string_view text) {
  // Exactly two digits a field: "HH:MM:SS".
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  std::array<int, 3> fields{};
  for (size_t f = 0; f < fields.size(); ++f) {
    const char tens = text[3 * f];
    const char ones = text[3 * f + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
    fields[f] = (tens - '0') * 10 + (ones - '0');
  }
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return static_cast<uint32_t>((fields[0] * 60 + fields[1]) * 60 + fields[2]);
}

SdlHost::~SdlHost() {
  CloseAudio();
  CloseWindow();
  ConsoleRestore();
  SDL_Quit();
}

// ---------------------------------------------------------------- display

bool SdlHost::OpenWindow(std::string& error_text) {
  if (window_ != nullptr) return true;
  // Ctrl-C stays the console's business (ConsoleBreakCheck), not an SDL quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window surface is the X server's own shared-memory image, not a GL texture: a
  // few changed rows then cost only their copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  TerminalGuard::WatchX11Display();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    TerminalGuard::UnwatchX11Display();
    error_text = SDL_GetError();
    return false;
  }
  video_started_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") TerminalGuard::UnwatchX11Display();
  if (driver == nullptr || (IsHeadlessDriver(driver) && !VideoDriverAskedFor(driver))) {
    error_text = std::string("no display (SDL found only its ") + (driver ? driver : "no") +
                 " video driver)";
    CloseWindow();
    return false;
  }

  int width = kDefaultWindowWidth;
  int height = kDefaultWindowHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (usable.w < width || usable.h < height)) {
    const SDL_Rect fit = Letterbox(usable.w, usable.h);
    width = std::max(fit.w, 320);
    height = std::max(fit.h, 240);
  }
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    error_text = SDL_GetError();
    CloseWindow();
    return false;
  }
  use_surface_ =
      std::getenv("SDL_RENDER_DRIVER") == nullptr && SDL_GetWindowSurface(window_) != nullptr;
  if (!use_surface_) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ != nullptr)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) {
      error_text = SDL_GetError();
      CloseWindow();
      return false;
    }
  }
  SDL_StartTextInput();
  OpenAudio();
  // Black until the first page; sending it now would only hold that page up (a whole
  // window's image): the first page or the window's exposure sends it.
  if (use_surface_) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  } else {
    Redraw();
  }
  return true;
}

void SdlHost::CloseWindow() {
  if (video_started_) TerminalGuard::QuietX11Errors();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  use_surface_ = false;
  page_shown_ = false;
  if (video_started_) {
    SDL_StopTextInput();
    // SDL's wake-up connection may still hear of a wake-up sent to the window as it went,
    // refused: closing the connection reads it, so the errors stay quiet until then.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    TerminalGuard::UnwatchX11Display();
  }
  video_started_ = false;
}

void SdlHost::SetPalette(const PaletteRgb& palette) {
  palette_ = palette;
  page_shown_ = false;  // every row is drawn again in the new colours
}

void SdlHost::PresentPage(const uint8_t* planes) {
  if (!use_surface_) {
    std::memcpy(shown_planes_.data(), planes, shown_planes_.size());
    UploadPage();
    Redraw();
    return;
  }
  if (!page_shown_) {
    std::memcpy(shown_planes_.data(), planes, shown_planes_.size());
    page_shown_ = true;
    Redraw();
    return;
  }
  // Only the rows that differ from the page on show are taken over, converted, drawn and
  // sent: a pointer's frame costs its few rows, not the page.
  int first_row = kScreenHeight;
  int last_row = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int p = 0; p < kPlanes; ++p) {
      const size_t at =
          static_cast<size_t>(p) * kPlaneBytes + static_cast<size_t>(y) * kBytesPerLine;
      if (std::memcmp(planes + at, shown_planes_.data() + at, kBytesPerLine) == 0) continue;
      std::memcpy(shown_planes_.data() + at, planes + at, kBytesPerLine);
      first_row = std::min(first_row, y);
      last_row = y;
    }
  }
  if (last_row < 0) return;
  DrawSurfaceRows(first_row, last_row, true);
  ++redraws_;
}

void SdlHost::DrawSurfaceRows(int first_row, int last_row, bool send) {
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface == nullptr) return;
  const SDL_Rect box = Letterbox(surface->w, surface->h);
  if (box.w <= 0 || box.h <= 0) return;
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                      surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
  if (!direct) {
    // An unusual window format: let SDL convert while it scales the whole page.
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    ConvertPageToPixels(shown_planes_.data(), palette_, pixels.data());
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (page == nullptr) return;
    SDL_Rect target = box;
    SDL_BlitScaled(page, nullptr, surface, &target);
    SDL_FreeSurface(page);
    if (send) SDL_UpdateWindowSurfaceRects(window_, &box, 1);
    return;
  }
  // Nearest neighbour by pixel centres: window column dx shows page column
  // (2·dx + 1)·640 / (2·width), and likewise for rows.
  if (column_map_.size() != static_cast<size_t>(box.w)) {
    column_map_.resize(static_cast<size_t>(box.w));
    for (int dx = 0; dx < box.w; ++dx)
      column_map_[static_cast<size_t>(dx)] =
          static_cast<int>((2 * static_cast<int64_t>(dx) + 1) * kScreenWidth / (2 * box.w));
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  int first_drawn = -1;
  int last_drawn = -1;
  int previous_source = -1;
  for (int dy = 0; dy < box.h; ++dy) {
    const int source =
        static_cast<int>((2 * static_cast<int64_t>(dy) + 1) * kScreenHeight / (2 * box.h));
    if (source < first_row || source > last_row) continue;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(box.y + dy) * surface->pitch) +
                box.x;
    if (source == previous_source) {
      std::memcpy(row, reinterpret_cast<uint8_t*>(row) - surface->pitch,
                  static_cast<size_t>(box.w) * 4);
    } else {
      ConvertPageRowsToPixels(shown_planes_.data(), palette_, source, 1, row_pixels_.data());
      for (int dx = 0; dx < box.w; ++dx)
        row[dx] = row_pixels_[static_cast<size_t>(column_map_[static_cast<size_t>(dx)])];
    }
    previous_source = source;
    if (first_drawn < 0) first_drawn = dy;
    last_drawn = dy;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (send && first_drawn >= 0) {
    const SDL_Rect rows{box.x, box.y + first_drawn, box.w, last_drawn - first_drawn + 1};
    SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
  }
}

void SdlHost::UploadPage() {
  if (texture_ == nullptr) return;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) != 0) return;
  const int row_bytes = kScreenWidth * static_cast<int>(sizeof(uint32_t));
  if (pitch == row_bytes) {
    ConvertPageToPixels(shown_planes_.data(), palette_, static_cast<uint32_t*>(locked));
  } else {
    for (int y = 0; y < kScreenHeight; ++y)
      ConvertPageRowsToPixels(shown_planes_.data(), palette_, y, 1,
                              reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) +
                                                          static_cast<ptrdiff_t>(y) * pitch));
  }
  SDL_UnlockTexture(texture_);
}

void SdlHost::Redraw() {
  redraw_wanted_ = false;
  if (use_surface_) {
    // The surface is made anew after a resize; borders and all are drawn again.
    SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface == nullptr) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (page_shown_) DrawSurfaceRows(0, kScreenHeight - 1, false);
    SDL_UpdateWindowSurface(window_);
    ++redraws_;
    return;
  }
  if (renderer_ == nullptr || texture_ == nullptr) return;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const SDL_Rect target = Letterbox(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  ++redraws_;
}

std::string SdlHost::RendererName() const {
  if (use_surface_) return "window surface";
  SDL_RendererInfo info{};
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
  return info.name != nullptr ? info.name : "";
}

bool SdlHost::FullScreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// ---------------------------------------------------------------- time and keys

uint64_t SdlHost::NowMs() {
  // The monotonic clock rather than SDL's ticks, which restart when SDL is shut down.
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SdlHost::ThrowIfQuitRequested() {
  if (!quit_requested_ || quit_thrown_) return;
  quit_thrown_ = true;
  throw ProgramExit{0};
}

void SdlHost::SleepUntil(uint64_t deadline_ms, KeyBuffer& keys) {
  game_clock_ms_ = std::max(game_clock_ms_, deadline_ms);
  uint64_t now = NowMs();
  // The wait below takes what has arrived already: one look at the events a pause, as
  // the wait itself makes, unless the pause is over before it starts.
  if (now >= deadline_ms) {
    PollKeys(keys);
  } else {
    ThrowIfQuitRequested();
  }
  for (; now < deadline_ms; now = NowMs()) {
    const uint64_t wait_ms = std::min<uint64_t>(deadline_ms - now, INT_MAX);
    if (!video_started_) {
      SDL_Delay(static_cast<Uint32>(wait_ms));
      continue;
    }
    SDL_Event event{};
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait_ms)) == 1) {
      HandleEvent(event, keys);
      PollKeys(keys);
    }
  }
}

void SdlHost::PollKeys(KeyBuffer& keys) {
  if (video_started_) {
    SDL_Event event{};
    while (SDL_PollEvent(&event) == 1) HandleEvent(event, keys);
    RedrawIfWanted(false);
  }
  ThrowIfQuitRequested();
}

void SdlHost::RedrawIfWanted(bool even_without_page) {
  // Before the first page the surface is black already and that page sends the whole
  // window: redrawing black then would only hold it up (at start the window's first
  // events come just before the title).
  if (!redraw_wanted_ || (use_surface_ && !page_shown_ && !even_without_page)) return;
  Redraw();
}

void SdlHost::NoKeyFound(KeyBuffer& keys, bool must_wait) {
  PollKeys(keys);
  while (must_wait && !keys.HasCode()) {
    // A closed window has no more keys to give: the run ends rather than hangs.
    if (quit_requested_) throw ProgramExit{0};
    if (!video_started_) {
      // No window: keys come from the terminal's standard input; its end ends the run.
      const int c = std::fgetc(stdin);
      if (c == EOF) throw ProgramExit{0};
      if (c == '\n') {
        keys.Push(13, 0);
      } else if (const auto typed = MapTypedByte(static_cast<char>(c))) {
        keys.Push(*typed);
      }
      continue;
    }
    RedrawIfWanted(true);  // a long wait shows the window as it is, page or not
    SDL_Event event{};
    if (SDL_WaitEvent(&event) == 1) {
      HandleEvent(event, keys);
      PollKeys(keys);
    } else {
      SDL_Delay(10);  // the event queue failed; do not spin on it
    }
  }
}

void SdlHost::HandleEvent(const SDL_Event& event, KeyBuffer& keys) {
  if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYDOWN) drop_next_text_ = false;
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_requested_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_wanted_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      redraw_wanted_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The texture is gone with the device: make it again from the page last shown.
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = renderer_ == nullptr
                     ? nullptr
                     : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
      UploadPage();
      redraw_wanted_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key, keys);
      break;
    case SDL_TEXTINPUT:
      if (drop_next_text_) {
        drop_next_text_ = false;
        break;
      }
      for (const char* c = event.text.text; c < std::end(event.text.text) && *c != '\0'; ++c)
        if (const auto typed = MapTypedByte(*c)) keys.Push(*typed);
      break;
    default:
      break;
  }
}

void SdlHost::HandleKeyDown(const SDL_KeyboardEvent& key, KeyBuffer& keys) {
  const SDL_Keycode code = key.keysym.sym;
  const uint16_t mod = key.keysym.mod;
  drop_next_text_ = false;
  if (IsFullScreenToggle(code, mod)) {
    if (key.repeat == 0 && window_ != nullptr) {
      const bool full = FullScreen();
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      // The game has no use for the mouse; on the full screen its pointer only hides pixels.
      SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    }
    drop_next_text_ = true;
    return;
  }
  // An auto-repeat queues behind no unread key: the cursor stops when the key is let go.
  if (key.repeat != 0 && keys.HasCode()) {
    drop_next_text_ = true;  // a held letter repeats through its text event too
    return;
  }
  if (const auto stroke = MapSdlKey(code, mod)) {
    keys.Push(*stroke);
    drop_next_text_ = true;
  }
}

void SdlHost::ClearLockKeys() {
  SDL_SetModState(KMOD_NONE);
}

CalendarDate SdlHost::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

uint32_t SdlHost::TimeOfDayHundredths() {
  if (start_clock_s_) {
    constexpr uint64_t kDayHundredths = 24ull * 3600 * 100;
    return static_cast<uint32_t>((*start_clock_s_ * 100ull + game_clock_ms_ / 10) % kDayHundredths);
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                               now.tv_nsec / 10000000);
}

// ---------------------------------------------------------------- speaker

void SdlHost::OpenAudio() {
  if (audio_device_ != 0) return;
  // No audio device is no error: the game runs silently.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SpeakerSynth::Config config;
  config.sample_rate_hz = kAudioRate_hz;
  config.latency_samples = kAudioRate_hz / 1000 * kAudioLatency_ms;
  config.realign_on_start = true;
  synth_ = std::make_unique<SpeakerSynth>(config);
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRate_hz;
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

// ---------------------------------------------------------------- console

void SdlHost::WriteConsole(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void SdlHost::SetConsoleColours(uint8_t attribute) {
  if (!console_is_terminal_ || attribute == console_attribute_) return;
  console_attribute_ = attribute;
  console_restored_ = false;
  terminal_guard_.SetRestoreNeeded(true);
  WriteConsole(AnsiColours(attribute));
}

void SdlHost::ConsoleOut(std::string_view utf8, uint8_t attribute) {
  console_text_ += utf8;
  SetConsoleColours(attribute);
  WriteConsole(utf8);
  std::fflush(stdout);
}

void SdlHost::ConsoleClearScreen(uint8_t attribute) {
  // Only the colours: wiping the user's terminal would lose what they had on it.
  SetConsoleColours(attribute);
  std::fflush(stdout);
}

void SdlHost::ConsoleCursorShown(bool shown) {
  if (!console_is_terminal_) return;
  terminal_guard_.SetRestoreNeeded(true);
  WriteConsole(shown ? "\x1b[?25h" : "\x1b[?25l");
  std::fflush(stdout);
  cursor_hidden_ = !shown;
  console_restored_ = false;
}

void SdlHost::ConsoleBreakCheck(bool enabled) {
  terminal_guard_.SetBreakHonoured(enabled);
}

void SdlHost::ConsoleRestore() {
  if (!console_is_terminal_ || console_restored_) return;
  WriteConsole(kTerminalRestoreBytes);
  std::fflush(stdout);
  terminal_guard_.SetRestoreNeeded(false);
  console_attribute_ = kStartAttribute;
  cursor_hidden_ = false;
  console_restored_ = true;
}

void SdlHost::ReportFatalError(std::string_view text) {
  fatal_error_ = std::string(text);
  std::fprintf(stderr, "quillenbrascott: %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

namespace {

// The frame of the boxed messages (as UTF-8) and the blanks around their text.
constexpr std::array<std::string_view, 6> kFrameCharacters = {"\u2554", "\u2550", "\u2557",
                                                              "\u2551", "\u255a", "\u255d"};

std::string WithoutFrame(std::string_view line) {
  std::string text(line);
  for (std::string_view frame : kFrameCharacters) {
    for (size_t at = text.find(frame); at != std::string::npos; at = text.find(frame))
      text.erase(at, frame.size());
  }
  const size_t first = text.find_first_not_of(" \r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string SdlHost::MessagesForMessageBox() const {
  std::string message;
  size_t start = 0;
  while (start < console_text_.size()) {
    size_t end = console_text_.find('\n', start);
    if (end == std::string::npos) end = console_text_.size();
    const std::string line =
        WithoutFrame(std::string_view(console_text_).substr(start, end - start));
    if (!line.empty()) message += line + "\n";
    start = end + 1;
  }
  if (!fatal_error_.empty()) message += "quillenbrascott: " + fatal_error_ + "\n";
  if (!message.empty()) message.pop_back();
  return message;
}

void SdlHost::ShowMessagesWithoutTerminal() {
  if (isatty(STDIN_FILENO) == 1 || isatty(STDOUT_FILENO) == 1 || isatty(STDERR_FILENO) == 1) return;
  const std::string message = MessagesForMessageBox();
  if (message.empty()) return;
  // Blocks until the player closes it; without a display it fails at once, and the text
  // went to the console and standard error all the same.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillenbrascott", message.c_str(), nullptr);
}

}  // namespace quill
