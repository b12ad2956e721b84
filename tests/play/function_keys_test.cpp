// The function keys while the roster stone blinks and after a won game: each key's panel
// or screen, the screen as it was afterwards, the questions' answers, the new game, the
// leaving, and the loads that cannot happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pictures/picture_names.h"
#include "rules/board.h"
#include "tests/play/key_world.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/rules/board_position.h"

namespace quill {
namespace {

using test::KeyWorld;
using test::PageCopy;
using test::SamePage;
using test::ShowsImage;

// The tone at hz sounds for ms, and stops.
bool Sounded(const std::vector<ToneRecord>& tones, int hz, uint64_t ms) {
  for (size_t i = 0; i + 1 < tones.size(); ++i)
    if (tones[i].hz == hz && tones[i + 1].hz == 0 && tones[i + 1].ms - tones[i].ms == ms)
      return true;
  return false;
}
bool RefusalBuzzed(const KeyWorld& w) {
  return Sounded(w.host.Tones(), 40, 300);
}

constexpr const char* kTwoStones = "1:e5 2:f6";

enum class SavedFile { kNone, kWhole, kEmpty };

void WriteSavedFile(KeyWorld& w, SavedFile file) {
  if (file == SavedFile::kWhole) w.directory.Write("gamesave.001", std::string(6419, '\0'));
  if (file == SavedFile::kEmpty) w.directory.Write("gamesave.001", "");
}

// Player 1 to move with two stones on the board, not saved.
void TwoUnsavedStones(KeyWorld& w) {
  Place(w.game, kTwoStones);
  w.game.NothingToSave = 0;
}

// Ends the turn of the player to move: the stone goes on the cursor's start point.
void PlaceAnywhere(KeyWorld& w) {
  w.driver.Keys("Enter Enter");
}

// The page and the heap in use as the next key comes, and the first page presented
// after `watching` is set.
struct ScreenWatch {
  explicit ScreenWatch(KeyWorld& world) : w(world) {
    w.host.on_present = [this](const test::WatchingHost& h) {
      if (!watching) return;
      first_after = test::ShownCopy(h);
      watching = false;
    };
    w.driver.Then([this](Game&) {
      before = PageCopy(w.platform);
      heap_before = w.platform.HeapBytesInUse();
    });
  }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // The game screen as it was, with player 1's roster stone drawn: the turn goes on.
  std::vector<uint8_t> TurnGoesOn() const {
    return test::WithImage(before, kRosterStoneX, RosterStoneY(1), w.game.images.StoneImages[1]);
  }

