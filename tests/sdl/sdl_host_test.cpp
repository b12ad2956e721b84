// The SDL host on SDL's dummy video and audio drivers: no display needed. Events are
// pushed into SDL's queue as the window system would deliver them.
#include "platform/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "platform/start_clock.h"

namespace quill {
namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Sets the time zone for the test's length.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) : env_(std::in_place, "TZ", zone) { tzset(); }
  ~ScopedZone() {
    env_.reset();
    tzset();
  }

 private:
  std::optional<ScopedEnv> env_;
};

class SdlHostOnDummyDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host.OpenWindow(error)) << error;
  }
  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  SdlHost host;
  KeyBuffer keys;
};

// repeat: the window system's auto-repeat of a held key, as SDL marks it.
void PushKeyDown(SDL_Keycode key, uint16_t mod, uint8_t repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushEvent(uint32_t type, uint8_t window_event = 0) {
  SDL_Event event{};
  event.type = type;
  event.window.event = window_event;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

std::vector<int> Codes(KeyBuffer& keys) {
  std::vector<int> codes;
  while (keys.HasCode()) codes.push_back(keys.PopCode());
  return codes;
}

TEST_F(SdlHostOnDummyDrivers, TypedCharactersComeFromTextAndOtherKeysFromTheTable) {
  PushKeyDown(SDLK_a, KMOD_LSHIFT);  // the press of a letter types nothing itself
  PushText("A");
  PushKeyDown(SDLK_F6, KMOD_LSHIFT);
  PushKeyDown(SDLK_KP_8, KMOD_NONE);  // Num Lock off: Up, even if the layout also types
  PushText("8");
  PushKeyDown(SDLK_KP_8, KMOD_NUM);  // Num Lock on: the digit
  PushText("8");
  PushKeyDown(SDLK_RETURN, KMOD_LALT);  // full screen, not a key
  PushKeyDown(SDLK_KP_ENTER, KMOD_NUM);
  PushKeyDown(SDLK_1, KMOD_LSHIFT);
  PushText("\xC3\xA9!");  // only the ASCII part of the text
  PushKeyDown(SDLK_c, KMOD_LCTRL);
  PushKeyDown(static_cast<SDL_Keycode>(0x40001234), 0xFFFF);  // a wild key: ignored
  host.PollKeys(keys);
  const std::vector<int> expected = {'A', 0, 89, 0, 72, '8', 13, '!', 3};
  EXPECT_EQ(Codes(keys), expected);
}

TEST_F(SdlHostOnDummyDrivers, AHeldKeyRepeatsOnlyWhileNoKeyIsUnread) {
  // Repeats piling up behind an unread key would move the cursor on after the release.
  PushKeyDown(SDLK_RIGHT, KMOD_NONE);
  for (int i = 0; i < 5; ++i) PushKeyDown(SDLK_RIGHT, KMOD_NONE, 1);
  host.PollKeys(keys);
  EXPECT_EQ(Codes(keys), (std::vector<int>{0, 77}));

  // Into an empty buffer a repeat comes through: the held key keeps moving the cursor.
  PushKeyDown(SDLK_RIGHT, KMOD_NONE, 1);
  PushKeyDown(SDLK_RIGHT, KMOD_NONE, 1);
  host.PollKeys(keys);
  EXPECT_EQ(Codes(keys), (std::vector<int>{0, 77}));

  // The scan code left behind by an extended key is a key not yet read.
  PushKeyDown(SDLK_UP, KMOD_NONE);
  host.PollKeys(keys);
  ASSERT_EQ(keys.PopCode(), 0);
  PushKeyDown(SDLK_UP, KMOD_NONE, 1);
  host.PollKeys(keys);
  EXPECT_EQ(Codes(keys), std::vector<int>{72});

  // A held letter repeats through its text event, which goes with its dropped press.
  for (int i = 0; i < 4; ++i) {
    PushKeyDown(SDLK_a, KMOD_NONE, i == 0 ? 0 : 1);
    PushText("a");
  }
  host.PollKeys(keys);
  EXPECT_EQ(Codes(keys), std::vector<int>{'a'});
  PushKeyDown(SDLK_a, KMOD_NONE, 1);
  PushText("a");
  host.PollKeys(keys);
  EXPECT_EQ(Codes(keys), std::vector<int>{'a'});

  // Keys pressed afresh are typed ahead as before, however many are unread.
  PushKeyDown(SDLK_RIGHT, KMOD_NONE);
  PushKeyDown(SDLK_RIGHT, KMOD_NONE);
  PushKeyDown(SDLK_b, KMOD_NONE);
  PushText("b");
  PushKeyDown(SDLK_RETURN, KMOD_NONE);
  host.PollKeys(keys);
  EXPECT_EQ(Codes(keys), (std::vector<int>{0, 77, 0, 77, 'b', 13}));
}

TEST_F(SdlHostOnDummyDrivers, AltEnterSwitchesFullScreenBothWays) {
  ASSERT_FALSE(host.FullScreen());
  PushKeyDown(SDLK_RETURN, KMOD_LALT);
  host.PollKeys(keys);
  EXPECT_TRUE(host.FullScreen());
  PushKeyDown(SDLK_KP_ENTER, KMOD_RALT);
  host.PollKeys(keys);
  EXPECT_FALSE(host.FullScreen());
  EXPECT_FALSE(keys.HasCode());
}

void PushClick(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The page pixel the window shows where the click lands, through the letterbox; a
// click on the border, or with another button, is none.
TEST_F(SdlHostOnDummyDrivers, AClickGivesThePagePixelUnderIt) {
  struct Case {
    int window_w, window_h;
    int x, y;
    bool on_page;
    PageClick page;
  };
  const Case cases[] = {
      {1280, 960, 0, 0, true, {0, 0}},         {1280, 960, 1279, 959, true, {639, 199}},
      {1280, 960, 641, 483, true, {320, 100}}, {1280, 960, 3, 4, true, {1, 0}},
      {1000, 600, 100, 0, true, {0, 0}},       {1000, 600, 99, 300, false, {}},
      {1000, 600, 899, 599, true, {639, 199}}, {1000, 600, 900, 10, false, {}},
      {800, 1000, 400, 199, false, {}},        {800, 1000, 400, 200, true, {320, 0}},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(host.Window(), c.window_w, c.window_h);
    int w = 0, h = 0;
    SDL_GetWindowSize(host.Window(), &w, &h);
    ASSERT_EQ(w, c.window_w);
    PushClick(c.x, c.y);
    PushClick(c.x, c.y, SDL_BUTTON_RIGHT);
    host.PollKeys(keys);
    ASSERT_EQ(keys.HasClick(), c.on_page) << c.x << "," << c.y;
    if (c.on_page) {
      EXPECT_EQ(keys.PopClick(), c.page) << c.x << "," << c.y;
    }
    EXPECT_FALSE(keys.HasClick());
    EXPECT_FALSE(keys.HasCode());
  }
}

// A wait for a key ends on a click too: the program decides what the click means.
TEST_F(SdlHostOnDummyDrivers, AWaitForAKeyEndsOnAClick) {
  PushClick(10, 10);
  host.NoKeyFound(keys, true);
  EXPECT_TRUE(keys.HasClick());
}

TEST_F(SdlHostOnDummyDrivers, ClosingTheWindowEndsTheRunWithCodeZero) {
  PushEvent(SDL_QUIT);
  try {
    host.PollKeys(keys);
    FAIL() << "no ProgramExit";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // Unwinding may pause once more; a wait for a key cannot hang on the closed window.
  host.SleepUntil(host.NowMs() + 1, keys);
  EXPECT_THROW(host.NoKeyFound(keys, true), ProgramExit);
}

TEST_F(SdlHostOnDummyDrivers, KeysArrivingDuringWaitsAreKept) {
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PushKeyDown(SDLK_ESCAPE, KMOD_NONE);
  });
  const uint64_t deadline_ms =
      host.NowMs() + 500;  // ample, so a loaded machine still types in time
  host.SleepUntil(deadline_ms, keys);
  typist.join();
  EXPECT_GE(host.NowMs(), deadline_ms);
  EXPECT_EQ(Codes(keys), std::vector<int>{27});

  std::thread late_typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PushKeyDown(SDLK_UP, KMOD_NONE);
  });
  host.NoKeyFound(keys, true);  // returns once the key is in
  late_typist.join();
  EXPECT_EQ(Codes(keys), (std::vector<int>{0, 72}));
}

