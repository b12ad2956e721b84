// The least a program can do to show what the game shows, for bench/real_machine_figures.sh
// to hold the game against: SDL2 alone, the game's window opened the same way (size,
// title, hints, window surface without framebuffer acceleration), the same audio stream
// (48 kHz mono floats, 512-frame buffer) rendering silence, one filled 640 x 200 page
// scaled nearest-neighbour into the 4:3 letterbox, then a wait on SDL_WaitEventTimeout(75).
//   bare_window still     shows the page and waits (the game at its title)
//   bare_window animate   also flips a 16 x 8 sprite every 75 ms and sends only the window
//                         rows it covers (the menu's pointer)
// Escape or closing the window ends it.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 200;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
constexpr int kFrameMs = 75;
constexpr int kSpriteX = 100;
constexpr int kSpriteY = 96;
constexpr int kSpriteWidth = 16;
constexpr int kSpriteHeight = 8;

void Silence(void*, Uint8* stream, int len) {
  std::memset(stream, 0, static_cast<size_t>(len));
}

// The largest 4:3 rectangle inside w x h, centred.
SDL_Rect Letterbox(int w, int h) {
  SDL_Rect r{0, 0, w, h};
  if (w * 3 > h * 4) {
    r.w = h * 4 / 3;
  } else {
    r.h = w * 3 / 4;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// Scales page rows first..last into the window surface (nearest neighbour by pixel
// centres, a window row repeating the one above when they show the same page row) and
// sends the window rows they cover.
void Present(SDL_Window* window, const std::vector<uint32_t>& page, int first, int last) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  const SDL_Rect box = Letterbox(surface->w, surface->h);
  static std::vector<int> columns;  // window column -> page column
  if (columns.size() != static_cast<size_t>(box.w)) {
    columns.resize(static_cast<size_t>(box.w));
    for (int dx = 0; dx < box.w; ++dx) columns[dx] = (2 * dx + 1) * kPageWidth / (2 * box.w);
  }
  int first_drawn = -1;
  int last_drawn = -1;
  int previous_source = -1;
  for (int dy = 0; dy < box.h; ++dy) {
    const int source = (2 * dy + 1) * kPageHeight / (2 * box.h);
    if (source < first || source > last) continue;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            (box.y + dy) * surface->pitch) +
                box.x;
    if (source == previous_source) {
      std::memcpy(row, reinterpret_cast<uint8_t*>(row) - surface->pitch,
                  static_cast<size_t>(box.w) * 4);
    } else {
      const uint32_t* from = page.data() + source * kPageWidth;
      for (int dx = 0; dx < box.w; ++dx) row[dx] = from[columns[dx]];
    }
    previous_source = source;
    if (first_drawn < 0) first_drawn = dy;
    last_drawn = dy;
  }
  if (first_drawn < 0) return;
  const SDL_Rect rows{box.x, box.y + first_drawn, box.w, last_drawn - first_drawn + 1};
  SDL_UpdateWindowSurfaceRects(window, &rows, 1);
}

}  // namespace

int main(int argc, char** argv) {
  const bool animate = argc > 1 && std::string_view(argv[1]) == "animate";
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("Quillenbrascott", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  SDL_StartTextInput();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = Silence;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
  }

  // A still picture in two colours, like a title page: never black, so its arrival shows.
  std::vector<uint32_t> page(static_cast<size_t>(kPageWidth) * kPageHeight);
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x)
      page[y * kPageWidth + x] = ((x / 8 + y / 8) % 2) ? 0xFF0000AA : 0xFFAAAAAA;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface != nullptr) SDL_FillRect(surface, nullptr, 0);
  Present(window, page, 0, kPageHeight - 1);

  Uint64 next_frame = SDL_GetTicks64() + kFrameMs;
  for (;;) {
    SDL_Event event{};
    const Uint64 now = SDL_GetTicks64();
    const int wait_ms =
        animate ? static_cast<int>(next_frame > now ? next_frame - now : 0) : kFrameMs;
    if (SDL_WaitEventTimeout(&event, wait_ms) == 1) {
      if (event.type == SDL_QUIT) break;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) break;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        Present(window, page, 0, kPageHeight - 1);
      continue;
    }
    if (!animate || SDL_GetTicks64() < next_frame) continue;
    next_frame += kFrameMs;
    // The pointer drawn or taken away: its pixels flipped, its rows sent.
    for (int y = kSpriteY; y < kSpriteY + kSpriteHeight; ++y)
      for (int x = kSpriteX; x < kSpriteX + kSpriteWidth; ++x)
        page[y * kPageWidth + x] ^= 0x00FFFFFF;
    Present(window, page, kSpriteY, kSpriteY + kSpriteHeight - 1);
  }
  SDL_Quit();
  return 0;
}
