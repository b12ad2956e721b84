#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/click_position.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"

namespace quill {
namespace {

TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheNext) {
  KeyBuffer buffer;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(buffer.Push(static_cast<uint8_t>('a' + i), 0));
  EXPECT_FALSE(buffer.Push('z', 0));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.PopCode(), 'a' + i);
  EXPECT_FALSE(buffer.HasCode());
}

TEST(KeyBuffer, ExtendedKeyGivesZeroThenItsScanCode) {
  KeyBuffer buffer;
  buffer.Push(0, 72);
  buffer.Push('x', 0);
  EXPECT_EQ(buffer.PopCode(), 0);
  EXPECT_TRUE(buffer.HasCode());
  EXPECT_EQ(buffer.PopCode(), 72);
  EXPECT_EQ(buffer.PopCode(), 'x');
}

TEST(KeyBuffer, HoldsFourClicksBesideTheKeysAndDropsTheNext) {
  KeyBuffer buffer;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(buffer.PushClick(PageClick{i, 2 * i}));
  EXPECT_FALSE(buffer.PushClick(PageClick{9, 9}));
  EXPECT_FALSE(buffer.HasCode());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer.PopClick(), (PageClick{i, 2 * i}));
  EXPECT_FALSE(buffer.HasClick());
}

// The page pixel under a window pixel, wherever and however large the page is shown.
TEST(ClickPosition, TheWindowPixelShowsThePagePixelOfItsCentre) {
  struct Case {
    PictureRect picture;
    int x, y;
    std::optional<PageClick> page;
  };
  const Case cases[] = {
      {{0, 0, 640, 200}, 0, 0, PageClick{0, 0}},
      {{0, 0, 640, 200}, 639, 199, PageClick{639, 199}},
      {{100, 60, 1280, 800}, 100, 60, PageClick{0, 0}},
      {{100, 60, 1280, 800}, 101, 63, PageClick{0, 0}},
      {{100, 60, 1280, 800}, 102, 64, PageClick{1, 1}},
      {{100, 60, 1280, 800}, 1379, 859, PageClick{639, 199}},
      {{100, 60, 1280, 800}, 99, 60, std::nullopt},
      {{100, 60, 1280, 800}, 1380, 60, std::nullopt},
      {{100, 60, 1280, 800}, 100, 860, std::nullopt},
      {{0, 0, 1000, 750}, 2, 3, PageClick{1, 0}},
      {{0, 0, 1000, 750}, 500, 375, PageClick{320, 100}},
      {{0, 0, 0, 0}, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageClickInPicture(c.x, c.y, c.picture), c.page)
        << c.x << "," << c.y << " in " << c.picture.width << "x" << c.picture.height;
  }
}

// The screen in view gives a click its keys: each is typed when the program looks for a
// key and the buffer is empty, as one a look.
std::vector<KeyStroke> ThreeKeys(PageClick click) {
  if (click.x >= 100) return {};
  return {KeyStroke{0, 80}, KeyStroke{'y', 0}, KeyStroke{13, 0}};
}

TEST(Clicks, AClickIsTypedAsTheKeysTheScreenGivesIt) {
  ScriptedHost host("click 10 10 wait 100");
  Platform p(host);
  const Platform::ClicksMean clicks(p, ThreeKeys);
  EXPECT_EQ(p.NextKey(), 0);
  EXPECT_EQ(p.NextKey(), 80);
  EXPECT_EQ(p.NextKey(), 'y');
  EXPECT_TRUE(p.KeyWaiting());
  EXPECT_EQ(p.NextKey(), 13);
  EXPECT_FALSE(p.KeyWaiting());
}

TEST(Clicks, AClickThatMeansNothingHereIsNoKey) {
  struct Case {
    const char* name;
    bool with_meaning;
    const char* script;
  };
  const Case cases[] = {
      {"no screen gives clicks a meaning", false, "click 10 10 \"k\""},
      {"the screen has nothing there", true, "click 500 10 \"k\""},
  };
  for (const Case& c : cases) {
    ScriptedHost host(c.script);
    Platform p(host);
    std::optional<Platform::ClicksMean> clicks;
    if (c.with_meaning) clicks.emplace(p, ThreeKeys);
    EXPECT_EQ(p.NextKey(), 'k') << c.name;  // the wait goes on past the click
    EXPECT_EQ(host.NowMs(), 200u) << c.name;
  }
}

TEST(Clicks, AKeyTypedMeanwhileDropsTheRestOfAClicksKeys) {
  ScriptedHost host("click 10 10 \"k\" wait 500");
  Platform p(host);
  const Platform::ClicksMean clicks(p, ThreeKeys);
  EXPECT_EQ(p.NextKey(), 0);
  EXPECT_EQ(p.NextKey(), 80);
  p.Pause(150);  // the k comes
  EXPECT_EQ(p.NextKey(), 'k');
  EXPECT_FALSE(p.KeyWaiting());
}