TEST_F(SdlHostOnDummyDrivers, RedrawsWhenShownAndWhenExposed) {
  DisplayPage page;
  host.PollKeys(keys);  // the window's own first events
  const uint64_t before = host.Redraws();
  host.PresentPage(page.bytes.data());
  EXPECT_EQ(host.Redraws(), before + 1);
  PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  host.PollKeys(keys);
  EXPECT_EQ(host.Redraws(), before + 2);
}

// The window events of one batch (a resize brings several) cost one redraw.
TEST_F(SdlHostOnDummyDrivers, WindowEventsOfOneBatchRedrawOnce) {
  DisplayPage page;
  host.PresentPage(page.bytes.data());
  host.PollKeys(keys);
  const uint64_t before = host.Redraws();
  PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN);
  PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED);
  host.PollKeys(keys);
  EXPECT_EQ(host.Redraws(), before + 1);
}

// Before the first page an exposure draws nothing while the program is busy starting (the
// page will draw the whole window), but a wait for a key shows the black window.
TEST_F(SdlHostOnDummyDrivers, BeforeTheFirstPageOnlyAKeyWaitRedraws) {
  PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  host.PollKeys(keys);
  const uint64_t before = host.Redraws();
  PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  host.PollKeys(keys);
  host.SleepUntil(host.NowMs() + 20, keys);
  EXPECT_EQ(host.Redraws(), before);

  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PushKeyDown(SDLK_ESCAPE, KMOD_NONE);
  });
  host.NoKeyFound(keys, true);
  typist.join();
  EXPECT_EQ(host.Redraws(), before + 1);

  DisplayPage page;
  host.PresentPage(page.bytes.data());
  EXPECT_EQ(host.Redraws(), before + 2);
}

