// The mouse through the whole program: a click chooses what the keys would on the menu,
// the options, the pages, the questions and the panels, and in a turn a click on a free
// point places the stone there (in the record too), while one on a stone does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "play/turn_mouse.h"
#include "rules/point_names.h"
#include "savegame/game_log.h"
#include "screens/click_targets.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;

constexpr const char* kTwoPlayers = "Enter \"2\" \"ANN\" Enter \"BO\" Enter";

PageClick Middle(const ScreenArea& a) {
  return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
}
// The middle of a point's stone.
PageClick OnPoint(std::string_view name) {
  const Point p = ParsePoint(name);
  return {p.x + 7, p.y + 3};
}

bool Shows(GameSession& s, const ScreenArea& place, const uint8_t* image) {
  return ShowsImage(s.platform, place.left, place.top, image);
}
constexpr ScreenArea kDialogPlace{DialogX, DialogY, 0, 0};

struct MenuCase {
  int from;  // the item the pointer stands at (Down from item 1)
  int item;
  int arrows;  // the shorter way round
};

// The pointer goes the shorter way to the item clicked, chirping once an item, and the
// item is chosen.
TEST(MouseMenu, AClickOnAnItemChoosesItTheShorterWayRound) {
  const MenuCase cases[] = {{1, 3, 2}, {1, 5, 2}, {4, 2, 2}, {4, 5, 1}, {2, 2, 0}, {6, 4, 2}};
  for (const MenuCase& c : cases) {
    GameSession s;
    for (int i = 1; i < c.from; ++i) s.driver.Keys("Down");
    int chirps_before = 0;
    s.driver.Then([&](Game&) { chirps_before = static_cast<int>(s.host.Tones().size()); });
    s.driver.Click(Middle(MenuItemArea(c.item))).Then([&s, &c, &chirps_before](Game& g) {
      EXPECT_EQ(g.MenuChoice, c.item) << c.from << " to " << c.item;
      int chirps = 0;
      for (size_t i = static_cast<size_t>(chirps_before); i < s.host.Tones().size(); ++i)
        chirps += s.host.Tones()[i].hz == 19428;
      EXPECT_EQ(chirps, c.arrows) << c.from << " to " << c.item;
    });
    s.driver.Keys("Esc Esc Enter Esc");  // back from whatever it opened
    s.Run();
  }
}

TEST(MouseMenu, WhatTheItemsOpen) {
  GameSession s;
  s.driver.Click(Middle(MenuItemArea(3))).Then([](Game& g) { EXPECT_EQ(g.OptionsFromMenu, 1); });
  s.driver.Keys("Esc").Click(Middle(MenuItemArea(4))).Then([](Game& g) {
    EXPECT_EQ(g.PictureName, PictureFileName(kFirstHelpPicture));
  });
  s.driver.Keys("Esc").Click(Middle(MenuItemArea(2))).Then([&s](Game& g) {
    EXPECT_TRUE(ShowsImage(s.platform, kMenuNoticeX, kMenuNoticeY, g.images.NoSavedGamePanelImage));
  });
  // any click closes the notice; a click beside the items chooses nothing
  s.driver.Click({5, 5}).Click({100, 60}).Then([&s](Game& g) {
    EXPECT_FALSE(
        ShowsImage(s.platform, kMenuNoticeX, kMenuNoticeY, g.images.NoSavedGamePanelImage));
    EXPECT_EQ(g.MenuChoice, 1);
    EXPECT_EQ(g.PictureName, PictureFileName(kMenuPicture));
  });
  s.driver.Click(Middle(MenuItemArea(1))).Then([&s](Game& g) {
    EXPECT_TRUE(Shows(s, kDialogPlace, g.images.PlayerCountPanelImage));
  });
  s.driver.Keys("\"2\" \"A\" Enter \"B\" Enter F7").Click(Middle(MenuItemArea(6)));
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(s.game.QuitRequested, 1);
}

struct OptionsClickCase {
  const char* name;
  std::vector<int> rows;  // 0: the Esc line
  uint8_t sound, take_back, alert;
};

