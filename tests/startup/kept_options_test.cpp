// The options as the player chose them last: the game starts with the ones its host kept,
// and tells the host what the options screen was closed with.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "shell/startup.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

// Title, the options from the menu, KEYS there, Esc, quit.
std::optional<GameOptions> ChosenAfter(std::optional<GameOptions> kept, const std::string& keys) {
  test::GameDirectory dir;
  ScriptedHost host("Enter wait 600 Down Down Enter wait 600 " + keys +
                    " Esc wait 600 Up Enter wait 300");
  host.KeepGameOptions(kept);
  Platform platform(host);
  EXPECT_EQ(RunProgram(platform), 0);
  return host.ChosenGameOptions();
}

TEST(KeptOptions, TheGameStartsWithTheKeptOptionsAndReportsTheChosenOnes) {
  struct Case {
    const char* what;
    std::optional<GameOptions> kept;
    const char* keys;
    GameOptions chosen;
  };
  const Case cases[] = {
      {"none kept: the game's own start", std::nullopt, "", {1, 0, 0}},
      {"kept, left as they are", GameOptions{0, 1, 1}, "", {0, 1, 1}},
      {"kept, take-back switched", GameOptions{1, 1, 0}, "Down wait 300 Enter wait 300", {1, 0, 0}},
      {"none kept, sound switched off", std::nullopt, "Space", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<GameOptions> chosen = ChosenAfter(c.kept, c.keys);
    ASSERT_TRUE(chosen.has_value()) << "the options screen's end was not told";
    EXPECT_EQ(*chosen, c.chosen);
  }
}

}  // namespace
}  // namespace quill
