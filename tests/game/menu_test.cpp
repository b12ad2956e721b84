// The main menu: the pointer and its keys, the notice for a missing saved game, quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/platform/finishes_within.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;

struct PointerStep {
  const char* keys;
  int choice;
};

// Each code moves one item; capitals H K M P act as the arrows, lower-case letters and other keys
// do nothing.
TEST(MainMenu, PointerFollowsTheKeysAndWraps) {
  GameSession s;
  const PointerStep steps[] = {
      {"Up", 6},     {"Down", 1},           {"Down Down", 3}, {"\"H\"", 2},
      {"\"h\"", 2},  {"\"P\"", 3},          {"\"K\"", 2},     {"\"M\"", 3},
      {"Esc", 3},    {"Left", 2},           {"Right", 3},     {"\"mpkh\"", 3},
      {"Tab F1", 3}, {"Down Down Down", 6}, {"Right", 1},     {"Left", 6}};
  for (const PointerStep& step : steps) {
    s.driver.Keys(step.keys).Then([&s, step](Game& g) {
      EXPECT_EQ(g.MenuChoice, step.choice) << step.keys;
      const int y = 38 + 15 * g.MenuChoice;
      bool pointer_shown = false;
      for (int frame = 1; frame <= 4; ++frame)
        pointer_shown |= ShowsImage(s.platform, 259, y, g.images.PointerImages[frame]);
      EXPECT_TRUE(pointer_shown) << step.keys;
    });
  }
  s.driver.Keys("Space");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.game.QuitRequested, 1);
}

// The pointer animates through frames 1 to 4 every 75 ms and starts again at frame 1
// wherever it moves to.
TEST(MainMenu, PointerAnimatesAndRestartsAtFrameOne) {
  GameSession s;
  // at every shown page: the item the pointer stands at and the frames it matches (two
  // frames may look alike)
  std::vector<std::pair<int, unsigned>> shown;
  s.host.on_present = [&](const test::WatchingHost&) {
    for (int item = 1; item <= 6; ++item) {
      unsigned frames = 0;
      for (int frame = 1; frame <= 4; ++frame)
        if (ShowsImage(s.platform, 259, 38 + 15 * item, s.game.images.PointerImages[frame]))
          frames |= 1u << frame;
      if (frames) shown.emplace_back(item, frames);
    }
  };
  s.driver.Keys("wait 1000 Down wait 500 Down Up Up wait 300 Up Enter");
  EXPECT_EQ(s.Run(), 0);
  ASSERT_GT(shown.size(), 10u);
  int moves = 0, expected = 1, item = shown.front().first;
  EXPECT_EQ(item, 1);
  for (const auto& [at, frames] : shown) {
    if (at != item) {
      ++moves;
      item = at;
      expected = 1;
    }
    EXPECT_TRUE(frames & (1u << expected)) << "item " << at << " frame " << expected;
    expected = expected % 4 + 1;
  }
  EXPECT_EQ(moves, 5);
}

TEST(MainMenu, MovingThePointerChirpsWhenSoundIsOn) {
  for (const uint8_t sound : {uint8_t{1}, uint8_t{0}}) {
    GameSession s;
    s.game.SoundOn = sound;
    s.driver.Keys("Down Up Up Enter");
    EXPECT_EQ(s.Run(), 0);
    const auto& tones = s.host.Tones();
    const auto chirps =
        std::count_if(tones.begin(), tones.end(), [](ToneRecord t) { return t.hz == 19428; });
    EXPECT_EQ(chirps, sound ? 3 : 0);
  }
}

// Item 2 without gamesave.001: the notice at (180, 81), a buzz, and after any key the
// menu again, pointer on item 1.
TEST(MainMenu, ResumeWithoutASavedGameShowsTheNotice) {
  GameSession s;
  s.driver.Keys("Down Enter").Then([&s](Game& g) {
    EXPECT_TRUE(ShowsImage(s.platform, 180, 81, g.images.NoSavedGamePanelImage));
    const auto& tones = s.host.Tones();
    EXPECT_TRUE(std::any_of(tones.begin(), tones.end(), [](ToneRecord t) { return t.hz == 40; }));
  });
  s.driver.Keys("F5").Then([&s](Game& g) {
    EXPECT_EQ(g.MenuChoice, 1);
    EXPECT_EQ(g.ScreenShown, 0);
    EXPECT_FALSE(ShowsImage(s.platform, 180, 81, g.images.NoSavedGamePanelImage));
    EXPECT_EQ(s.platform.ShownPage(), 0);
  });
  s.driver.Keys("Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// A FIFO or a link to /dev/zero as gamesave.001 hung the menu for ever; like a directory
// it is no saved game.
TEST(MainMenu, ResumeFromASavedGameThatIsNotAFileShowsTheNotice) {
  for (const test::NotAFile kind : test::kNotAFiles) {
    GameSession s;
    s.directory.PutNotAFile("gamesave.001", kind);
    bool notice = false;
    s.driver.Keys("Down Enter").Then([&s, &notice](Game& g) {
      notice = ShowsImage(s.platform, 180, 81, g.images.NoSavedGamePanelImage);
    });
    s.driver.Keys("Esc Up Enter");
    int code = -1;
    test::FinishesWithin(std::chrono::seconds(10),
                         std::string("resuming from ") + test::Describe(kind),
                         [&] { code = s.Run(); });
    EXPECT_EQ(code, 0) << test::Describe(kind);
    EXPECT_TRUE(notice) << test::Describe(kind);
  }
}

}  // namespace
}  // namespace quill
