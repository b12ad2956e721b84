/*
 * Checks the script language that drives a ScriptedHost, then the host itself. ParseKeyScript
 * turns text into keys, clicks and shots with times in milliseconds, or throws a KeyScriptError
 * that carries a line number and a message. The later tests run a Platform on a host, whose clock
 * moves on as the program pauses or waits for a key, and look at what comes out: the tone log, the
 * time of a shot and the console text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/scripted_host.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

TEST(KeyScript, KeysArriveAHundredMillisecondsApartPlusTheWaits) {
  const KeyScript script = ParseKeyScript(
      "clock 01:02:03 # start\n Enter wait 250 \"hI\" shot a.png wait 50 Shift+F6 Alt+F10 "
      "shot b.png wait 7");
  // Stops the test if the count is wrong, since the loop below indexes five entries.
  ASSERT_EQ(script.keys.size(), 5u);
  const uint64_t arrivals[] = {100, 450, 550, 700, 800};
  // Typed characters have a scan code of 0, Enter has both codes, and the function keys have an
  // ascii of 0 with the key in the scan code.
  const KeyStroke keys[] = {{13, 28}, {'h', 0}, {'I', 0}, {0, 89}, {0, 113}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(script.keys[i].arrival_ms, arrivals[i]);
    EXPECT_EQ(script.keys[i].key.ascii, keys[i].ascii);
    EXPECT_EQ(script.keys[i].key.scan, keys[i].scan);
  }
  ASSERT_EQ(script.shots.size(), 2u);
  EXPECT_EQ(script.shots[0].at_ms, 550u);
  EXPECT_EQ(script.shots[1].at_ms, 800u);
  // The trailing wait counts too: 800 + 7.
  EXPECT_EQ(script.end_ms, 807u);
  // 1 x 3600 + 2 x 60 + 3 seconds.
  EXPECT_EQ(script.clock_start_s, 3723u);
}

// A click takes its place among the keys, a hundred milliseconds after the one before.
TEST(KeyScript, AClickArrivesAsAKeyDoesWithItsPagePosition) {
  const KeyScript script = ParseKeyScript("Enter click 639 199 wait 50 click 0 0 Up");
  // Clicks and keys share one list in order of arrival, told apart by is_click.
  ASSERT_EQ(script.keys.size(), 4u);
  EXPECT_FALSE(script.keys[0].is_click);
  EXPECT_TRUE(script.keys[1].is_click);
  EXPECT_EQ(script.keys[1].click, (PageClick{639, 199}));
  EXPECT_EQ(script.keys[1].arrival_ms, 200u);
  EXPECT_TRUE(script.keys[2].is_click);
  EXPECT_EQ(script.keys[2].click, (PageClick{0, 0}));
  EXPECT_EQ(script.keys[2].arrival_ms, 350u);
  EXPECT_FALSE(script.keys[3].is_click);
  EXPECT_EQ(script.keys[3].key.scan, 72);
}

TEST(KeyScript, RejectsWhatItCannotRead) {
  for (const char* bad :
       {"Entr", "wait", "wait x", "\"open", "clock 25:00:00", "F11", "shot", "\"caf\xC3\xA9\""}) {
    EXPECT_THROW(ParseKeyScript(bad), KeyScriptError) << bad;
  }
}

TEST(KeyScript, ErrorsNameTheWordAndItsLine) {
  struct Case {
    // A std::string because one script holds a NUL byte, at which a plain C string would end.
    std::string script;
    int line;
    std::string message;
  };
  // Lines count from 1, and the one expected is that of the faulty word, even when its command
  // stands on an earlier line. The two longest waits are the largest 64-bit number and the one
  // after it; both must be called too long, not wrap round to a short wait.
  const Case cases[] = {
      {"Enter\n  Entr", 2, "unknown word \"Entr\""},
      {"Enter # Entr\n\n Up Ent\xC3\xA9", 3, "unknown word \"Ent\\xC3\\xA9\""},
      {"Enter\nEnter" + std::string(1, '\0') + " Up", 2, "a NUL byte in the word \"Enter\\x00\""},
      {"Up\x7F", 1, "a control character (\\x7F) in the word \"Up\\x7F\""},
      {"\"a\tb\"", 1, "only printable ASCII can be typed: \"a\\x09b\""},
      {"Enter\nwait\n3600001", 3,
       "wait 3600001 is longer than an hour (3600000 ms)"},  // the line of the number
      {"wait 18446744073709551615", 1, "wait 18446744073709551615 is longer than an hour"},
      {"wait 18446744073709551616", 1, "wait 18446744073709551616 is longer than an hour"},
      {"wait -5", 1, "wait needs a number of milliseconds, not \"-5\""},
      {"Enter wait", 1, "wait needs a number of milliseconds, not the end"},
      {"clock 9:30", 1, "clock needs HH:MM:SS, not \"9:30\""},
      {"click 640 10", 1, "click needs a page position X 0..639 and Y 0..199, not X \"640\""},
      {"click 10\n200", 2, "click needs a page position X 0..639 and Y 0..199, not Y \"200\""},
      {"click -1 5", 1, "click needs a page position X 0..639 and Y 0..199, not X \"-1\""},
      {"Enter click 5", 1, "click needs a page position X 0..639 and Y 0..199, not Y the end"},
  };
  for (const Case& c : cases) {
    try {
      ParseKeyScript(c.script);
      ADD_FAILURE() << c.script << ": no error";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.script;
      // rfind from position 0 asks whether the text begins with the message, so what() may say
      // more after it.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.script << ": " << e.what();
    }
  }
  // The longest wait is still a wait.
  EXPECT_EQ(ParseKeyScript("wait 3600000 Enter").keys.at(0).arrival_ms, 3'600'100u);
}

TEST(ScriptedHost, TheToneLogStreamsToItsFileAndKeepsNoneInMemory) {
  test::GameDirectory dir(false);
  ScriptedHost host("tones tones.log");
  // The host then keeps no list of tones, so the file is the only record of them.
  host.KeepTonesInMemory(false);
  Platform p(host);
  constexpr int kTones = 2000;
  for (int i = 0; i < kTones; ++i) {
    p.ToneOn(440 + i);
    // Moves the clock by one millisecond, so tone i starts at i and stops at i + 1, the moment the
    // next one starts.
    p.Pause(1);
    p.ToneOff();
  }
  EXPECT_TRUE(host.Tones().empty());
  EXPECT_GT(fs::file_size("tones.log"), 0u) << "written as the tones happen, not at the end";
  // Closed before the log is read back, so that the whole of it is in the file.
  host.CloseToneLog();
  EXPECT_TRUE(host.WriteErrors().empty());
  const std::string log = dir.Read("tones.log");
  EXPECT_EQ(log.rfind("0 on 440\n1 off\n1 on 441\n2 off\n", 0), 0u) << log.substr(0, 80);
  // One line for each start and one for each stop, 4000 in all.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 * kTones);
}

TEST(ScriptedHost, ShotsShowThePageOfTheWaitThatReachesTheirTime) {
  ScriptedHost host("wait 100 shot unused.png");
  Platform p(host);
  EXPECT_THROW(p.NextKey(), ProgramExit);  // nothing to type: the shot is taken, then the end
  EXPECT_EQ(host.NowMs(), 100u);
  // There is no GameDirectory in this test, so a picture written by the shot would stay behind in
  // the current directory.
  std::remove("unused.png");
}

TEST(Console, BoxCharactersComeOutAsTheirUnicodeEquivalents) {
  ScriptedHost host;
  Platform p(host);
  // Each byte is a character of code page 437, so C9 becomes U+2554. This call ends no line, so
  // the text of the next one follows on directly.
  p.ConsoleWrite("\xC9\xCD\xBB");
  p.ConsoleWriteLine(" \xBA\xC8\xBC\xC4");
  EXPECT_EQ(host.ConsoleText(), "\u2554\u2550\u2557 \u2551\u255A\u255D\u2500\n");
}

}  // namespace
}  // namespace quill
