// The program from the outside: start-up failures, the title, a normal quit.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "rules/game.h"
#include "tests/support/platform/finishes_within.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

// What is left of a run once its host is gone. cursor_shown, break_check and window_open_at_end
// start at the opposite of what the tests expect, so a result that was never filled in cannot pass
// those checks.
struct RunResult {
  int code = -1;
  std::string console;
  bool window_opened = false;
  bool cursor_shown = false;
  bool break_check = false;
  bool window_open_at_end = true;
};

// Plays the script against the whole program. The caller makes its GameDirectory first and keeps
// it until this returns, since no directory is passed in. An empty open_failure leaves the
// window's opening alone.
RunResult RunWith(const std::string& script, const std::string& open_failure = "") {
  ScriptedHost host(script);
  if (!open_failure.empty()) host.FailOpenWindow(open_failure);
  Platform platform(host);
  RunResult run;
  run.code = RunProgram(platform);
  // Read while platform and host still exist, so these values show what RunProgram itself left
  // behind and not what a destructor tidied up later.
  run.console = host.ConsoleText();
  run.window_opened = host.WindowEverOpened();
  run.cursor_shown = host.CursorShown();
  run.break_check = host.BreakCheck();
  run.window_open_at_end = host.WindowOpen();
  return run;
}

// Takes a string and not a char because a box-drawing character is several bytes long in UTF-8,
// which std::string(count, char) cannot repeat. A count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Must stay above kMissingFilesBox, which is built from it at start-up: globals of one source file
// are initialised in the order they are written. 13 spaces, a 52-column box and its two sides make
// 67 columns, which leaves 13 on the right of an 80-column screen.
const std::string kIndent(13, ' ');
const std::string kMissingFilesBox =
    "\n\n\n\n" + kIndent + "\u2554" + Repeat("\u2550", 52) + "\u2557\n" + kIndent +
    "\u2551 Some of the Quillenbrascott files cannot be found. \u2551\n" + kIndent +
    "\u2551 Please re-install before you attempt to run again. \u2551\n" + kIndent + "\u255A" +
    Repeat("\u2550", 52) + "\u255D\n\n";

// Every file of the installation is required on its own, even those the game never
// opens (the launchers, and picture 31 that no screen shows).
std::vector<std::vector<std::string>> MissingFileCases() {
  std::vector<std::vector<std::string>> cases = {
      {"quillenbrascott"},
      {"quillenbrascott.bin"},
      {"quillenbrascott-readme"},
      {"quillenbrascott.pal"},
      {PictureFileName(0), PictureFileName(33), "quillenbrascott.pal"},
  };
  // Both ends count: 0 to 33 are 34 pictures, which with the five cases above makes 39.
  for (int n = 0; n <= 33; ++n) cases.push_back({PictureFileName(n)});
  return cases;
}

TEST(StartUp, MissingFilesGiveOneBoxedMessageBeforeTheDisplayStarts) {
  const std::vector<std::vector<std::string>> cases = MissingFileCases();
  for (const auto& missing : cases) {
    // A fresh directory for each case, so that a file removed for one case is not also missing in
    // the next.
    test::GameDirectory dir;
    for (const std::string& name : missing) dir.Remove(name);
    const RunResult run = RunWith("Enter wait 1000");
    EXPECT_EQ(run.code, 1) << missing.front();
    EXPECT_EQ(run.console, kMissingFilesBox) << missing.front();
    EXPECT_FALSE(run.window_opened);
    EXPECT_TRUE(run.cursor_shown);
    EXPECT_TRUE(run.break_check);
  }
}

TEST(StartUp, ADisplayThatCannotStartIsExplainedOnTheConsole) {
  {
    test::GameDirectory dir;
    const RunResult run = RunWith("Enter wait 1000", "No available video device");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.console, "Graphics error:No available video device\n");
  }
  {
    test::GameDirectory dir;
    // The palette is there, so the check for missing files passes and the failure comes from
    // reading its contents. Only the start of the message is compared below, and the window must
    // not have been opened by then.
    dir.Write("quillenbrascott.pal", "0 0 0 0\n1 0 0 170\n");
    const RunResult run = RunWith("Enter wait 1000");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.console.rfind("EGA/VGA: quillenbrascott.pal", 0), 0u) << run.console;
    EXPECT_FALSE(run.window_opened);
  }
}