TEST(MouseOptions, AClickOnARowSwitchesItAndTheEscLineGoesBack) {
  const OptionsClickCase cases[] = {
      {"take-back", {2}, 1, 1, 0},
      {"alert", {3}, 1, 0, 1},
      {"sound twice", {1, 1}, 1, 0, 0},
      {"alert struck out while sound is off", {1, 3, 2}, 0, 1, 0},
      {"every row", {3, 2, 1}, 0, 1, 1},
  };
  for (const OptionsClickCase& c : cases) {
    GameSession s;
    s.driver.Keys("Down Down Enter");
    for (const int row : c.rows) s.driver.Click(Middle(OptionRowArea(row)));
    s.driver.Then([&c](Game& g) {
      EXPECT_EQ(g.SoundOn, c.sound) << c.name;
      EXPECT_EQ(g.TakeBackOn, c.take_back) << c.name;
      EXPECT_EQ(g.AlertOn, c.alert) << c.name;
      EXPECT_EQ(g.PictureName, PictureFileName(kOptionsPicture)) << c.name;
    });
    s.driver.Click(Middle(kOptionsBackArea)).Then([&c](Game& g) {
      EXPECT_EQ(g.PictureName, PictureFileName(kMenuPicture)) << c.name << ": back at the menu";
    });
    s.driver.Keys("Up Enter");
    EXPECT_EQ(s.Run(), 0) << c.name;
  }
}

