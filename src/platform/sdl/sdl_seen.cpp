// What the window adds to the page when it is not classic: the sharp scaling, the seen
// layer over it, the settings kept, and the host's own keys (numbers, screenshot, mute).

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/sdl/sdl_host.h"

namespace quill {

namespace {

// The game reads none of these keys.
constexpr SDL_Keycode kNumbersKey = SDLK_F11;
// With Ctrl held this key mutes instead, so a keyboard without a Pause key can do it too.
constexpr SDL_Keycode kScreenshotKey = SDLK_F12;
constexpr SDL_Keycode kMuteKey = SDLK_PAUSE;

// True when a pixel can be written as a plain 32-bit 0xRRGGBB number, which the drawing and
// copying below rely on. The top byte is not looked at: a surface with or without alpha passes.
bool IsDirectFormat(const SDL_Surface* surface) {
  return surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
         surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
}

// $XDG_DATA_HOME/quillenbrascott (~/.local/share/quillenbrascott), where the game keeps
// the player's own files.
std::string PlayersDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME counts as unset and HOME is tried next; with neither, the files go to
  // the current directory.
  if (data != nullptr && data[0] == '/') return std::string(data) + "/quillenbrascott";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return std::string(home) + "/.local/share/quillenbrascott";
  return ".";
}

}  // namespace

void SdlHost::UseSettings(const Settings& settings, std::string path) {
  settings_ = settings;
  // The file is written again only when something changes: its own lines and comments
  // stay until then.
  kept_settings_ = settings;
  settings_path_ = std::move(path);
}

std::optional<GameOptions> SdlHost::KeptGameOptions() {
  if (settings_.classic) return std::nullopt;
  return settings_.options;
}

// Under classic settings a choice is neither taken over nor written, matching KeptGameOptions,
// which then offers none.
void SdlHost::GameOptionsChosen(const GameOptions& options) {
  if (settings_.classic) return;
  settings_.options = options;
  KeepSettings();
}

// The window's size is read here, at the moment of saving, as resize events only ask for a redraw.
// An empty path makes this do nothing.
void SdlHost::KeepSettings() {
  if (settings_path_.empty()) return;
  // A full-screen size must not replace the size the window goes back to, so it is read only while
  // windowed.
  if (window_ != nullptr && !FullScreen()) {
    SDL_GetWindowSize(window_, &settings_.window_width, &settings_.window_height);
    // SDL may still take the window for the screen it filled (no window manager).
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      UpdateDrawableSize(surface);
      // The smaller size wins: if SDL says 1920 wide and the X window is 1280, 1280 is kept. The
      // minimum is applied afterwards, so it holds whatever was measured.
      settings_.window_width = std::min(settings_.window_width, drawable_width_);
      settings_.window_height = std::min(settings_.window_height, drawable_height_);
    }
    settings_.window_width = std::max(settings_.window_width, kMinimumWindowWidth);
    settings_.window_height = std::max(settings_.window_height, kMinimumWindowHeight);
  }
  if (kept_settings_ == settings_) return;
  std::string error;
  if (SaveSettings(settings_path_, settings_, error)) {
    kept_settings_ = settings_;
  } else {
    std::fprintf(stderr, "quillenbrascott: the settings are not kept: %s\n", error.c_str());
    // The empty path stops every later call at the first check, so a failure is reported a single
    // time and no more writes are tried.
    settings_path_.clear();  // said once
  }
}

void SdlHost::ShowSeenLayer(const SeenLayer& layer) {
  // An equal layer asks for no redraw, so the same layer can be handed over repeatedly at little
  // cost.
  if (settings_.classic || layer == seen_layer_) return;
  seen_layer_ = layer;
  redraw_wanted_ = true;
}

bool SdlHost::DrawsSeenPicture(const SDL_Surface* surface) const {
  return !settings_.classic && surface != nullptr && IsDirectFormat(surface);
}

// The rows are inclusive, and the geometry comes from drawable_width_ and drawable_height_, so
// UpdateDrawableSize must have run for this surface. The order matters: convert, compare the
// visible items, scale, then draw the layer over the result.
void SdlHost::DrawSeenSurface(SDL_Surface* surface, int first_row, int last_row, bool whole,
                              bool send) {
  const PictureGeometry g = FitPicture(std::min(drawable_width_, surface->w),
                                       std::min(drawable_height_, surface->h), settings_.scaling);
  page_pixels_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  if (whole) {
    first_row = 0;
    last_row = kScreenHeight - 1;
  }
  // Only the asked rows are converted, each to its own place in the page-sized buffer: rows 10 to
  // 12 are 3 rows, starting at pixel 10 * 640 = 6400.
  ConvertPageRowsToPixels(shown_planes_.data(), palette_, first_row, last_row - first_row + 1,
                          page_pixels_.data() + static_cast<ptrdiff_t>(first_row) * kScreenWidth);
  const SeenOptions options{settings_.marks, settings_.numbers};
  // The visible items depend on the page as well as the layer, so a page change alone can alter
  // the list.
  std::vector<int> items = VisibleSeenItems(seen_layer_, options, shown_planes_.data());
  // A mark that goes leaves the page under it to put back: the whole picture is drawn.
  if (items != seen_items_ && !whole) {
    whole = true;
    // Only the asked rows were converted above; a whole draw needs the others as well.
    ConvertPageToPixels(shown_planes_.data(), palette_, page_pixels_.data());
    first_row = 0;
    last_row = kScreenHeight - 1;
  }
  seen_items_ = std::move(items);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* window = static_cast<uint32_t*>(surface->pixels);
  // SDL gives the pitch in bytes, while the drawing steps through 32-bit pixels.
  const int pitch = surface->pitch / 4;
  // Clearing first leaves nothing of an earlier picture on the border around the page.
  if (whole) SDL_FillRect(surface, nullptr, 0);
  const RowSpan drawn = ScalePageInto(page_pixels_.data(), g, first_row, last_row, window, pitch);
  // The layer comes after the page, since scaling the rows has just painted over any mark on them.
  DrawSeenLayer(seen_layer_, options, shown_planes_.data(), g, window, pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!send) return;
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (drawn.first <= drawn.last) {
    // The span is inclusive: window rows 100 to 119 give a height of 20. An empty span sends
    // nothing.
    const SDL_Rect rows{g.x, drawn.first, g.width, drawn.last - drawn.first + 1};
    SDL_UpdateWindowSurfaceRects(window_, &rows, 1);
  }
}

