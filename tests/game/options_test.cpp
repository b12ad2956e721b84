// The options screen from the main menu and over a game screen (as F3 opens it): the
// pointer and its wrapping with and without sound, the alert row that follows sound, the
// switches, and the screen it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pictures/screen_places.h"
#include "screens/options_screen.h"
#include "screens/show_notice.h"
#include "screens/show_screen.h"
#include "tests/game/reference_screens.h"
#include "tests/support/play/key_driver.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;
using test::ReferenceScreen;

constexpr const char* kOpenOptionsFromMenu = "Down Down Enter";

struct OptionsState {
  int row;
  uint8_t sound, take_back, alert;
};

// The options picture with the boxes and the marker as the options say, and the pointer
// on the row.
void ExpectOptionsScreen(GameSession& s, const OptionsState& want, const std::string& what) {
  ReferenceScreen ref;
  ref.Picture(kOptionsPicture);
  const ImageCatalogue& im = ref.game.images;
  Platform& p = ref.platform;
  p.DrawImage(kSoundBoxX, kSoundBoxY, want.sound ? im.OptionOnImage : im.OptionOffImage, PutCopy);
  p.DrawImage(kTakeBackBoxX, kTakeBackBoxY, want.take_back ? im.OptionOnImage : im.OptionOffImage,
              PutCopy);
  p.DrawImage(kAlertBoxX, kAlertBoxY,
              want.sound && want.alert ? im.OptionOnImage : im.OptionOffImage, PutCopy);
  p.DrawImage(kAlertLabelX, kAlertLabelY, want.sound ? im.AlertLabelImage : im.AlertLabelOffImage,
              PutCopy);
  const DisplayPage& shown = s.host.LastShownPage();
  // Only the pointer's own place is left out: every other row shows the picture or the
  // alert row's marker, so no pointer is left behind.
  const ScreenArea pointer =
      test::PointerColumn(s.game, OptionsPointerY(want.row), OptionsPointerY(want.row));
  EXPECT_TRUE(test::SamePixels(shown, ref.Page(), {pointer})) << what;
  EXPECT_TRUE(test::ShowsPointerAt(shown, s.game, kOptionsPointerX, OptionsPointerY(want.row)))
      << what << ": pointer on row " << want.row;
  EXPECT_EQ(s.game.SoundOn, want.sound) << what;
  EXPECT_EQ(s.game.TakeBackOn, want.take_back) << what;
  EXPECT_EQ(s.game.AlertOn, want.alert) << what;
}

struct OptionsStep {
  const char* keys;
  OptionsState after;
};