TEST(StartUp, ABadPaletteEndsTheStartWithTheDisplayDriversMessage) {
  struct Case {
    std::string what;
    std::function<void(test::GameDirectory&)> put;
    const char* says;
  };
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += std::to_string(i) + " 0 0 0\n";
  std::vector<Case> cases = {
      {"17 colours", [&](test::GameDirectory& dir) { dir.Write("quillenbrascott.pal", seventeen); },
       "EGA/VGA: quillenbrascott.pal line 17: more than 16 colours\n"},
  };
  for (const test::NotAFile kind : test::kNotAFiles) {
    // kind is captured by value because the loop variable is gone by the time put is called;
    // seventeen above can be captured by reference, as it outlives the cases.
    cases.push_back(
        {test::Describe(kind),
         [kind](test::GameDirectory& dir) { dir.PutNotAFile("quillenbrascott.pal", kind); },
         kind == test::NotAFile::kDirectory
             ? "EGA/VGA: quillenbrascott.pal is a directory, not a file\n"
             : "EGA/VGA: quillenbrascott.pal is not a regular file\n"});
  }
  for (const Case& c : cases) {
    test::GameDirectory dir;
    c.put(dir);
    RunResult run;
    // The time limit is there for a start that blocks on opening something that is not a plain
    // file, as opening a pipe without a writer does.
    test::FinishesWithin(std::chrono::seconds(10), "starting with " + c.what + " as the palette",
                         [&] { run = RunWith("Enter wait 1000"); });
    EXPECT_EQ(run.code, 1) << c.what;
    EXPECT_EQ(run.console, c.says) << c.what;
    EXPECT_FALSE(run.window_opened) << c.what;
  }
}

// A picture that cannot be opened is skipped, as a missing one is: the title stays blank
// and the menu works.
TEST(StartUp, APictureThatIsNotAFileIsSkipped) {
  for (const test::NotAFile kind : test::kNotAFiles) {
    test::GameDirectory dir;
    dir.PutNotAFile(PictureFileName(0), kind);
    RunResult run;
    test::FinishesWithin(std::chrono::seconds(10),
                         std::string("starting with ") + test::Describe(kind) + " as the title",
                         [&] { run = RunWith("Enter wait 500 Up Enter wait 300"); });
    // Code 0 shows that the menu was reached and obeyed: Enter leaves the title, Up goes from the
    // first position to the quit item, and the second Enter takes it.
    EXPECT_EQ(run.code, 0) << test::Describe(kind) << run.console;
    EXPECT_EQ(run.console, "") << test::Describe(kind);
    EXPECT_TRUE(run.window_opened);
  }
}

TEST(StartUp, TheTitleShowsUntilAKeyAndQuittingLeavesTheConsoleAsFound) {
  test::GameDirectory dir;
  ScriptedHost host("shot title.png Down wait 300 Up Enter wait 300");
  Platform platform(host);
  // The title's Down is consumed whole: its scan code (P) must not move the menu pointer,
  // or Up Enter would not reach the quit item.
  EXPECT_EQ(RunProgram(platform), 0);
  // The shot comes before the first key in the script, so the title was still waiting when it was
  // taken.
  EXPECT_TRUE(dir.Exists("title.png"));
  EXPECT_TRUE(host.CursorShown());
  EXPECT_TRUE(host.BreakCheck());
  EXPECT_FALSE(host.WindowOpen());
  EXPECT_EQ(host.ConsoleText(), "");
}

TEST(StartUp, APictureShorterThanItsHeaderEndsTheProgramWithTheReadErrorCode) {
  test::GameDirectory dir;
  // The file exists and opens, so it is neither reported as missing nor skipped like a picture
  // that cannot be opened; the failure comes only when its header is read.
  dir.Write(PictureFileName(0), std::string(100, '\x0A'));
  const RunResult run = RunWith("Enter wait 1000");
  EXPECT_EQ(run.code, IoReadError);
  EXPECT_TRUE(run.cursor_shown);
  EXPECT_FALSE(run.window_open_at_end);
}

