// Roster entry and the redraws after a load, checked on the state and the screen.
#include <gtest/gtest.h>

#include <string>

#include "play/enter_players.h"
#include "savegame/redraw_roster.h"
#include "screens/roster_drawing.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/platform/image_pixels.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using test::ImageHeight;
using test::ImagePixel;
using test::ImageWidth;

void Enter(TestWorldOf<World>& world) {
  try {
    EnterPlayers(world.game);
  } catch (const ProgramExit&) {
    FAIL() << "roster entry wanted more keys";
  }
}

std::string Names(const Game& g) {
  std::string all;
  for (int k = 1; k <= g.PlayerCount; ++k) all += std::string(g.PlayerNames[k].view()) + ",";
  return all;
}

// The roster column as it stands on page 0.
std::vector<int> RosterPixels(const Platform& p) {
  std::vector<int> pixels;
  for (int y = 60; y <= 184; ++y)
    for (int x = 8; x <= 108; ++x) pixels.push_back(p.ReadPixel(x, y));
  return pixels;
}

TEST(Roster, CountPromptTakesOnlyTwoToEight) {
  TestWorldOf<World> world(
      "Esc Enter \"9\" \"1\" \"0\" \"x\" F1 Space \"3\" \"A\" Enter \"B\" Enter \"C\" Enter");
  Enter(world);
  EXPECT_EQ(world.game.PlayerCount, 3);
  EXPECT_EQ(Names(world.game), "A,B,C,");
  EXPECT_EQ(world.game.LastKey, 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(ShowsImage(world.platform, 10, RosterStoneY(k), world.game.images.StoneImages[k]));
}

struct EntryCase {
  const char* what;
  const char* keys;
  const char* names;
};

class NameEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NameEntry, GivesTheNames) {
  TestWorldOf<World> world(GetParam().keys);
  Enter(world);
  EXPECT_EQ(Names(world.game), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, NameEntry,
    ::testing::Values(
        EntryCase{"players 1 and 2 must type a letter: Enter, Esc and Backspace do nothing "
                  "on an empty name",
                  "\"2\" Enter Esc Backspace \"ann\" Enter Esc Enter \"Bo\" Enter", "ANN,BO,"},
        EntryCase{"a ninth letter is ignored, Backspace then takes the eighth",
                  "\"2\" \"ABCDEFGHIJ\" Backspace Enter \"Z\" Enter", "ABCDEFG,Z,"},
        // the scan codes of the cursor block are letters (Up = H, Left = K)
        EntryCase{"digits, Space and other codes are no letters",
                  "\"2\" \"A1 -\" Up Enter \"B\" Left Enter", "AH,BK,"},
        EntryCase{"Esc after a letter does nothing",
                  "\"3\" \"A\" Enter \"B\" Enter \"C\" Esc Enter", "A,B,C,"}),
    [](const auto& param_info) { return test::CaseName(param_info.param.what); });

TEST(Roster, EscOnThirdEmptyNameDropsTheRest) {
  TestWorldOf<World> world("\"5\" \"A\" Enter \"B\" Enter Esc");
  Enter(world);
  const Game& g = world.game;
  EXPECT_EQ(g.PlayerCount, 2);
  for (int k = 1; k <= 2; ++k)
    EXPECT_TRUE(ShowsImage(world.platform, 10, RosterStoneY(k), g.images.StoneImages[k]));
  for (int k = 3; k <= 5; ++k)
    EXPECT_TRUE(ShowsImage(world.platform, 10, RosterStoneY(k), g.images.StoneBlankImage)) << k;
  // the panels are gone
  EXPECT_TRUE(ShowsImage(world.platform, 251, 51, g.images.DialogAreaImage));
}

// Backspace erases the letter and its shadow, and the next letter goes where it stood:
// the roster ends up as if the erased letters had never been typed.
TEST(Roster, BackspaceLeavesNoTrace) {
  for (const auto& [typed, clean] : {std::pair{"\"WMX\" Backspace Backspace \"I\"", "\"WI\""},
                                     std::pair{"\"A\" Backspace \"Q\"", "\"Q\""},
                                     std::pair{"\"ABCDEFGHI\" Backspace \"W\"", "\"ABCDEFGW\""}}) {
    TestWorldOf<World> erased(std::string("\"2\" ") + typed + " Enter \"B\" Enter");
    TestWorldOf<World> direct(std::string("\"2\" ") + clean + " Enter \"B\" Enter");
    Enter(erased);
    Enter(direct);
    EXPECT_EQ(Names(erased.game), Names(direct.game)) << typed;
    EXPECT_TRUE(RosterPixels(erased.platform) == RosterPixels(direct.platform)) << typed;
  }
}

// Letters are spaced by their own widths: W and I take 10 + 3 and 2 + 3 on the roster,
// 10 + 6 and 2 + 6 in the panel.
TEST(Roster, LettersSpacedByTheirWidths) {
  TestWorldOf<World> world("\"2\" \"WIA\"");
  try {
    EnterPlayers(world.game);
  } catch (const ProgramExit&) {
    // the entry still waits for Enter: the panel is on the screen
  }
  const Game& g = world.game;
  const ImageCatalogue& im = g.images;
  EXPECT_TRUE(ShowsImage(world.platform, 380, 99, im.GlyphImages[12]['W' - 64]));
  EXPECT_TRUE(ShowsImage(world.platform, 396, 99, im.GlyphImages[12]['I' - 64]));
  EXPECT_TRUE(ShowsImage(world.platform, 404, 99, im.GlyphImages[12]['A' - 64]));
  EXPECT_TRUE(test::ShowsInkOf(world.platform, 27, 65, im.GlyphImages[1]['W' - 64]));
  EXPECT_TRUE(test::ShowsInkOf(world.platform, 40, 65, im.GlyphImages[1]['I' - 64]));
  EXPECT_TRUE(test::ShowsInkOf(world.platform, 45, 65, im.GlyphImages[1]['A' - 64]));
}

// Player 5's letters stand on the row-10 shadow, everybody else's on row 9.
TEST(Roster, ShadowRowPerPlayer) {
  TestWorldOf<World> world(
      "\"6\" \"A\" Enter \"A\" Enter \"A\" Enter \"A\" Enter \"A\" Enter \"A\" Enter");
  Enter(world);
  const ImageCatalogue& im = world.game.images;
  const Image letter_a_shadow_9 = im.GlyphImages[9][1];
  const Image letter_a_shadow_10 = im.GlyphImages[10][1];
  for (int k = 4; k <= 6; ++k) {
    const Image shadow = (k == 5) ? letter_a_shadow_10 : letter_a_shadow_9;
    const Image letter = im.GlyphImages[k][1];
    int compared = 0;
    for (int y = 0; y < ImageHeight(shadow); ++y)
      for (int x = 0; x < ImageWidth(shadow); ++x) {
        // where the letter (one pixel to the left) leaves the shadow showing
        const bool under_letter = x + 1 < ImageWidth(letter) && y < ImageHeight(letter) &&
                                  ImagePixel(letter, x + 1, y) != 0;
        if (under_letter) continue;
        ++compared;
        EXPECT_EQ(world.platform.ReadPixel(28 + x, RosterNameY(k) + y), ImagePixel(shadow, x, y))
            << "player " << k << " at " << x << "," << y;
      }
    EXPECT_GT(compared, 0);
    EXPECT_TRUE(test::ShowsInkOf(world.platform, 27, RosterNameY(k), letter)) << k;
  }
}

TEST(Roster, GlyphAdvanceOfWAndI) {
  EXPECT_EQ(GlyphAdvance('W' - 64), 10);
  EXPECT_EQ(GlyphAdvance('I' - 64), 2);
}

// After a load: names and captured stones from the saved-game record, only the counted
// pairs, and nothing beyond the tables from a damaged record.
TEST(Roster, RedrawFromTheSavedRecord) {
  TestWorldOf<World> world("", 3);
  World& g = world.game;
  SavedGameRecord& r = g.SavedGame;
  const auto name = [&r](int k, std::string_view text) {
    r.bytes[SavedGameRecord::NameOffset(k)] = static_cast<uint8_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i)
      r.bytes[SavedGameRecord::NameOffset(k) + 1 + i] = text[i];
  };
  name(1, "ANN");
  name(2, "BOBBYJOE");
  name(3, "CY");
  r.SetWord(SavedGameRecord::CapturesOffset(1), 0);
  r.SetWord(SavedGameRecord::CapturesOffset(2), 3);
  r.SetWord(SavedGameRecord::CapturesOffset(3), 9);  // damaged: more than five
  for (int n = 1; n <= 5; ++n) {
    r.SetWord(SavedGameRecord::CapturedStoneOffset(2, n, 1), 1);
    r.SetWord(SavedGameRecord::CapturedStoneOffset(2, n, 2), 3);
    r.SetWord(SavedGameRecord::CapturedStoneOffset(3, n, 1), 2);
    r.SetWord(SavedGameRecord::CapturedStoneOffset(3, n, 2), 1);
  }
  // a stale captured pair beyond player 1's count
  r.SetWord(SavedGameRecord::CapturedStoneOffset(1, 1, 1), 2);

  RedrawRoster(g);
  RedrawCaptures(g);
  EXPECT_EQ(Names(g), "ANN,BOBBYJOE,CY,");
  EXPECT_EQ(g.Captures[1], 0);
  EXPECT_EQ(g.Captures[2], 3);
  EXPECT_EQ(g.Captures[3], 5);
  const ImageCatalogue& im = g.images;
  // player 1: nothing in the capture area row
  EXPECT_FALSE(ShowsImage(world.platform, 108, 64, im.SmallStoneImages[2]));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_TRUE(ShowsImage(world.platform, 96 + 12 * n, 79, im.SmallStoneImages[1])) << n;
    EXPECT_TRUE(ShowsImage(world.platform, 96 + 12 * n, 85, im.SmallStoneImages[3])) << n;
    EXPECT_EQ(g.CapturedStones[2][n][1], 1);
  }
  EXPECT_FALSE(ShowsImage(world.platform, 144, 79, im.SmallStoneImages[1]));
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(ShowsImage(world.platform, 10, RosterStoneY(k), im.StoneImages[k]));
  EXPECT_TRUE(test::ShowsInkOf(world.platform, 27, RosterNameY(2), im.GlyphImages[2]['B' - 64]));
}

}  // namespace
}  // namespace quill
