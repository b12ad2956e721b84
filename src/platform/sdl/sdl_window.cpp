// The window: opening and closing it, and presenting the page in it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/click_position.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"

namespace quill {

namespace {

constexpr const char* kWindowTitle = "Quillenbrascott";
// The window's class, as the desktop entry's StartupWMClass names it, so a dock matches
// the window to the entry (SDL's own default is the program file's name).
constexpr const char* kWindowClass = "quillenbrascott";
constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 960;
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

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

}  // namespace

bool SdlHost::OpenWindow(std::string& error_text) {
  if (window_ != nullptr) return true;
  // Ctrl-C stays the console's business (ConsoleBreakCheck), not an SDL quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL reads the class from the environment only; one set by the user is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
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
  if (!settings_.classic) {
    width = settings_.window_width;
    height = settings_.window_height;
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (usable.w < width || usable.h < height)) {
    const SDL_Rect fit = Letterbox(usable.w, usable.h);
    width = std::max(fit.w, 320);
    height = std::max(fit.h, 240);
  }
  const bool full_screen = !settings_.classic && settings_.full_screen;
  window_ =
      SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | (full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (window_ == nullptr) {
    error_text = SDL_GetError();
    CloseWindow();
    return false;
  }
  // Smaller, the page's letters run together.
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
  if (full_screen) SDL_ShowCursor(SDL_DISABLE);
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
  KeepSettings();
  if (video_started_) TerminalGuard::QuietX11Errors();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (seen_texture_ != nullptr) SDL_DestroyTexture(seen_texture_);
  seen_texture_ = nullptr;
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
    page_shown_ = true;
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
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  const bool seen = DrawsSeenPicture(surface);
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
  if (seen) {
    DrawSeenSurface(surface, first_row, last_row, false, true);
  } else {
    DrawSurfaceRows(first_row, last_row, true);
  }
  ++redraws_;
}

void SdlHost::DrawSurfaceRows(int first_row, int last_row, bool send) {
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface == nullptr) return;
  const SDL_Rect box =
      Letterbox(std::min(drawable_width_, surface->w), std::min(drawable_height_, surface->h));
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
      column_map_[dx] =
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
      for (int dx = 0; dx < box.w; ++dx) row[dx] = row_pixels_[column_map_[dx]];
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
    UpdateDrawableSize(surface);
    if (page_shown_ && DrawsSeenPicture(surface)) {
      DrawSeenSurface(surface, 0, kScreenHeight - 1, true, false);
    } else if (page_shown_) {
      DrawSurfaceRows(0, kScreenHeight - 1, false);
    }
    SDL_UpdateWindowSurface(window_);
    ++redraws_;
    return;
  }
  if (renderer_ == nullptr || texture_ == nullptr) return;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  if (RenderSeenPicture(width, height)) return;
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

std::optional<PageClick> SdlHost::PageClickAt(int window_x, int window_y) const {
  if (window_ == nullptr) return std::nullopt;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // The picture as drawn: for the X window's own size (full screen without a window
  // manager), and placed by the scaling in use.
  if (drawable_width_ > 0 && drawable_height_ > 0) {
    width = std::min(width, drawable_width_);
    height = std::min(height, drawable_height_);
  }
  if (!settings_.classic) {
    const PictureGeometry g = FitPicture(width, height, settings_.scaling);
    return PageClickInPicture(window_x, window_y, PictureRect{g.x, g.y, g.width, g.height});
  }
  const SDL_Rect box = Letterbox(width, height);
  return PageClickInPicture(window_x, window_y, PictureRect{box.x, box.y, box.w, box.h});
}

bool SdlHost::FullScreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::RedrawIfWanted(bool even_without_page) {
  // Before the first page the surface is black already and that page sends the whole
  // window: redrawing black then would only hold it up (at start the window's first
  // events come just before the title).
  if (!redraw_wanted_ || (use_surface_ && !page_shown_ && !even_without_page)) return;
  Redraw();
}

}  // namespace quill