TEST(Clicks, TheMeaningBeforeComesBackAfterAScreen) {
  ScriptedHost host("click 10 10 click 10 10");
  Platform p(host);
  const Platform::ClicksMean outer(p, [](PageClick) { return std::vector<KeyStroke>{{'o', 0}}; });
  {
    const Platform::ClicksMean inner(p, [](PageClick) { return std::vector<KeyStroke>{{'i', 0}}; });
    EXPECT_EQ(p.NextKey(), 'i');
  }
  EXPECT_EQ(p.NextKey(), 'o');
}

TEST(Keyboard, KeysTypedDuringAPauseLandInTheBufferInOrder) {
  ScriptedHost host("\"ab\" Up");
  Platform p(host);
  p.Pause(1000);
  EXPECT_TRUE(p.KeyWaiting());
  EXPECT_EQ(p.NextKey(), 'a');
  EXPECT_EQ(p.NextKey(), 'b');
  EXPECT_EQ(p.NextKey(), 0);
  EXPECT_TRUE(p.KeyWaiting());  // at once after the 0 of an extended key
  EXPECT_EQ(p.NextKey(), 72);
}

TEST(Keyboard, TakeKeyKeepsTheScanCodeOrTheLaterOfTwoKeys) {
  struct Case {
    const char* script;
    int pause_ms;  // how long the program was busy before it looked
    uint8_t expected;
  };
  const Case cases[] = {
      {"F1", 0, 59},         // extended: both codes consumed, the scan code kept
      {"\"a\"", 0, 'a'},     // a plain key
      {"\"ab\"", 500, 'b'},  // a second key typed meanwhile replaces the first
  };
  for (const Case& c : cases) {
    ScriptedHost host(std::string(c.script) + " wait 1000");
    Platform p(host);
    if (c.pause_ms) p.Pause(c.pause_ms);
    EXPECT_EQ(p.TakeKey(), c.expected) << c.script;
  }
}

TEST(Keyboard, PollingAgainWithoutAPauseWaitsForTheNextKey) {
  ScriptedHost host("wait 400 \"k\" wait 100");
  Platform p(host);
  EXPECT_FALSE(p.KeyWaiting());
  EXPECT_EQ(host.NowMs(), 0u);
  EXPECT_TRUE(p.KeyWaiting());  // asked again without a pause: the clock moves to the key
  EXPECT_EQ(host.NowMs(), 500u);
  EXPECT_EQ(p.NextKey(), 'k');
}

// How the program looks for a key once the script is used up: where the run ends.
enum class Look {
  kPoll,       // KeyWaiting, which answers false
  kPause,      // a pause of 100 ms
  kWait,       // NextKey on an empty buffer
  kPollAgain,  // KeyWaiting straight after one that answered false
};

TEST(Keyboard, AUsedUpScriptEndsWhereTheProgramWaitsForAKey) {
  struct Case {
    const char* name;
    std::vector<Look> looks;  // after the script's one key has been read
    size_t ends_at;           // the look that ends the run; looks.size(): none does
    uint64_t end_ms;
  };
  using enum Look;
  const Case cases[] = {
      {"a look right after the key was read goes straight on", {kPoll}, 1, 0},
      {"polling again without a pause waits", {kPoll, kPollAgain}, 1, 400},
      {"a pause after the look right after the key is no wait", {kPoll, kPause}, 2, 0},
      {"a pause after a look that found none waits, once the trailing wait is over",
       {kPause, kPoll, kPause, kPoll, kPause, kPoll, kPause},
       6,
       400},
      {"NextKey on an empty buffer waits", {kWait}, 0, 400},
  };
  for (const Case& c : cases) {
    // The trailing wait: a run does not end before 400 ms.
    ScriptedHost host("\"a\" wait 300");
    Platform p(host);
    ASSERT_EQ(p.NextKey(), 'a');
    size_t look = 0;
    try {
      for (; look < c.looks.size(); ++look) {
        switch (c.looks[look]) {
          case kPoll:
            EXPECT_FALSE(p.KeyWaiting()) << c.name;
            break;
          case kPollAgain:
            p.KeyWaiting();
            break;
          case kPause:
            p.Pause(100);
            break;
          case kWait:
            p.NextKey();
            break;
        }
      }
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.code, kScriptEndedExitCode) << c.name;
    }
    EXPECT_EQ(look, c.ends_at) << c.name;
    if (look < c.looks.size()) {
      EXPECT_EQ(host.NowMs(), c.end_ms) << c.name;
    }
  }
}

}  // namespace
}  // namespace quill
