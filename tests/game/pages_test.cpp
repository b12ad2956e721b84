// The help and information pages from the main menu, and the help pages over a game
// screen as F1 visits them: which picture each key leads to, the keys that do nothing
// (and redraw nothing), leaving from any page, and the screen that comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/screen_places.h"
#include "screens/picture_pages.h"
#include "screens/show_notice.h"
#include "tests/game/reference_screens.h"
#include "tests/support/play/key_driver.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;
using test::ReferenceScreen;

constexpr const char* kOpenHelpFromMenu = "Down Down Down Enter";
constexpr const char* kOpenInfoFromMenu = "Down Down Down Down Enter";

// A stone drawn into the corner of the page: gone once the page is decoded again.
constexpr ScreenArea kMarker{0, 0, 14, 6};

void DrawMarker(Game& g) {
  g.platform.DrawImage(kMarker.left, kMarker.top, g.images.StoneImages[1], PutCopy);
}

bool MarkerShown(const DisplayPage& page, const Game& g) {
  const Image stone = g.images.StoneImages[1];
  for (int y = 0; y <= kMarker.bottom; ++y)
    for (int x = 0; x <= kMarker.right; ++x)
      if (page.Pixel(x, y) != test::ImagePixel(stone, x, y)) return false;
  return true;
}

void ExpectPicture(GameSession& s, int picture, const std::string& what, bool marker = false) {
  ReferenceScreen ref;
  ref.Picture(picture);
  std::vector<ScreenArea> left_out;
  if (marker) left_out.push_back(kMarker);
  EXPECT_TRUE(test::SamePixels(s.host.LastShownPage(), ref.Page(), left_out))
      << what << ": picture " << picture;
  EXPECT_EQ(s.platform.ShownPage(), 0) << what;
}

struct PageStep {
  const char* keys;
  int picture;  // shown after the keys
};

void RunPageSteps(GameSession& s, const char* open, const std::vector<PageStep>& steps) {
  s.driver.Keys(open);
  std::string so_far = open;
  for (const PageStep& step : steps) {
    so_far += std::string(" ") + step.keys;
    s.driver.Keys(step.keys).Then(
        [&s, step, so_far](Game&) { ExpectPicture(s, step.picture, "after " + so_far); });
  }
}