  KeyWorld& w;
  std::vector<uint8_t> before, first_after;
  size_t heap_before = 0;
  bool watching = false;
};

struct PanelCase {
  const char* what;
  const char* key;
  bool stones;
  SavedFile file;
  Image ImageCatalogue::*panel;
  const char* answer;
  bool notice;  // a notice buzzes; a question does not
};

class TurnKeyPanel : public ::testing::TestWithParam<PanelCase> {};

// The panel shows over the dialog area; after the answer the screen is what it was,
// pixel for pixel, the copy is freed, and the same player's turn goes on. The first page
// shown after the panel is the game screen with the roster stone drawn.
TEST_P(TurnKeyPanel, ShowsThePanelThenTheTurnGoesOn) {
  const PanelCase& c = GetParam();
  KeyWorld w;
  if (c.stones) TwoUnsavedStones(w);
  WriteSavedFile(w, c.file);
  const int moves = w.game.MoveCount;
  ScreenWatch screen(w);
  w.driver.Keys(c.key).Then([&](Game& g) {
    EXPECT_TRUE(ShowsImage(w.platform, DialogX, DialogY, g.images.*c.panel));
    screen.watching = true;
  });
  w.driver.Keys(c.answer).Then([&](Game&) {
    EXPECT_TRUE(SamePage(screen.before, PageCopy(w.platform)));
    EXPECT_EQ(w.platform.HeapBytesInUse(), screen.heap_before);
  });
  PlaceAnywhere(w);
  w.Play();
  EXPECT_TRUE(SamePage(screen.TurnGoesOn(), screen.first_after));
  EXPECT_EQ(w.game.MoveCount, moves + 1);
  EXPECT_EQ(w.game.MovePlayer[w.game.MoveCount], 1);
  EXPECT_EQ(w.game.GameOver, 0);
  EXPECT_EQ(w.game.NewGameStarted, 0);
  EXPECT_EQ(RefusalBuzzed(w), c.notice);
}

const PanelCase kTurnPanels[] = {
    {"new game answered N", "F2", true, SavedFile::kNone, &ImageCatalogue::NewGamePanelImage,
     "\"n\"", false},
    {"load answered N", "F4", true, SavedFile::kWhole, &ImageCatalogue::LoadGamePanelImage, "\"n\"",
     false},
    {"load without a saved game", "F4", true, SavedFile::kNone,
     &ImageCatalogue::NoSavedGamePanelImage, "\"x\"", true},
    {"save answered N", "F5", true, SavedFile::kNone, &ImageCatalogue::SaveGamePanelImage, "\"n\"",
     false},
    {"save answered Y", "F5", true, SavedFile::kNone, &ImageCatalogue::SaveGamePanelImage, "\"y\"",
     false},
    {"save with no stone placed", "F5", false, SavedFile::kNone,
     &ImageCatalogue::NothingToSavePanelImage, "Enter", true},
    {"save asked by its character", "\"?\"", true, SavedFile::kNone,
     &ImageCatalogue::SaveGamePanelImage, "\"n\"", false},
    {"leave with unsaved moves answered N", "F7", true, SavedFile::kNone,
     &ImageCatalogue::QuitGamePanelImage, "\"n\"", false},
};
INSTANTIATE_TEST_SUITE_P(TurnKeys, TurnKeyPanel, ::testing::ValuesIn(kTurnPanels),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// The page the picture makes on a screen of its own.
std::vector<uint8_t> PictureAlone(int picture) {
  TestWorld alone;
  alone.game.PictureName = PictureFileName(picture);
  alone.game.ShowPictureNamed();
  return PageCopy(alone.platform);
}

struct VisitCase {
  const char* what;
  const char* key;
  int picture;          // the picture shown over the screen
  bool picture_alone;   // it shows nothing else (the options draw their boxes on theirs)
  const char* any_key;  // the key that closes the picture
};

class TurnKeyVisit : public ::testing::TestWithParam<VisitCase> {};

// The whole screen is copied and put back: afterwards it is the game screen pixel for
// pixel, the copy is freed, ScreenShown is clear and the same player's turn goes on.
TEST_P(TurnKeyVisit, PutsTheGameScreenBack) {
  const VisitCase& c = GetParam();
  KeyWorld w;
  TwoUnsavedStones(w);
  w.game.ScreenShown = 1;
  ScreenWatch screen(w);
  w.driver.Keys(c.key);
  if (c.any_key) {
    w.driver.Then([&](Game& g) {
      EXPECT_EQ(g.PictureName, PictureFileName(c.picture));
      if (c.picture_alone) {
        EXPECT_TRUE(SamePage(PictureAlone(c.picture), test::ShownCopy(w.host)));
      }
      screen.watching = true;
    });
    // Both codes of an extended key close it: a 60 left over would be F2's.
    w.driver.Keys(c.any_key);
  }
  w.driver.Then([&](Game& g) {
    EXPECT_TRUE(SamePage(screen.before, PageCopy(w.platform)));
    EXPECT_EQ(w.platform.HeapBytesInUse(), screen.heap_before);
    EXPECT_EQ(g.PictureName, PictureFileName(c.picture));
  });
  PlaceAnywhere(w);
  w.Play();
  // A still page shows until its key: the next page shown is the game screen (the
  // animated screens show frames of their own until they leave).
  if (c.picture_alone) {
    EXPECT_TRUE(SamePage(screen.TurnGoesOn(), screen.first_after));
  }
  EXPECT_EQ(w.game.MoveCount, 3);
  EXPECT_EQ(w.game.MovePlayer[3], 1);
  if (std::string_view(c.key) == "F3") {
    EXPECT_EQ(w.game.ScreenShown, 0);
  }
  EXPECT_FALSE(RefusalBuzzed(w));
}

const VisitCase kTurnVisits[] = {
    {"help pages", "F1", kFirstHelpPicture, true, "Esc"},
    {"options", "F3", kOptionsPicture, false, "Esc"},
    {"information picture", "F6", kInformationPicture, true, "F2"},
    {"information picture by its character", "\"@\"", kInformationPicture, true, "\"x\""},
};
INSTANTIATE_TEST_SUITE_P(TurnKeys, TurnKeyVisit, ::testing::ValuesIn(kTurnVisits),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

struct AnswerCase {
  const char* what;
  const char* keys;
  bool yes;
};

class QuestionAnswer : public ::testing::TestWithParam<AnswerCase> {};

// Only Y and N answer, in either case; every other code is ignored, the 0 of an extended
// key too, so Shift+F6 (0, 89) is a Y and F7 (0, 65) no answer at all.
TEST_P(QuestionAnswer, OnlyYAndNAnswer) {
  const AnswerCase& c = GetParam();
  KeyWorld w;
  TwoUnsavedStones(w);
  w.driver.Keys("F7").Keys(c.keys);
  if (!c.yes) PlaceAnywhere(w);
  w.Play();
  EXPECT_EQ(w.game.GameOver, c.yes ? 1 : 0);
  EXPECT_EQ(w.game.MoveCount, c.yes ? 2 : 3);
  EXPECT_EQ(w.game.LastKey, 0);
}

const AnswerCase kAnswers[] = {
    {"capital Y", "\"Y\"", true},
    {"small y", "\"y\"", true},
    {"Shift F6 is a Y", "Shift+F6", true},
    {"other keys first", "Esc Enter Space \"q\" F7 Up \"y\"", true},
    {"small n", "\"n\"", false},
    {"other keys then N", "F2 \"x\" \"N\"", false},
};
INSTANTIATE_TEST_SUITE_P(TurnKeys, QuestionAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

struct LeaveCase {
  const char* what;
  const char* key;
  bool stones;
  bool saved;
};

class LeaveAtOnce : public ::testing::TestWithParam<LeaveCase> {};

// With nothing to lose, leaving asks nothing: no key is read after it.
TEST_P(LeaveAtOnce, EndsTheGameWithoutAQuestion) {
  const LeaveCase& c = GetParam();
  KeyWorld w;
  if (c.stones) Place(w.game, kTwoStones);
  w.game.NothingToSave = c.saved;
  w.driver.Keys(c.key);
  w.Play();
  EXPECT_EQ(w.game.GameOver, 1);
  EXPECT_EQ(w.game.LastKey, 0);
}

const LeaveCase kLeaves[] = {
    {"no stone placed", "F7", false, true},
    {"no stone placed though not saved", "F7", false, false},
    {"right after a save", "F7", true, true},
    {"small a", "\"a\"", false, true},
    {"capital A", "\"A\"", true, true},
};
INSTANTIATE_TEST_SUITE_P(TurnKeys, LeaveAtOnce, ::testing::ValuesIn(kLeaves),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// F5 asks even right after a save: it looks only at the stones on the board.
TEST(TurnKeys, SaveAsksRightAfterASave) {
  KeyWorld w;
  Place(w.game, kTwoStones);
  w.game.NothingToSave = 1;
  w.driver.Keys("F5").Then([&](Game& g) {
    EXPECT_TRUE(ShowsImage(w.platform, DialogX, DialogY, g.images.SaveGamePanelImage));
  });
  w.driver.Keys("\"n\"");
  PlaceAnywhere(w);
  w.Play();
  EXPECT_EQ(w.game.MoveCount, 3);
}

struct FailedLoadCase {
  const char* what;
  SavedFile file;
  const char* keys;  // up to the notice
};

class LoadThatFails : public ::testing::TestWithParam<FailedLoadCase> {};

// No saved game, or one that cannot be loaded (a file of no bytes: it exists, it is no
// game): the no-saved-game notice buzzes, any key closes it, and the same player plays
// on as if the question had been answered N.
TEST_P(LoadThatFails, ShowsTheNoticeAndTheTurnGoesOn) {
  const FailedLoadCase& c = GetParam();
  KeyWorld w;
  TwoUnsavedStones(w);
  WriteSavedFile(w, c.file);
  std::vector<uint8_t> before;
  w.driver.Then([&](Game&) { before = PageCopy(w.platform); });
  w.driver.Keys(c.keys).Then([&](Game& g) {
    EXPECT_TRUE(ShowsImage(w.platform, DialogX, DialogY, g.images.NoSavedGamePanelImage));
    EXPECT_EQ(g.NewGameStarted, 0);
    EXPECT_EQ(g.BoardShown, 1);
  });
  w.driver.Keys("Shift+F2").Then([&](Game&) {
    EXPECT_TRUE(SamePage(before, PageCopy(w.platform)));
  });
  PlaceAnywhere(w);
  w.Play();
  EXPECT_TRUE(RefusalBuzzed(w));
  EXPECT_EQ(w.game.MoveCount, 3);
  EXPECT_EQ(w.game.MovePlayer[3], 1);
  EXPECT_EQ(w.game.NewGameStarted, 0);
}

const FailedLoadCase kFailedLoads[] = {
    {"no saved game", SavedFile::kNone, "F4"},
    {"a saved game of no bytes", SavedFile::kEmpty, "F4 \"y\""},
};
INSTANTIATE_TEST_SUITE_P(TurnKeys, LoadThatFails, ::testing::ValuesIn(kFailedLoads),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// The area's pixels are the image's.
::testing::AssertionResult AreaShows(const Platform& p, ScreenArea a, const uint8_t* image) {
  return ShowsImage(p, a.left, a.top, image);
}

struct NewGameCase {
  const char* what;
  bool unsaved;
  const char* answers;  // after the Y to the new game
};

class NewGameInATurn : public ::testing::TestWithParam<NewGameCase> {};

// F2, Y, and N to the players: the stones and the captured stones go, the lists are
// those of a new game, the players, their names and the roster stay, and the first mover
// is drawn from the player count.
TEST_P(NewGameInATurn, KeepsThePlayers) {
  const NewGameCase& c = GetParam();
  KeyWorld w(3);
  Place(w.game, "1:e5 2:f6 3:g7 1:h8");
  w.game.NothingToSave = c.unsaved ? 0 : 1;
  w.game.Captures[2] = 1;
  w.platform.DrawImage(112, 70, w.game.images.StoneImages[1], PutCopy);
  w.game.ResumedFromSave = 1;
  w.game.UndoX = 245;
  std::vector<std::string> names;
  for (const PlayerName& n : w.game.PlayerNames) names.emplace_back(n.view());
  std::vector<uint8_t> roster_before;
  w.driver.Then([&](Game&) { roster_before = PageCopy(w.platform); });
  w.driver.Keys("F2 \"y\"").Keys(c.answers);
  w.Play();
  const World& g = w.game;
  EXPECT_EQ(g.NewGameStarted, 1);
  EXPECT_EQ(g.LastKey, 0);
  EXPECT_EQ(g.MoveCount, 0);
  EXPECT_EQ(g.FreeCount, 616);
  EXPECT_EQ(PointName(g.FreePoints[1]), "a1");
  EXPECT_EQ(PointName(g.FreePoints[616]), "B22");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(g.Captures[k], 0) << k;
  EXPECT_EQ(g.NothingToSave, 1);
  EXPECT_EQ(g.ResumedFromSave, 0);
  EXPECT_EQ(g.UndoX, 0);
  EXPECT_EQ(g.BoardShown, 0);
  EXPECT_GE(g.CurrentPlayer, 0);
  EXPECT_LT(g.CurrentPlayer, 3);
  EXPECT_EQ(g.PlayerCount, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.PlayerNames[k].view(), names[k - 1]) << k;
  EXPECT_TRUE(AreaShows(w.platform, kBoardArea, g.images.BoardImage));
  EXPECT_TRUE(AreaShows(w.platform, kCaptureArea, g.images.CaptureAreaImage));
  EXPECT_TRUE(AreaShows(w.platform, kDialogArea, g.images.DialogAreaImage));
  // The key that ended the blink left the roster stone drawn.
  roster_before =
      test::WithImage(roster_before, kRosterStoneX, RosterStoneY(1), g.images.StoneImages[1]);
  const std::vector<uint8_t> after = PageCopy(w.platform);
  for (int y = kRosterArea.top; y <= kRosterArea.bottom; ++y)
    for (int x = kRosterArea.left; x < kCaptureArea.left; ++x) {
      const size_t i = static_cast<size_t>(y * 640 + x);
      ASSERT_EQ(after[i], roster_before[i]) << "roster pixel (" << x << ", " << y << ")";
    }
}

const NewGameCase kNewGames[] = {
    {"unsaved moves not saved", true, "\"n\" \"n\""},
    {"unsaved moves saved", true, "\"y\" \"n\""},
    {"nothing unsaved asks no save", false, "\"n\""},
};
INSTANTIATE_TEST_SUITE_P(TurnKeys, NewGameInATurn, ::testing::ValuesIn(kNewGames),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// The question about new players shows on the cleared board and chirps; no copy is kept.
TEST(TurnKeys, NewPlayersQuestionOnTheClearedBoard) {
  KeyWorld w;
  TwoUnsavedStones(w);
  size_t heap_before = 0;
  w.driver.Then([&](Game&) { heap_before = w.platform.HeapBytesInUse(); });
  w.driver.Keys("F2 \"y\" \"n\"").Then([&](Game& g) {
    EXPECT_TRUE(ShowsImage(w.platform, DialogX, DialogY, g.images.NewPlayersPanelImage));
    EXPECT_EQ(w.platform.HeapBytesInUse(), heap_before);
    EXPECT_EQ(g.MoveCount, 0);
  });
  w.driver.Keys("\"N\"");
  w.Play();
  EXPECT_EQ(w.game.NewGameStarted, 1);
}

// ---- after a won game ----

// Player 1 holds a5..d5 and places e5; Space closes the end-of-game panel.
void WinAndClosePanel(KeyWorld& w) {
  Place(w.game, "1:a5 b5 c5 d5 2:a7 b7 c7 d7");
  w.game.NothingToSave = 0;
  w.driver.PlaceAt("e5").Keys("Space");
}

struct AfterCase {
  const char* what;
  SavedFile file;
  const char* keys;
  Image ImageCatalogue::*panel;  // shown after the keys; null for none
  const char* close;             // closes the panel or picture
  bool buzz;
};

class AfterGameKeyServed : public ::testing::TestWithParam<AfterCase> {};

// Each key shows its panel or screen, the screen is as it was afterwards and the win
// stands: the after-game keys go on until F7.
TEST_P(AfterGameKeyServed, ShowsItsPanelAndTheWinStands) {
  const AfterCase& c = GetParam();
  KeyWorld w;
  WriteSavedFile(w, c.file);
  WinAndClosePanel(w);
  std::vector<uint8_t> before;
  w.driver.Then([&](Game&) { before = PageCopy(w.platform); });
  w.driver.Keys(c.keys);
  if (c.panel) {
    w.driver.Then(
        [&](Game& g) { EXPECT_TRUE(ShowsImage(w.platform, DialogX, DialogY, g.images.*c.panel)); });
  }
  if (c.close) w.driver.Keys(c.close);
  w.driver.Then([&](Game& g) {
    EXPECT_TRUE(SamePage(before, PageCopy(w.platform)));
    EXPECT_EQ(g.FiveInRow, 1);
    EXPECT_EQ(g.GameOver, 0);
    EXPECT_EQ(g.NewGameStarted, 0);
  });
  w.driver.Keys("F7");
  w.Play();
  EXPECT_EQ(w.game.GameOver, 1);
  EXPECT_EQ(w.game.FiveInRow, 1);
  EXPECT_EQ(w.game.RestartRequested, 0);
  EXPECT_EQ(w.game.MoveCount, 9);
  const auto& tones = w.host.Tones();
  const auto siren_end =
      std::find_if(tones.rbegin(), tones.rend(), [](ToneRecord t) { return t.hz == 899; });
  const std::vector<ToneRecord> after_siren(siren_end.base(), tones.end());
  EXPECT_EQ(Sounded(after_siren, 40, 300), c.buzz);
}

const AfterCase kAfterGame[] = {
    {"save tells nothing to save", SavedFile::kNone, "F5", &ImageCatalogue::NothingToSavePanelImage,
     "\"y\"", true},
    {"load without a saved game", SavedFile::kNone, "F4", &ImageCatalogue::NoSavedGamePanelImage,
     "Enter", true},
    {"load answered N", SavedFile::kWhole, "F4", &ImageCatalogue::LoadGamePanelImage, "\"n\"",
     false},
    {"load of a saved game of no bytes", SavedFile::kEmpty, "F4 \"y\"",
     &ImageCatalogue::NoSavedGamePanelImage, "\"x\"", true},
    {"new game answered N", SavedFile::kNone, "F2", &ImageCatalogue::NewGamePanelImage, "\"n\"",
     false},
    {"help pages", SavedFile::kNone, "F1", nullptr, "Esc", false},
    {"options", SavedFile::kNone, "F3", nullptr, "Esc", false},
    {"information picture", SavedFile::kNone, "F6", nullptr, "Shift+F6", false},
};
INSTANTIATE_TEST_SUITE_P(AfterGameKeys, AfterGameKeyServed, ::testing::ValuesIn(kAfterGame),
                         [](const auto& param_info) {
                           return test::CaseName(param_info.param.what);
                         });

// The information picture after a game is the one a turn shows.
TEST(AfterGameKeys, InformationPictureUntilAnyKey) {
  KeyWorld w;
  WinAndClosePanel(w);
  w.driver.Keys("F6").Then([&](Game&) {
    EXPECT_TRUE(SamePage(PictureAlone(kInformationPicture), test::ShownCopy(w.host)));
  });
  w.driver.Keys("\"x\" \"A\"");
  w.Play();
  EXPECT_EQ(w.game.GameOver, 1);
}

}  // namespace
}  // namespace quill
