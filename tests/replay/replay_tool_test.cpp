// build/replay as a bug report runs it: a script file in a copy of the game directory,
// the exit code, the messages on standard error and the files it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct ReplayRun {
  int code = -1;
  std::string errors;  // standard error
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool in the current directory; `shell_first` runs in its shell before it
// (limits, say). An empty script_path runs it with no argument.
ReplayRun Replay(const std::string& script_path, const std::string& shell_first = "") {
  const fs::path out = fs::temp_directory_path() / ("replay-test-" + std::to_string(getpid()));
  std::string command = shell_first + " exec '" QUILL_BUILD_DIR "/replay'";
  if (!script_path.empty()) command += " '" + script_path + "'";
  command += " >/dev/null 2>'" + out.string() + "'";
  const int status = std::system(command.c_str());
  ReplayRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadFile(out);
  fs::remove(out);
  return run;
}

ReplayRun ReplayScript(test::GameDirectory& dir, const std::string& script) {
  dir.Write("run.keys", script);
  return Replay("run.keys");
}

TEST(ReplayTool, AScriptEndingOnTheQuitKeyExitsWithTheProgramsCode) {
  // The menu pointer's animation is at another frame for every wait; the look for a
  // second code after the last Enter must not end the run at any of them.
  test::GameDirectory dir;
  for (int wait_ms = 300; wait_ms <= 3000; wait_ms += 100) {
    for (const char* trailing : {"", " wait 100"}) {
      const std::string script = "Enter wait " + std::to_string(wait_ms) + " Up Enter" + trailing;
      const ReplayRun run = ReplayScript(dir, script);
      EXPECT_EQ(run.code, 0) << script << "\n" << run.errors;
    }
  }
}

TEST(ReplayTool, AScriptEndingWhileTheProgramWaitsExitsWithTheScriptEndedCode) {
  const char* const scripts[] = {
      "Enter wait 500 Up",                                           // the pointer on quit
      "clock 09:30:00 Enter Enter \"2\" \"AL\" Enter \"BE\" Enter",  // the roster stone blinks
      "clock 09:30:00 Enter Enter \"2\" \"AL\" Enter \"BE\" Enter Enter Enter Enter",  // cursor
  };
  test::GameDirectory dir;
  for (const char* script : scripts) {
    const ReplayRun run = ReplayScript(dir, script);
    EXPECT_EQ(run.code, 3) << script << "\n" << run.errors;
  }
}

TEST(ReplayTool, ItsOwnErrorsHaveAMessageAndACodeTheProgramNeverUses) {
  struct Case {
    const char* name;
    std::string script_path;  // run.keys holds `script`
    std::string script;
    std::string shell_first;  // before the tool, in its shell
    bool needs_no_root;       // root writes into read-only directories
    int code;
    std::string message;
  };
  const std::string quit = " Enter wait 500 Up Enter";
  const std::string keys = "run.keys";
  const std::string nul(1, '\0');
  const Case cases[] = {
      {"shot into a directory", keys, "shot adir" + quit, "", false, 74,
       "replay: cannot write the shot adir: Is a directory"},
      {"shot into a read-only directory", keys, "shot locked/title.png" + quit, "", true, 74,
       "replay: cannot write the shot locked/title.png: Permission denied"},
      {"shot onto a full disk", keys, "shot /dev/full" + quit, "", false, 74,
       "replay: cannot write the shot /dev/full: No space left on device"},
      {"shot cut short by the file size limit", keys, "shot title.png" + quit,
       "ulimit -f 4; trap '' XFSZ;", false, 74,
       "replay: cannot write the shot title.png: File too large"},
      {"tones into a directory", keys, "tones adir" + quit, "", false, 74,
       "replay: cannot write the tone log adir: Is a directory"},
      {"tones onto a full disk", keys, "tones /dev/full" + quit, "", false, 74,
       "replay: cannot write the tone log /dev/full: No space left on device"},
      {"a directory as the script", "adir", "", "", false, 64,
       "replay: cannot read adir: Is a directory"},
      {"the zero device as the script", "/dev/zero", "", "", false, 64,
       "replay: cannot read /dev/zero: not a regular file"},
      {"a script over the size limit", "big.keys", "", "truncate -s 20M big.keys;", false, 64,
       "replay: cannot read big.keys: longer than 16 MB"},
      {"a missing script", "absent.keys", "", "", false, 64,
       "replay: cannot read absent.keys: No such file or directory"},
      {"no script", "", "", "", false, 64, "usage: replay SCRIPT"},
      {"a NUL byte", keys, "Enter\n\nEnter" + nul + " Up", "", false, 64,
       "replay: run.keys:3: a NUL byte in the word \"Enter\\x00\""},
      {"a wait that would run the clock over", keys, "Enter\n wait 18446744073709551615 Up", "",
       false, 64, "replay: run.keys:2: wait 18446744073709551615 is longer than an hour"},
      {"a wait beyond 64 bits", keys, "Enter wait 99999999999999999999999 Up", "", false, 64,
       "replay: run.keys:1: wait 99999999999999999999999 is longer than an hour"},
      {"an unknown word", keys, "Enter # a comment\n\"Q\" Entr", "", false, 64,
       "replay: run.keys:2: unknown word \"Entr\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_no_root && geteuid() == 0) continue;  // root writes anyway
    test::GameDirectory dir;
    fs::create_directory(fs::path(dir.Path()) / "adir");
    fs::create_directory(fs::path(dir.Path()) / "locked");
    fs::permissions(fs::path(dir.Path()) / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    if (!c.script.empty()) dir.Write("run.keys", c.script);
    const ReplayRun run = Replay(c.script_path, c.shell_first);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // A shot that failed leaves nothing behind, not even its part-written file.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".png") || name.ends_with(".part")) << entry.path();
    }
    EXPECT_FALSE(fs::exists("/dev/full.part"));
    fs::permissions(fs::path(dir.Path()) / "locked", fs::perms::owner_all);
  }
}

TEST(ReplayTool, AShotThatCanBeWrittenReplacesTheFileWhole) {
  test::GameDirectory dir;
  dir.Write("title.png", "an older file");
  const ReplayRun run = ReplayScript(dir, "shot title.png Enter wait 500 Up Enter");
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_EQ(ReadFile("title.png").substr(1, 3), "PNG");
  EXPECT_FALSE(dir.Exists("title.png.part"));
}

}  // namespace
}  // namespace quill