// Left half back, right half on, where there is a page; the footer's leave keys leave.
TEST(MousePages, HalvesTurnThePagesAndTheFooterLeaves) {
  GameSession s;
  const auto page = [](int n) { return PictureFileName(kFirstHelpPicture + n - 1); };
  s.driver.Keys("Down Down Down Enter");
  s.driver.Click({100, 100}).Then([&](Game& g) { EXPECT_EQ(g.PictureName, page(1)); });
  s.driver.Click({500, 100}).Click({639, 0}).Then([&](Game& g) {
    EXPECT_EQ(g.PictureName, page(3));
  });
  s.driver.Click({0, 186}).Then([&](Game& g) { EXPECT_EQ(g.PictureName, page(2)); });
  s.driver.Click({10, 195}).Then([&](Game& g) { EXPECT_EQ(g.PictureName, page(2)); });
  s.driver.Click(Middle(kPageLeaveArea)).Then([&](Game& g) {
    EXPECT_EQ(g.PictureName, PictureFileName(kMenuPicture));
  });
  s.driver.Keys("Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// A two-player game with a stone on the board, waiting in the next turn's roster blink.
struct GameUnderWay : GameSession {
  GameUnderWay() {
    driver.Keys(kTwoPlayers);
    driver.PlaceAt("e5");
  }
};

struct AnswerCase {
  const char* name;
  const char* keys;  // what brings the question up
  int answers_x;
  bool yes;
  std::function<void(GameUnderWay&, Game&)> check;
  bool old_save = false;  // gamesave.001 holds "old" while the question is asked
};

// The answers of every question, each a click on its Y or on its N.
TEST(MouseQuestions, AClickOnYOrNAnswers) {
  const auto in_game = [](bool yes) {
    return [yes](GameUnderWay& s, Game& g) {
      EXPECT_EQ(g.PictureName == PictureFileName(kMenuPicture), yes);
      (void)s;
    };
  };
  const auto saved = [](bool yes) {
    return [yes](GameUnderWay& s, Game&) { EXPECT_EQ(s.directory.Exists("gamesave.001"), yes); };
  };
  const auto shows = [](Image ImageCatalogue::*panel, ScreenArea place) {
    return
        [panel, place](GameUnderWay& s, Game& g) { EXPECT_TRUE(Shows(s, place, g.images.*panel)); };
  };
  const AnswerCase cases[] = {
      {"save Y", "F5", kSaveGameAnswersX, true, saved(true)},
      {"save N", "F5", kSaveGameAnswersX, false, saved(false)},
      {"leave Y", "F7", kQuitGameAnswersX, true, in_game(true)},
      {"leave N", "F7", kQuitGameAnswersX, false, in_game(false)},
      {"new game Y", "F2", kNewGameAnswersX, true,
       shows(&ImageCatalogue::SaveGamePanelImage, kDialogPlace)},
      {"new game N", "F2", kNewGameAnswersX, false, in_game(false)},
      {"new players Y", "F2 \"Y\" \"N\"", kNewPlayersAnswersX, true,
       shows(&ImageCatalogue::PlayerCountPanelImage, kDialogPlace)},
      {"new players N", "F2 \"Y\" \"N\"", kNewPlayersAnswersX, false,
       [](GameUnderWay&, Game& g) { EXPECT_EQ(g.PlayerNames[2].view(), "BO"); }},
      {"overwrite Y", "F5 \"Y\" F5 \"Y\"", kOverwriteSaveAnswersX, true,
       [](GameUnderWay& s, Game&) { EXPECT_NE(s.directory.Read("gamesave.001"), "old"); }, true},
      {"overwrite N", "F5 \"Y\" F5 \"Y\"", kOverwriteSaveAnswersX, false,
       [](GameUnderWay& s, Game&) { EXPECT_EQ(s.directory.Read("gamesave.001"), "old"); }, true},
      {"load N", "F5 \"Y\" F4", kLoadGameAnswersX, false,
       [](GameUnderWay&, Game& g) { EXPECT_EQ(g.NewGameStarted, 0); }},
  };
  for (const AnswerCase& c : cases) {
    GameUnderWay s;
    s.driver.Keys(c.keys);
    if (c.old_save) s.driver.Then([&s](Game&) { s.directory.Write("gamesave.001", "old"); });
    // a click on the question's words answers nothing
    s.driver.Click({DialogX + 40, DialogY + 13});
    s.driver.Click(Middle(c.yes ? YesArea(c.answers_x) : NoArea(c.answers_x)));
    s.driver.Then([&s, &c](Game& g) {
      SCOPED_TRACE(c.name);
      c.check(s, g);
    });
    s.Run();
  }
}

// The loaded game's question takes its Y too: the game saved comes back.
TEST(MouseQuestions, AClickOnLoadsYLoadsTheSavedGame) {
  GameUnderWay s;
  s.driver.Keys("F5 \"Y\"").PlaceAt("f6").Keys("F4");
  s.driver.Click(Middle(YesArea(kLoadGameAnswersX))).Then([](Game& g) {
    EXPECT_EQ(g.MoveCount, 1);
    EXPECT_EQ(StoneAt(g, "f6"), 0);
  });
  s.Run();
}

struct CountCase {
  PageClick click;
  int count;
};

TEST(MousePanels, APlayerCountIsClickedOnThePanelOrOnItsRosterRow) {
  const CountCase cases[] = {{Middle(kFewestPlayersArea), 2},
                             {Middle(kMostPlayersArea), 8},
                             {Middle(RosterRowArea(5)), 5},
                             {Middle(RosterRowArea(3)), 3}};
  for (const CountCase& c : cases) {
    GameSession s;
    s.driver.Keys("Enter")
        .Click({DialogX + 40, DialogY + 13})
        .Click(c.click)
        .Then([&s, &c](Game& g) {
          EXPECT_EQ(g.PlayerCount, c.count);
          // the name entry has begun: player 1's number on its panel
          EXPECT_TRUE(ShowsImage(s.platform, kPlayerNumberX, kPlayerNumberY,
                                 g.images.PlayerNumberImages[1]));
        });
    s.Run();
  }
}

TEST(MousePanels, TheNameEntryKeysAreClickedWhereThePanelNamesThem) {
  GameSession s;
  s.driver.Keys("Enter \"3\" \"ANN\"").Click(Middle(kNameBackspaceArea)).Then([](Game& g) {
    EXPECT_EQ(g.PlayerNames[1].view(), "AN");
  });
  s.driver.Click(Middle(kNameEnterArea)).Click(Middle(kNameTabArea)).Then([](Game& g) {
    EXPECT_EQ(g.PlayerNames[2].view(), "COMPUTER");
  });
  s.driver.Click(Middle(kNameTabArea)).Click(Middle(kNameEnterArea)).Then([](Game& g) {
    EXPECT_EQ(g.PlayerNames[2].view(), "ROBOT");
  });
  // no name yet for player 3: Esc stops at two players
  s.driver.Click(Middle(kNameEscArea)).Then([](Game& g) { EXPECT_EQ(g.PlayerCount, 2); });
  s.Run();
}

TEST(MousePanels, AnyClickClosesANotice) {
  GameSession s;
  s.driver.Keys(kTwoPlayers).Keys("F5").Then([&s](Game& g) {
    EXPECT_TRUE(Shows(s, kDialogPlace, g.images.NothingToSavePanelImage));
  });
  s.driver.Click({5, 195}).Then(
      [&s](Game& g) { EXPECT_FALSE(Shows(s, kDialogPlace, g.images.NothingToSavePanelImage)); });
  s.driver.PlaceAt("e5");
  s.Run();
  EXPECT_EQ(s.game.MoveCount, 1);
}

// One click on a free point places the current player's stone there, from the roster
// blink or from the cursor phase, whatever stands between the cursor and the point.
TEST(MouseTurn, AClickOnAFreePointPlacesTheStoneThere) {
  struct Case {
    const char* stones;  // placed first by the keys
    const char* point;
    bool cursor_started;
  };
  const Case cases[] = {{"", "e5", false},          {"", "a1", false},
                        {"", "B22", false},         {"", "n11", true},
                        {"e5 f5", "g5", false},     {"e5 e6 e7", "e8", true},
                        {"a1 B1 a22", "B22", false}};
  for (const Case& c : cases) {
    GameSession s;
    s.driver.Keys(kTwoPlayers).Play(c.stones);
    int mover = 0;
    s.driver.Then([&mover](Game& g) { mover = g.CurrentPlayer; });
    if (c.cursor_started) s.driver.Keys("Enter");
    s.driver.Click(OnPoint(c.point)).Then([&c, &mover](Game& g) {
      SCOPED_TRACE(c.point);
      ASSERT_GE(g.MoveCount, 1);
      EXPECT_EQ(PointName(Point{g.MoveX[g.MoveCount], g.MoveY[g.MoveCount]}), c.point);
      EXPECT_EQ(g.MovePlayer[g.MoveCount], mover);
      EXPECT_EQ(StoneAt(g, c.point), mover);
      EXPECT_TRUE(ListsAgreeWithBoard(g));
    });
    s.Run();
  }
}

// A click on a stone does nothing in either phase: the roster stone blinks on (the next
// Enter only starts the cursor), or the cursor stays where it was.
TEST(MouseTurn, AClickOnAStoneDoesNothing) {
  for (const bool cursor_started : {false, true}) {
    GameSession s;
    s.driver.Keys(kTwoPlayers).PlaceAt("e5");
    if (cursor_started) s.driver.Keys("Enter");
    Point cursor{};
    s.driver.Then([&cursor](Game& g) { cursor = Point{g.CursorX, g.CursorY}; });
    s.driver.Click(OnPoint("e5")).Keys("Enter").Then([&](Game& g) {
      SCOPED_TRACE(cursor_started ? "cursor phase" : "roster blink");
      EXPECT_EQ(g.MoveCount, cursor_started ? 2 : 1);
      if (cursor_started) {
        EXPECT_EQ(PointName(Point{g.MoveX[2], g.MoveY[2]}), PointName(cursor));
      }
      EXPECT_EQ(StoneAt(g, "e5"), g.MovePlayer[1]);
    });
    s.Run();
  }
}

// While the roster stone blinks a click off the board starts the cursor as Enter does;
// in the cursor phase it does nothing.
TEST(MouseTurn, AClickOffTheBoardStartsTheCursor) {
  GameSession s;
  s.driver.Keys(kTwoPlayers);
  Point start{};
  s.driver.Click({50, 150}).Then([&start](Game& g) { start = Point{g.CursorX, g.CursorY}; });
  s.driver.Click({50, 150}).Keys("Enter").Then([&start](Game& g) {
    ASSERT_EQ(g.MoveCount, 1);
    EXPECT_EQ(PointName(Point{g.MoveX[1], g.MoveY[1]}), PointName(start));
  });
  s.Run();
}

// A key typed while the cursor walks to a clicked point takes over: the stone is not
// placed by the click.
TEST(MouseTurn, AKeyTypedDuringTheWalkDropsTheRestOfIt) {
  GameSession s;
  s.driver.Keys(kTwoPlayers).Do([&s](test::KeyDriver&, Game& g) {
    const Point far = g.CursorX < 397 ? ParsePoint("B22") : ParsePoint("a1");
    s.host.AddClick(PageClick{far.x + 7, far.y + 3}, s.host.NowMs());
    s.host.AddKey(KeyStroke{0, 72}, s.host.NowMs() + 300);  // Up, mid-walk
  });
  s.driver.Keys("wait 2000").Then([](Game& g) { EXPECT_EQ(g.MoveCount, 0); });
  s.Run();
}

TEST(MouseTurn, BoardPointsCoverTheirCells) {
  struct Case {
    PageClick click;
    const char* point;  // "" off the board
  };
  const Case cases[] = {{{181, 8}, "a1"}, {{196, 15}, "a1"}, {{197, 16}, "b2"}, {{628, 183}, "B22"},
                        {{629, 100}, ""}, {{300, 184}, ""},  {{180, 50}, ""},   {{300, 7}, ""}};
  for (const Case& c : cases) {
    const auto point = BoardPointAt(c.click);
    EXPECT_EQ(point ? PointName(*point) : std::string(), c.point) << c.click.x << "," << c.click.y;
  }
}

// The key card under the board: while the roster stone blinks, and after a won game.
TEST(MouseTurn, TheKeyCardsKeysAreClickedByName) {
  GameSession s;
  s.driver.Keys(kTwoPlayers).Click(Middle(kKeyCardAreas[4])).Then([&s](Game& g) {
    EXPECT_TRUE(Shows(s, kDialogPlace, g.images.NothingToSavePanelImage)) << "F5";
  });
  s.driver.Keys("Enter").Click(Middle(kKeyCardAreas[0])).Then([](Game& g) {
    EXPECT_EQ(g.PictureName, PictureFileName(kFirstHelpPicture)) << "F1";
  });
  s.driver.Keys("Esc").Play("e5 e7 f5 f7 g5 g7 h5 h7 i5").Then([&s](Game& g) {
    EXPECT_TRUE(Shows(s, {kTallPanelX, kTallPanelY, 0, 0}, g.images.GameOverPanelImage));
  });
  // a click closes the end-of-game panel; then the key card's F7 leaves the game
  s.driver.Click({5, 5}).Click(Middle(kKeyCardAreas[6])).Then([](Game& g) {
    EXPECT_EQ(g.PictureName, PictureFileName(kMenuPicture));
  });
  s.driver.Keys("Up Enter");
  EXPECT_EQ(s.Run(), 0);
}

// The record of the game holds the clicked points as it holds keyed ones.
TEST(MouseTurn, ClickedStonesAreRecorded) {
  GameSession s;
  s.driver.Keys(kTwoPlayers).Click(OnPoint("e5")).Click(OnPoint("e5")).Click(OnPoint("k10"));
  s.driver.Keys("F7").Click(Middle(YesArea(kQuitGameAnswersX))).Click(Middle(MenuItemArea(6)));
  EXPECT_EQ(s.Run(), 0);
  const ParsedGameLogs records = ParseGameLogs(s.directory.Read("games.txt"));
  ASSERT_EQ(records.games.size(), 1u) << records.error;
  const GameLog& game = records.games[0];
  ASSERT_EQ(game.moves.size(), 2u);
  EXPECT_EQ(PointName(game.moves[0].point), "e5");
  EXPECT_EQ(PointName(game.moves[1].point), "k10");
  EXPECT_NE(game.moves[0].player, game.moves[1].player);
}

}  // namespace
}  // namespace quill