TEST_F(SdlHostOnDummyDrivers, WildEventsGiveOnlyGameCodes) {
  // Random presses, texts and window events: nothing breaks, and every code that comes
  // out is a printable character, a control code, or 0 and a known scan code.
  std::mt19937 random(1222);
  const uint32_t types[] = {SDL_KEYDOWN,
                            SDL_KEYUP,
                            SDL_TEXTINPUT,
                            SDL_TEXTEDITING,
                            SDL_WINDOWEVENT,
                            SDL_RENDER_TARGETS_RESET,
                            SDL_RENDER_DEVICE_RESET,
                            SDL_MOUSEMOTION};
  const SDL_Keycode near_keys[] = {SDLK_a,    SDLK_z,    SDLK_F1,     SDLK_F10,      SDLK_F12,
                                   SDLK_KP_5, SDLK_KP_8, SDLK_RETURN, SDLK_KP_ENTER, SDLK_UP};
  DisplayPage page;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) {
      SDL_Event event{};
      event.type = types[random() % std::size(types)];
      if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        event.key.keysym.sym = random() % 2 ? near_keys[random() % std::size(near_keys)]
                                            : static_cast<SDL_Keycode>(random());
        event.key.keysym.mod = static_cast<uint16_t>(random());
        event.key.repeat = static_cast<uint8_t>(random() % 2);
      } else if (event.type == SDL_TEXTINPUT || event.type == SDL_TEXTEDITING) {
        for (char& c : event.text.text) c = static_cast<char>(random() % 255 + 1);
      } else if (event.type == SDL_WINDOWEVENT) {
        event.window.event = static_cast<uint8_t>(random() % 20);
        event.window.data1 = static_cast<int32_t>(random());
        event.window.data2 = static_cast<int32_t>(random());
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) continue;
      SDL_PushEvent(&event);
    }
    for (uint8_t& b : page.bytes) b = static_cast<uint8_t>(random());
    host.PresentPage(page.bytes.data());
    host.PollKeys(keys);
    ASSERT_LE(keys.Count(), KeyBuffer::kCapacity);
    while (keys.HasCode()) {
      const int code = keys.PopCode();
      if (code == 0) {
        ASSERT_TRUE(keys.HasCode());
        const int scan = keys.PopCode();
        const bool gap = scan == 69 || scan == 70 || scan == 74 || scan == 76 || scan == 78;
        EXPECT_TRUE(scan >= 59 && scan <= 113 && !gap) << scan;
      } else {
        EXPECT_TRUE((code >= 1 && code <= 27) || (code >= 32 && code <= 126)) << code;
      }
    }
  }
}

TEST(SdlHost, NoDisplayMeansTheWindowDoesNotOpen) {
  // With no display SDL either fails or falls back to a driver that shows nothing.
  ScopedEnv video("SDL_VIDEODRIVER", nullptr);
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent");  // no default Wayland socket either
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  SdlHost host;
  std::string error;
  EXPECT_FALSE(host.OpenWindow(error));
  EXPECT_FALSE(error.empty());
  host.CloseWindow();  // closing a window that never opened is harmless
}