TEST(PicturePages, HelpPagesRunFromElevenToThirty) {
  GameSession s;
  std::vector<PageStep> steps = {{"", 11},      {"Right", 12},
                                 {"\"M\"", 13}, {"\"K\"", 12},
                                 {"Left", 11},  {"\"m\" \"k\" \"a\" Tab F1 Enter Down Up", 11}};
  for (int picture = 12; picture <= 30; ++picture) steps.push_back({"Right", picture});
  steps.push_back({"Left", 29});
  RunPageSteps(s, kOpenHelpFromMenu, steps);
  s.driver.Keys("Esc Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

TEST(PicturePages, InformationPagesRunSevenToTenThenThirtyThree) {
  GameSession s;
  RunPageSteps(s, kOpenInfoFromMenu,
               {{"", 7},
                {"Right", 8},
                {"Right", 9},
                {"Right", 10},
                {"Right", 33},
                {"Left", 10},
                {"\"M\"", 33},
                {"\"K\" \"K\" \"K\" \"K\"", 7}});
  s.driver.Keys("Space Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// Left on the first page and Right on the last read the next key without drawing the page
// again: the marker drawn over it stays.
TEST(PicturePages, NoPageBeforeTheFirstOrAfterTheLast) {
  struct EdgeCase {
    const char* what;
    const char* to_edge;  // from opening to the edge page
    const char* beyond;
    int picture;
  };
  const std::string nineteen_rights = [] {
    std::string keys;
    for (int i = 0; i < 19; ++i) keys += "Right ";
    return keys;
  }();
  const EdgeCase cases[] = {
      {"help, Left on the first", "", "Left", 11},
      {"help, Right on the last", nineteen_rights.c_str(), "Right", 30},
      {"information, Left on the first", "", "Left \"K\"", 7},
      {"information, Right on the last", "Right Right Right Right", "Right \"M\"", 33},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameSession s;
    const bool help = std::string(c.what).starts_with("help");
    s.driver.Keys(help ? kOpenHelpFromMenu : kOpenInfoFromMenu).Keys(c.to_edge).Then(DrawMarker);
    s.driver.Keys(c.beyond).Then([&s, &c](Game& g) {
      EXPECT_TRUE(MarkerShown(s.host.LastShownPage(), g)) << "the page was drawn again";
      ExpectPicture(s, c.picture, c.what, true);
    });
    s.driver.Keys("Esc Up Enter");
    EXPECT_EQ(s.Run(), 0);
  }
}

// Esc and Space leave from any page; the menu comes back complete with the pointer on item
// 1, and the next visit starts on the first page again.
TEST(PicturePages, EscAndSpaceLeaveFromAnyPageAndEachVisitStartsAtTheFirst) {
  struct LeaveCase {
    const char* open;
    const char* to_page;
    const char* leave;
    int first_picture;
  };
  const LeaveCase cases[] = {
      {kOpenHelpFromMenu, "", "Esc", 11},
      {kOpenHelpFromMenu, "Right Right Right Right Right Right", "Space", 11},
      {kOpenInfoFromMenu, "Right Right", "Esc", 7},
      {kOpenInfoFromMenu, "Right Right Right Right", "Space", 7},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " " + c.to_page + " " + c.leave);
    GameSession s;
    s.driver.Keys(c.open).Keys(c.to_page).Keys(c.leave).Then([&s](Game& g) {
      ReferenceScreen ref;
      ref.Picture(kMenuPicture);
      const ScreenArea pointers = test::PointerColumn(g, MenuPointerY(1), MenuPointerY(kMenuItems));
      EXPECT_TRUE(test::SamePixels(s.host.LastShownPage(), ref.Page(), {pointers}));
      EXPECT_TRUE(test::ShowsPointerAt(s.host.LastShownPage(), g, kMenuPointerX, MenuPointerY(1)));
      EXPECT_EQ(g.LastKey, 0);
      EXPECT_EQ(g.MenuChoice, 1);
    });
    s.driver.Keys(c.open).Then(
        [&s, &c](Game&) { ExpectPicture(s, c.first_picture, "the next visit"); });
    s.driver.Keys("Esc Up Enter");
    EXPECT_EQ(s.Run(), 0);
  }
}

// F1 in a turn runs the help pages inside a full-screen visit: the game screen, stones and
// all, comes back exactly.
TEST(PicturePages, HelpOverAGameGivesTheGameScreenBackExactly) {
  test::GameDirectory directory;  // the pages' pictures are read from the current directory
  TestWorldOf<World> world("", 4);
  Place(world, "1:e5 f5 2:g7 3:h8 h9 4:a1 B22 1:B1");
  test::KeyDriver driver(world.game);
  driver.Attach(world.host);
  Game& g = world.game;
  const DisplayPage before = world.platform.Pages().page[0];
  ::testing::AssertionResult third_page = ::testing::AssertionFailure() << "not reached";
  driver.Keys("Right Right").Then([&](Game&) {
    ReferenceScreen ref;
    third_page = test::SamePixels(world.host.LastShownPage(), ref.Picture(13));
  });
  driver.Keys("Esc");
  FullScreenVisit(g, [&g] { ShowHelpPages(g); });
  EXPECT_TRUE(third_page);
  EXPECT_EQ(g.LastKey, 0);
  EXPECT_EQ(world.platform.ShownPage(), 0);
  EXPECT_TRUE(test::SamePixels(world.platform.Pages().page[0], before));
  world.platform.Pause(1);  // shows the page as it stands
  EXPECT_TRUE(test::SamePixels(world.host.LastShownPage(), before));
  EXPECT_TRUE(ListsAgreeWithBoard(world));
}

}  // namespace
}  // namespace quill
