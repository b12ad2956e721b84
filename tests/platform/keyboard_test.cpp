#include <gtest/gtest.h>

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

TEST(Keyboard, TheRunEndsAtTheFirstLookForAKeyAfterEveryWordIsUsed) {
  ScriptedHost host("\"a\" wait 300");
  Platform p(host);
  EXPECT_EQ(p.NextKey(), 'a');
  EXPECT_FALSE(p.KeyWaiting());  // the trailing wait keeps the run going
  p.Pause(300);
  try {
    p.KeyWaiting();
    FAIL() << "the run should have ended";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, kScriptEndedExitCode);
    EXPECT_EQ(host.NowMs(), 400u);
  }
}

}  // namespace
}  // namespace quill