// One visit from the menu, the state after each group of keys; starting with sound on and
// the other two off, the pointer on the sound row.
TEST(OptionsScreen, PointerWrapsSkipsTheAlertRowWithoutSoundAndSwitches) {
  const OptionsStep steps[] = {
      {"", {1, 1, 0, 0}},
      {"Up", {3, 1, 0, 0}},  // wraps to the alert row
      {"Down", {1, 1, 0, 0}},
      {"Down Down", {3, 1, 0, 0}},
      {"\"h\" \"k\" \"m\" \"p\"", {3, 1, 0, 0}},  // small letters are no arrows
      {"\"P\"", {1, 1, 0, 0}},
      {"\"M\"", {2, 1, 0, 0}},
      {"\"H\"", {1, 1, 0, 0}},
      {"\"K\"", {3, 1, 0, 0}},
      {"Enter", {3, 1, 0, 1}},  // the alert on
      {"Tab F1 F3 \"a\" Home PgDn", {3, 1, 0, 1}},
      {"Right Enter", {1, 0, 0, 1}},  // sound off: the alert row shows off, AlertOn stays
      {"Up", {2, 0, 0, 1}},           // the alert row is skipped
      {"Down", {1, 0, 0, 1}},
      {"Left", {2, 0, 0, 1}},
      {"Space", {2, 0, 1, 1}},
      {"Right", {1, 0, 1, 1}},
      {"Space", {1, 1, 1, 1}},  // sound on again: the alert box ticked again
      {"Left Left Space", {2, 1, 0, 1}},
      {"Up Space", {1, 0, 0, 1}},
  };
  GameSession s;
  s.driver.Keys(kOpenOptionsFromMenu);
  std::string so_far;
  for (const OptionsStep& step : steps) {
    so_far += std::string(" ") + step.keys;
    s.driver.Keys(step.keys).Then(
        [&s, step, so_far](Game&) { ExpectOptionsScreen(s, step.after, "after" + so_far); });
  }
  s.driver.Keys("Esc").Then([](Game& g) {
    EXPECT_EQ(g.SoundOn, 0);
    EXPECT_EQ(g.AlertOn, 1);
  });
  s.driver.Keys("Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// Only pointer moves chirp, and only while sound is on; switching an option is silent.
TEST(OptionsScreen, PointerMovesChirpOnlyWithSound) {
  GameSession s;
  std::size_t tones_before = 0;
  s.driver.Keys(kOpenOptionsFromMenu).Then([&](Game&) { tones_before = s.host.Tones().size(); });
  s.driver.Keys("Down Up Space Down Up Enter").Then([&](Game&) {
    const std::vector<ToneRecord> tones(s.host.Tones().begin() + tones_before,
                                        s.host.Tones().end());
    // Two moves with sound on, each one CursorChirp: 100 steps and its ToneOff.
    ASSERT_EQ(tones.size(), 2u * 101u);
    EXPECT_EQ(tones.front().hz, 19428);
    EXPECT_EQ(tones[101].hz, 19428);
  });
  s.driver.Keys("Esc Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// Esc leaves from every row, keeping what was switched, and the menu comes back drawn over
// the options picture: the menu picture with the pointer on item 1.
TEST(OptionsScreen, EscFromAnyRowKeepsTheChangesAndTheMenuComesBack) {
  struct EscCase {
    const char* keys;  // after opening, before Esc
    uint8_t sound, take_back, alert;
  };
  const EscCase cases[] = {
      {"", 1, 0, 0},
      {"Down Enter", 1, 1, 0},
      {"Up Space", 1, 0, 1},
      {"Up Space Up Space Down Down Space", 0, 1, 1},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.keys);
    GameSession s;
    ReferenceScreen ref;
    ref.Picture(kMenuPicture);
    s.driver.Keys(kOpenOptionsFromMenu).Keys(c.keys).Keys("Esc").Then([&](Game& g) {
      EXPECT_EQ(g.SoundOn, c.sound);
      EXPECT_EQ(g.TakeBackOn, c.take_back);
      EXPECT_EQ(g.AlertOn, c.alert);
      EXPECT_EQ(g.OptionsFromMenu, 0);
      EXPECT_EQ(g.MenuChoice, 1);
      EXPECT_EQ(s.platform.ShownPage(), 0);
      const ScreenArea pointers = test::PointerColumn(g, MenuPointerY(1), MenuPointerY(kMenuItems));
      EXPECT_TRUE(test::SamePixels(s.host.LastShownPage(), ref.Page(), {pointers}));
      EXPECT_TRUE(test::ShowsPointerAt(s.host.LastShownPage(), g, kMenuPointerX, MenuPointerY(1)));
    });
    s.driver.Keys("Up Enter");
    EXPECT_EQ(s.Run(), 0);
  }
}

// Over a game screen, as F3 opens it: the caller shows the options picture, the screen
// draws its boxes over it, and after Esc the visit puts the game screen back exactly.
TEST(OptionsScreen, OverAGameTheGameScreenComesBackExactly) {
  test::GameDirectory directory;  // the options picture is read from the current directory
  TestWorldOf<World> world("", 3);
  Place(world, "1:e5 f5 2:g7 3:h8 h9 1:B22");
  test::KeyDriver driver(world.game);
  driver.Attach(world.host);
  Game& g = world.game;
  const DisplayPage before = world.platform.Pages().page[0];
  ::testing::AssertionResult options_shown = ::testing::AssertionFailure() << "not reached";
  driver.Keys("Down Enter Down Space").Then([&](Game& game) {
    ReferenceScreen ref;
    ref.Picture(kOptionsPicture);
    const ImageCatalogue& im = ref.game.images;
    ref.platform.DrawImage(kSoundBoxX, kSoundBoxY, im.OptionOnImage, PutCopy);
    ref.platform.DrawImage(kTakeBackBoxX, kTakeBackBoxY, im.OptionOnImage, PutCopy);
    ref.platform.DrawImage(kAlertBoxX, kAlertBoxY, im.OptionOnImage, PutCopy);
    ref.platform.DrawImage(kAlertLabelX, kAlertLabelY, im.AlertLabelImage, PutCopy);
    const ScreenArea pointer = test::PointerColumn(game, OptionsPointerY(3), OptionsPointerY(3));
    options_shown = test::SamePixels(world.host.LastShownPage(), ref.Page(), {pointer});
  });
  driver.Keys("Esc");
  FullScreenVisit(g, [&g] {
    ShowScreenPicture(g, kOptionsPicture);
    OptionsScreen(g);
  });
  EXPECT_TRUE(options_shown);
  EXPECT_EQ(g.TakeBackOn, 1);
  EXPECT_EQ(g.AlertOn, 1);
  EXPECT_EQ(g.ScreenShown, 1);
  EXPECT_EQ(world.platform.ShownPage(), 0);
  EXPECT_TRUE(test::SamePixels(world.platform.Pages().page[0], before));
  world.platform.Pause(1);  // shows the page as it stands
  EXPECT_TRUE(test::SamePixels(world.host.LastShownPage(), before));
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

}  // namespace
}  // namespace quill
