// The whole program from its entry point, on a key script: title, menu, roster, three
// placements at the cursor's random start points; read back from the shown page.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "rules/board_geometry.h"
#include "shell/startup.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

TEST(Program, ThreeStonesPlacedFromTheTitleOn) {
  test::GameDirectory directory;
  ScriptedHost host(
      "clock 09:30:00 Enter Enter \"2\" \"AL\" Enter \"BE\" Enter "
      "Enter Enter Enter Enter Enter Enter");
  Platform platform(host);
  EXPECT_EQ(RunProgram(platform), kScriptEndedExitCode);

  std::map<int, int> stones_of;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const int colour = host.ShownPixel(ColumnX[c] + kProbeDx, RowY[r] + kProbeDy);
      if (colour != EmptyColour) ++stones_of[PlayerOfColour(colour)];
    }
  ASSERT_EQ(stones_of.size(), 2u) << "stones of two players and nothing else";
  EXPECT_EQ(stones_of.count(0), 0u);
  EXPECT_EQ(stones_of[1] + stones_of[2], 3);
  EXPECT_EQ(std::max(stones_of[1], stones_of[2]), 2);
  const auto clicks = std::count_if(host.Tones().begin(), host.Tones().end(),
                                    [](ToneRecord t) { return t.hz == 200; });
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace quill
