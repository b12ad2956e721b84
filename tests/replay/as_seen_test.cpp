// The replay tool's shots of the window as seen leave the game's own pictures alone: a
// whole game of two computer seats gives the same page shots with them as without.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr int kShots = 60;
constexpr int kShotEveryMs = 2000;

// Two ROBOTs play while shots are taken; `as_seen` adds the window as seen beside each.
std::string GameScript(bool as_seen) {
  std::string script =
      "clock 10:00:00 Enter wait 600 Enter wait 1500 \"2\" wait 500 "
      "Tab Tab Enter wait 500 Tab Tab Enter ";
  for (int i = 0; i < kShots; ++i) {
    script += "wait " + std::to_string(kShotEveryMs) + " shot page" + std::to_string(i) + ".png ";
    if (as_seen) script += "shot --as-seen seen" + std::to_string(i) + ".png ";
  }
  return script + "wait 3000000 Space F7 Up Enter\n";
}

TEST(AsSeenShots, AWholeGameGivesTheSamePagesWithThemAsWithout) {
  std::string pages[2][kShots];
  for (const bool as_seen : {false, true}) {
    test::GameDirectory dir;
    dir.Write("run.keys", GameScript(as_seen));
    const int status = std::system("exec '" QUILL_BUILD_DIR "/replay' run.keys >/dev/null 2>&1");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < kShots; ++i) {
      pages[as_seen][i] = ReadFile("page" + std::to_string(i) + ".png");
      ASSERT_FALSE(pages[as_seen][i].empty()) << "shot " << i;
      if (as_seen) {
        EXPECT_TRUE(fs::exists("seen" + std::to_string(i) + ".png")) << i;
      }
    }
  }
  for (int i = 0; i < kShots; ++i) EXPECT_EQ(pages[0][i], pages[1][i]) << "page shot " << i;
}

}  // namespace
}  // namespace quill