bool SdlHost::RenderSeenPicture(int width, int height) {
  if (settings_.classic || !page_shown_ || width <= 0 || height <= 0) return false;
  // A texture fits one window size only. It is also null after a device reset or a failed
  // creation, and then creation is tried again here.
  if (seen_texture_ == nullptr || seen_texture_width_ != width || seen_texture_height_ != height) {
    if (seen_texture_ != nullptr) SDL_DestroyTexture(seen_texture_);
    seen_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
    seen_texture_width_ = width;
    seen_texture_height_ = height;
  }
  void* locked = nullptr;
  int pitch = 0;
  if (seen_texture_ == nullptr || SDL_LockTexture(seen_texture_, nullptr, &locked, &pitch) != 0)
    return false;
  // A locked streaming texture need not hold its earlier pixels, so the whole picture is drawn
  // each time, not just the changed rows.
  page_pixels_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  ConvertPageToPixels(shown_planes_.data(), palette_, page_pixels_.data());
  const PictureGeometry g = FitPicture(width, height, settings_.scaling);
  auto* window = static_cast<uint32_t*>(locked);
  DrawPicture(page_pixels_.data(), g, window, pitch / 4);
  DrawSeenLayer(seen_layer_, SeenOptions{settings_.marks, settings_.numbers}, shown_planes_.data(),
                g, window, pitch / 4);
  SDL_UnlockTexture(seen_texture_);
  SDL_RenderCopy(renderer_, seen_texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++redraws_;
  return true;
}

bool SdlHost::HandleHostKey(SDL_Keycode code, uint16_t mod) {
  // Ctrl is let through because it picks between screenshot and mute below. Lock keys are not
  // tested, so Num Lock or Caps Lock does not get in the way.
  if (mod & (KMOD_ALT | KMOD_SHIFT | KMOD_GUI)) return false;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  if (code == kNumbersKey && !ctrl) {
    // Under classic settings the key is still taken, but changes nothing.
    if (!settings_.classic) {
      settings_.numbers = !settings_.numbers;
      redraw_wanted_ = true;
      KeepSettings();
    }
    return true;
  }
  if (code == kScreenshotKey && !ctrl) {
    WriteScreenshot();
    return true;
  }
  if (code == kMuteKey || (code == kScreenshotKey && ctrl)) {
    SetMuted(!muted_);
    std::fprintf(stderr, "quillenbrascott: sound %s\n", muted_ ? "muted" : "on again");
    return true;
  }
  return false;
}

void SdlHost::WriteScreenshot() {
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  if (surface != nullptr && IsDirectFormat(surface)) {
    // The window as it is on show, borders and all.
    UpdateDrawableSize(surface);
    width = drawable_width_;
    height = drawable_height_;
    pixels.resize(static_cast<size_t>(width) * height);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // Copied row by row: the surface's pitch may exceed the width copied, through padding or
    // because the drawable part is narrower than the surface.
    for (int y = 0; y < height; ++y)
      std::memcpy(
          pixels.data() + static_cast<ptrdiff_t>(y) * width,
          static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
          static_cast<size_t>(width) * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // The surface's top byte may be zero, so each pixel is made opaque.
    for (uint32_t& p : pixels) p |= 0xff000000u;
  } else {
    // Drawn afresh the way the window draws it.
    if (window_ != nullptr) SDL_GetWindowSize(window_, &width, &height);
    // Without a window both sizes are still 0, and the minimum gives a usable picture.
    width = std::max(width, kMinimumWindowWidth);
    height = std::max(height, kMinimumWindowHeight);
    std::vector<uint32_t> page(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    // A local buffer leaves page_pixels_, which the window's drawing uses, untouched.
    ConvertPageToPixels(shown_planes_.data(), palette_, page.data());
    const PictureGeometry g = FitPicture(width, height, settings_.scaling);
    pixels.resize(static_cast<size_t>(width) * height);
    DrawPicture(page.data(), g, pixels.data(), width);
    if (!settings_.classic)
      DrawSeenLayer(seen_layer_, SeenOptions{settings_.marks, settings_.numbers},
                    shown_planes_.data(), g, pixels.data(), width);
  }
  const std::string directory = PlayersDirectory();
  std::error_code ec;
  // The error is not looked at here: a directory that cannot be made shows up as a failed write
  // below.
  std::filesystem::create_directories(directory, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string path;
  // The stamp counts whole seconds, so a second screenshot within the same second gets "-1" before
  // ".png", the next "-2". The first path that stat cannot find is taken.
  for (int n = 0; n < 100; ++n) {
    path = directory + "/screenshot-" + stamp + (n > 0 ? "-" + std::to_string(n) : "") + ".png";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) break;
  }
  if (WritePng(path, width, height, pixels.data())) {
    std::fprintf(stderr, "quillenbrascott: screenshot %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "quillenbrascott: the screenshot %s could not be written: %s\n",
                 path.c_str(), std::strerror(errno));
  }
}

}  // namespace quill
