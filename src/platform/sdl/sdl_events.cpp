// Events: waiting and polling for them, the keys they give, and the window's close.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_key_map.h"

namespace quill {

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

void SdlHost::NoKeyFound(KeyBuffer& keys, bool must_wait) {
  PollKeys(keys);
  while (must_wait && !keys.HasCode() && !keys.HasClick()) {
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
      if (seen_texture_ != nullptr) SDL_DestroyTexture(seen_texture_);
      seen_texture_ = nullptr;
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
    case SDL_MOUSEMOTION:
      // Hidden on the full screen until the mouse is used.
      if (FullScreen()) SDL_ShowCursor(SDL_ENABLE);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A tap on a touch screen comes as a left click too.
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (const auto click = PageClickAt(event.button.x, event.button.y)) keys.PushClick(*click);
      }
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
  if (HandleHostKey(code, mod)) {
    drop_next_text_ = true;
    return;
  }
  if (IsFullScreenToggle(code, mod)) {
    if (key.repeat == 0 && window_ != nullptr) {
      const bool full = FullScreen();
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      settings_.full_screen = !full;
      // On the full screen the pointer only hides pixels until the mouse moves.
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

}  // namespace quill