// Hundredths between two times of day, the shorter way round midnight.
uint32_t DayDistance(uint32_t a, uint32_t b) {
  constexpr uint32_t kDay = 24u * 60 * 60 * 100;
  const uint32_t d = a > b ? a - b : b - a;
  return std::min(d, kDay - d);
}

// The local time of day, not UTC's: in a zone five and a half hours east, the time is
// the UTC time of day plus 5:30, to the hundredth; and it moves on in hundredths.
TEST(SdlHost, TimeOfDayIsTheLocalClockInHundredths) {
  ScopedZone zone("<+0530>-5:30");
  SdlHost host;
  const auto utc_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const uint32_t first = host.TimeOfDayHundredths();
  const auto local_ms = utc_ms + (5 * 60 + 30) * 60 * 1000;
  const auto expected = static_cast<uint32_t>(local_ms % (24 * 60 * 60 * 1000) / 10);
  EXPECT_LE(DayDistance(first, expected), 50u) << first << " against " << expected;

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const uint32_t later = host.TimeOfDayHundredths();
  EXPECT_GE(DayDistance(later, first), 29u);
  EXPECT_LE(DayDistance(later, first), 200u);
}
// QUILL_START_CLOCK takes the scripted host's clock form only; anything else leaves the
// local time of day.
TEST(SdlHostStartClock, ReadsOnlyHoursMinutesAndSecondsOfTheDay) {
  struct Case {
    const char* text;
    std::optional<uint32_t> seconds;
  };
  const Case cases[] = {
      {"00:00:00", 0u},           {"12:34:56", 45296u},        {"23:59:59", 86399u},
      {"24:00:00", std::nullopt}, {"12:60:00", std::nullopt},  {"12:00:60", std::nullopt},
      {"1:02:03", std::nullopt},  {"12:34:567", std::nullopt}, {"12-34-56", std::nullopt},
      {"ab:cd:ef", std::nullopt}, {"", std::nullopt},          {" 12:34:5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseStartClock(c.text), c.seconds) << '"' << c.text << '"';
}

// Under QUILL_START_CLOCK the seed is the start time plus the game clock, as on the
// scripted host: pauses move it, not the real time spent, and it wraps at midnight.
TEST(SdlHostStartClock, TheSeedIsTheStartTimePlusTheGameClock) {
  ScopedEnv clock("QUILL_START_CLOCK", "23:59:58");
  SdlHost host;
  Platform p(host);
  p.SeedRandomFromClock();
  EXPECT_EQ(p.RandomSeed(), 8639800u);
  std::this_thread::sleep_for(std::chrono::milliseconds(15));  // within the clock's slack
  p.Pause(250);
  p.Pause(1);
  p.SeedRandomFromClock();
  EXPECT_EQ(p.RandomSeed(), 8639825u);
  for (int i = 0; i < 10; ++i) p.Pause(200);
  p.SeedRandomFromClock();
  EXPECT_EQ(p.RandomSeed(), 25u) << "2.251 s after 23:59:58";
}

// A malformed start clock is no start clock: the local time of day still seeds.
TEST(SdlHostStartClock, AMalformedValueLeavesTheLocalClock) {
  ScopedEnv clock("QUILL_START_CLOCK", "25:00:00");
  SdlHost host;
  const auto utc_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  ScopedZone zone("UTC0");
  const auto expected = static_cast<uint32_t>(utc_ms % (24 * 60 * 60 * 1000) / 10);
  EXPECT_LE(DayDistance(host.TimeOfDayHundredths(), expected), 50u);
}

// With no terminal the message box shows what the console got, without the frame, and the
// fatal error's line; nothing when the run said nothing.
TEST(SdlHostMessages, TheMessageBoxTextIsTheConsolesLinesWithoutTheFrame) {
  {
    SdlHost host;
    EXPECT_EQ(host.MessagesForMessageBox(), "");
  }
  SdlHost host;
  host.ConsoleOut("\n\n             \u2554\u2550\u2550\u2550\u2557\n", 0x07);
  host.ConsoleOut("             \u2551 Some files cannot be found. \u2551\n", 0x07);
  host.ConsoleOut("             \u255a\u2550\u2550\u2550\u255d\n\n", 0x07);
  EXPECT_EQ(host.MessagesForMessageBox(), "Some files cannot be found.");
  host.ReportFatalError("runtime error 100: read error in x.005");
  EXPECT_EQ(host.MessagesForMessageBox(),
            "Some files cannot be found.\nquillenbrascott: runtime error 100: read error in x.005");
}

}  // namespace
}  // namespace quill
