// The three-and-four alert: which lines through the new stone beep, and the tones and
// pauses it makes, read from the scripted host's tone log and clock.
#include "rules/alert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted_host.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

constexpr int kFourHz = 1500, kThreeHz = 1250;

struct AlertCase {
  const char* what;
  const char* position;   // the stones already on the board
  const char* new_stone;  // the stone just placed
  int four_beeps;         // ToneOn calls at 1500 Hz
  int three_beeps;        // ToneOn calls at 1250 Hz
};

const AlertCase kAlertCases[] = {
    {"open three across, new stone at the right end", "1:e5 f5", "1:g5", 0, 3},
    {"open three across, new stone in the middle", "1:e5 g5", "1:f5", 0, 3},
    {"open three across, new stone at the left end", "1:f5 g5", "1:e5", 0, 3},
    {"open three down", "1:e5 e6", "1:e7", 0, 3},
    {"open three falling to the right", "1:e5 f6", "1:g7", 0, 3},
    {"open three rising to the right", "1:e7 f6", "1:g5", 0, 3},
    {"open four across gives no three", "1:e5 f5 g5", "1:h5", 4, 0},
    {"open four rising to the right, new stone inside", "1:e9 f8 h6", "1:g7", 4, 0},
    {"four closed by another stone", "1:e5 f5 g5 2:d5", "1:h5", 0, 0},
    {"four closed by the left edge", "1:a5 b5 c5", "1:d5", 0, 0},
    {"four closed by the top edge", "1:e1 e2 e3", "1:e4", 0, 0},
    {"three next to the bottom edge", "1:e22 e21", "1:e20", 0, 0},
    {"three next to the right edge", "1:B5 A5", "1:z5", 0, 0},
    {"three closed by another stone", "1:e5 f5 2:d5", "1:g5", 0, 0},
    {"three open with another stone one further", "1:e5 f5 2:c5 i5", "1:g5", 0, 3},
    {"five is no alert", "1:e5 f5 g5 h5", "1:i5", 0, 0},
    {"six is no alert", "1:e5 f5 g5 h5 j5", "1:i5", 0, 0},
    {"a gap breaks the run", "1:e5 f5 h5", "1:i5", 0, 0},
    {"own own gap own is no three", "1:e5 g5", "1:h5", 0, 0},
    {"another player's run is not the mover's", "2:e5 f5", "1:g5", 0, 0},
    {"an open three the move does not touch", "1:e5 f5 g5", "1:p10", 0, 0},
    {"two open threes beep once", "1:e5 f5 g6 g7", "1:g5", 0, 3},
    {"two open fours beep once", "1:e5 f5 g5 h6 h7 h8", "1:h5", 4, 0},
    {"open four across and open three down", "1:e5 f5 g5 h6 h7", "1:h5", 4, 3},
};

class AlertLines : public ::testing::TestWithParam<AlertCase> {};

TEST_P(AlertLines, BeepsForExactlyOpenRuns) {
  const AlertCase& c = GetParam();
  TestWorld world("", 2);
  Place(world, c.position);
  PlaceNewStone(world, c.new_stone);
  Game& g = world.game;
  g.AlertOn = 1;
  const std::string board_before = DescribeBoard(world);
  const uint64_t start_ms = world.platform.GameClockMs();

  CheckAlert(g);

  int fours = 0, threes = 0, others = 0;
  for (const ToneRecord& t : world.host.Tones()) {
    if (t.hz == kFourHz) {
      ++fours;
    } else if (t.hz == kThreeHz) {
      ++threes;
    } else if (t.hz != 0) {
      ++others;
    }
  }
  EXPECT_EQ(fours, c.four_beeps) << DescribeBoard(world);
  EXPECT_EQ(threes, c.three_beeps) << DescribeBoard(world);
  EXPECT_EQ(others, 0);
  // Two pauses of 200 ms always, and 175 ms for each beep.
  const uint64_t beeps = static_cast<uint64_t>(c.four_beeps + c.three_beeps);
  EXPECT_EQ(world.platform.GameClockMs() - start_ms, 400 + 175 * beeps);
  EXPECT_EQ(DescribeBoard(world), board_before) << "the alert changes nothing";
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

INSTANTIATE_TEST_SUITE_P(Alert, AlertLines, ::testing::ValuesIn(kAlertCases),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// The whole log of the move that makes both: four high beeps, 200 ms, three lower beeps,
// 200 ms; every beep 125 ms on and 50 ms off.
TEST(Alert, FourThenThreeToTheMillisecond) {
  TestWorld world("", 2);
  Place(world, "1:e5 f5 g5 h6 h7");
  PlaceNewStone(world, "1:h5");
  world.game.AlertOn = 1;
  const uint64_t t = world.platform.GameClockMs();

  CheckAlert(world.game);

  const std::vector<ToneRecord> expected = {
      {t + 0, 1500},    {t + 125, 0},    {t + 175, 1500},  {t + 300, 0},    {t + 350, 1500},
      {t + 475, 0},     {t + 525, 1500}, {t + 650, 0},     {t + 900, 1250}, {t + 1025, 0},
      {t + 1075, 1250}, {t + 1200, 0},   {t + 1250, 1250}, {t + 1375, 0},
  };
  EXPECT_EQ(world.host.Tones(), expected);
  EXPECT_EQ(world.platform.GameClockMs(), t + 1625);
}

// With AlertOn clear the lines are still looked at and the pauses made, but nothing sounds
// (the turn does not call it then; the check itself tests AlertOn before it beeps).
TEST(Alert, AlertOffSoundsNothingButPauses) {
  TestWorld world("", 2);
  Place(world, "1:e5 f5 g5 h6 h7");
  PlaceNewStone(world, "1:h5");
  world.game.AlertOn = 0;
  const uint64_t t = world.platform.GameClockMs();
  CheckAlert(world.game);
  EXPECT_TRUE(world.host.Tones().empty());
  EXPECT_EQ(world.platform.GameClockMs(), t + 400);
}

}  // namespace
}  // namespace quill
