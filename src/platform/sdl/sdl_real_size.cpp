// The size the window really has on the X server. Without a window manager, full screen
// makes SDL take the window for the display's size while the X window keeps its own: a
// picture drawn for SDL's size would come out shifted and clipped.

#include <SDL_syswm.h>

#include <algorithm>

#include "platform/sdl/sdl_host.h"

namespace quill {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using GetGeometryFn = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                              unsigned*, unsigned*);

// Xlib is loaded by SDL's X11 driver already; the program itself does not link it.
GetGeometryFn LoadGetGeometry() {
  static void* const xlib = SDL_LoadObject("libX11.so.6");
  static const auto get_geometry =
      xlib == nullptr ? nullptr
                      : reinterpret_cast<GetGeometryFn>(SDL_LoadFunction(xlib, "XGetGeometry"));
  return get_geometry;
}
#endif

}  // namespace

void SdlHost::UpdateDrawableSize(const SDL_Surface* surface) {
  drawable_width_ = surface->w;
  drawable_height_ = surface->h;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ == nullptr || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  const GetGeometryFn get_geometry = LoadGetGeometry();
  if (get_geometry == nullptr) return;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (get_geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height,
                   &border, &depth) == 0)
    return;
  drawable_width_ = std::clamp(static_cast<int>(width), 1, surface->w);
  drawable_height_ = std::clamp(static_cast<int>(height), 1, surface->h);
#endif
}

}  // namespace quill