// What the program did last on the way out, in order.
class EndWatchingHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  // The base class does its work first, so CursorShown, FatalError and the other queries answer as
  // for a plain ScriptedHost; the override only notes the call.
  void ConsoleRestore() override {
    ScriptedHost::ConsoleRestore();
    ends.push_back("restore");
  }
  void ReportFatalError(std::string_view text) override {
    ScriptedHost::ReportFatalError(text);
    ends.push_back("report " + std::string(text));
  }
  // One entry for each call, in call order and with repeats kept, so a test can check both the
  // order and the number of calls.
  std::vector<std::string> ends;
};

TEST(StartUp, APictureCutShortEndsWithTheReadErrorNamedOnceTheConsoleIsBack) {
  // The title, and a sprite picture read before the title shows.
  for (int picture : {0, 5}) {
    test::GameDirectory dir;
    const std::string name = PictureFileName(picture);
    // Keeps the first 64 bytes of the real picture, so the data is genuine up to the point where
    // it stops.
    dir.Write(name, dir.Read(name).substr(0, 64));
    EndWatchingHost host("Enter wait 500 Up Enter wait 100");
    Platform platform(host);
    EXPECT_EQ(RunProgram(platform), IoReadError) << name;
    EXPECT_EQ(host.FatalError(), "runtime error 100: read error in " + name);
    // front and back on an empty vector are undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(host.ends.empty());
    // The restore has to come before the report, or the message would go to a console still set up
    // for the game. Only the first and last entries are checked, so a repeated restore between
    // them is accepted.
    EXPECT_EQ(host.ends.front(), "restore") << name;
    EXPECT_EQ(host.ends.back(), "report runtime error 100: read error in " + name);
    EXPECT_FALSE(host.WindowOpen());
    EXPECT_TRUE(host.CursorShown());
  }
}

TEST(StartUp, AnOrdinaryEndReportsNoFatalError) {
  test::GameDirectory dir;
  EndWatchingHost host("Enter wait 500 Up Enter wait 100");
  Platform platform(host);
  EXPECT_EQ(RunProgram(platform), 0);
  // Comparing the whole list rules out a second restore as well as a report.
  EXPECT_EQ(host.ends, std::vector<std::string>{"restore"});
}

// The box stays as it is; the error output names each file that is missing.
TEST(StartUp, TheMissingFilesAreNamedOnTheErrorOutput) {
  test::GameDirectory dir;
  dir.Remove("quillenbrascott.pal");
  dir.Remove(PictureFileName(33));
  ::testing::internal::CaptureStderr();
  // The box goes through the host and is found in run.console, while the names go to the real
  // standard error of the process. The capture therefore has to begin before the run and be
  // collected after it.
  const RunResult run = RunWith("Enter wait 1000");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.console, kMissingFilesBox);
  // The whole text is compared, so an extra line, or the picture named before the palette, would
  // fail.
  EXPECT_EQ(errors,
            "quillenbrascott: quillenbrascott.pal cannot be found\n"
            "quillenbrascott: " +
                PictureFileName(33) + " cannot be found\n");
}

// What rewrites of the record of games by earlier versions left is gone after the next
// start; the records themselves are untouched.
TEST(StartUp, LeftOverTemporaryFilesOfTheRecordGo) {
  test::GameDirectory dir;
  // The finished record lies beside the leftovers, so a clean-up that matched names too widely
  // would show in the last check, which wants its text unchanged.
  dir.Write("games.txt", "old record\n");
  dir.Write("games.txt.new", "half a rewrite");
  dir.Write("games.sgf.new", "half a rewrite");
  ScriptedHost host("Enter Up Enter");
  Platform platform(host);
  EXPECT_EQ(RunProgram(platform), 0);
  EXPECT_FALSE(dir.Exists("games.txt.new"));
  EXPECT_FALSE(dir.Exists("games.sgf.new"));
  EXPECT_EQ(dir.Read("games.txt"), "old record\n");
}

}  // namespace
}  // namespace quill
