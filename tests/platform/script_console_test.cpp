#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/scripted_host.h"

namespace quill {
namespace {

TEST(KeyScript, KeysArriveAHundredMillisecondsApartPlusTheWaits) {
  const KeyScript script = ParseKeyScript(
      "clock 01:02:03 # start\n Enter wait 250 \"hI\" shot a.png wait 50 Shift+F6 Alt+F10 "
      "shot b.png wait 7");
  ASSERT_EQ(script.keys.size(), 5u);
  const uint64_t arrivals[] = {100, 450, 550, 700, 800};
  const KeyStroke keys[] = {{13, 28}, {'h', 0}, {'I', 0}, {0, 89}, {0, 113}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(script.keys[i].arrival_ms, arrivals[i]);
    EXPECT_EQ(script.keys[i].key.ascii, keys[i].ascii);
    EXPECT_EQ(script.keys[i].key.scan, keys[i].scan);
  }
  ASSERT_EQ(script.shots.size(), 2u);
  EXPECT_EQ(script.shots[0].at_ms, 550u);
  EXPECT_EQ(script.shots[1].at_ms, 800u);
  EXPECT_EQ(script.end_ms, 807u);
  EXPECT_EQ(script.clock_start_s, 3723u);
}

TEST(KeyScript, RejectsWhatItCannotRead) {
  for (const char* bad :
       {"Entr", "wait", "wait x", "\"open", "clock 25:00:00", "F11", "shot", "\"caf\xC3\xA9\""}) {
    EXPECT_THROW(ParseKeyScript(bad), KeyScriptError) << bad;
  }
}

TEST(ScriptedHost, ShotsShowThePageOfTheWaitThatReachesTheirTime) {
  ScriptedHost host("wait 100 shot unused.png");
  Platform p(host);
  EXPECT_THROW(p.NextKey(), ProgramExit);  // nothing to type: the shot is taken, then the end
  EXPECT_EQ(host.NowMs(), 100u);
  std::remove("unused.png");
}

TEST(Console, BoxCharactersComeOutAsTheirUnicodeEquivalents) {
  ScriptedHost host;
  Platform p(host);
  p.ConsoleWrite("\xC9\xCD\xBB");
  p.ConsoleWriteLine(" \xBA\xC8\xBC\xC4");
  EXPECT_EQ(host.ConsoleText(), "\u2554\u2550\u2557 \u2551\u255A\u255D\u2500\n");
}

}  // namespace
}  // namespace quill
