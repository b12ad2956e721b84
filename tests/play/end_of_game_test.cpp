// The end of a won game: the used-up saved game, the panel with the winner's stone
// blinking, the after-game keys; and the full board that ends a game silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "play/turn.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/platform/image_pixels.h"
#include "tests/support/play/key_driver.h"
#include "tests/support/play/loop_turn.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

using test::KeyDriver;
using test::PlayTurnAsTheLoopDoes;

// A world whose host watches every shown page, in a temporary game directory.
struct EndWorld {
  explicit EndWorld(int players = 2) : host(""), platform(host), game(platform) {
    SetUpTestGame(platform, game, players);
    game.CurrentPlayer = 1;
    driver.Attach(host);
    test::CheckInvariantsAfterEveryPlacement(game);
  }
  // The turn's last end; kWindowClosed when it wanted more keys (a failure then).
  TurnEnd Play() {
    try {
      return PlayTurnAsTheLoopDoes(game);
    } catch (const ProgramExit& exit) {
      ADD_FAILURE() << "the turn wanted more keys (exit " << exit.code << ")";
    }
    return TurnEnd::kWindowClosed;
  }
  test::GameDirectory directory;
  test::WatchingHost host;
  Platform platform;
  World game;
  KeyDriver driver{game};
};

// Player 1 holds a5..d5 and places e5.
void WinAcrossRowFive(EndWorld& w) {
  Place(w.game, "1:a5 b5 c5 d5 2:a7 b7 c7 d7");
  w.driver.PlaceAt("e5");
}

TEST(EndOfGame, WinErasesTheSavedGameOnlyWhenResumedFromIt) {
  struct Case {
    bool resumed;
    bool file;
    bool file_after;
  };
  for (const Case c :
       {Case{true, true, false}, Case{false, true, true}, Case{true, false, false}}) {
    EndWorld w;
    if (c.file) w.directory.Write("gamesave.001", std::string(kSavedGameBytes, '\0'));
    w.game.ResumedFromSave = c.resumed;
    WinAcrossRowFive(w);
    w.driver.Keys("\"x\" F7");
    w.Play();
    EXPECT_EQ(w.game.FiveInRow, 1);
    EXPECT_EQ(w.directory.Exists("gamesave.001"), c.file_after)
        << "resumed " << c.resumed << ", file " << c.file;
  }
}

// The panel at (267, 64) with the winner's stone blinking at (357, 79); the siren when
// sound is on; the dialog area put back and its copy freed when a key comes.
TEST(EndOfGame, PanelBlinksTheWinnersStone) {
  EndWorld w;
  const ImageCatalogue& im = w.game.images;
  const Image panel = im.GameOverPanelImage;
  int frames_with_panel = 0, stone_on = 0, stone_off = 0;
  w.host.on_present = [&](const test::WatchingHost& h) {
    for (int y = 0; y < test::ImageHeight(panel); ++y)
      for (int x = 0; x < test::ImageWidth(panel); ++x) {
        const bool in_stone = x >= 90 && x < 105 && y >= 15 && y < 22;
        if (!in_stone && h.ShownPixel(267 + x, 64 + y) != test::ImagePixel(panel, x, y)) return;
      }
    ++frames_with_panel;
    const int centre = h.ShownPixel(357 + 7, 79 + 3);
    if (centre == PlayerColour[1]) ++stone_on;
    if (centre == test::ImagePixel(im.StoneBlankImage, 7, 3)) ++stone_off;
  };
  WinAcrossRowFive(w);
  size_t heap_before = 0;
  w.driver.Then([&](Game&) { heap_before = w.platform.HeapBytesInUse(); });
  // Space closes the panel; Enter, no function key, keeps the after-game loop asking.
  w.driver.Keys("Space Enter").Then([&](Game& g) {
    EXPECT_TRUE(test::GameInvariantsHold(g)) << "the board is back under the panel";
    EXPECT_LT(w.platform.HeapBytesInUse(), heap_before);
  });
  w.driver.Keys("F7");
  w.Play();
  EXPECT_GT(frames_with_panel, 0);
  EXPECT_GT(stone_on, 0);
  EXPECT_GT(stone_off, 0);
  const auto& tones = w.host.Tones();
  EXPECT_TRUE(std::any_of(tones.begin(), tones.end(), [](ToneRecord t) { return t.hz == 899; }))
      << "the siren sweeps up to 899 Hz";
  EXPECT_EQ(w.game.GameOver, 1);
  EXPECT_EQ(w.game.LastKey, 0);
}

// After the panel only F1..F7 (and the characters with their codes) count: a lower-case
// "a" is no F7 here. F2 asks; N goes on serving keys, Y restarts.
TEST(EndOfGame, AfterGameKeys) {
  EndWorld w;
  w.game.SoundOn = 0;
  WinAcrossRowFive(w);
  w.driver.Keys("Enter \"a\" Enter \"x\" Up F2 \"q\" Esc \"n\"").Then([](Game& g) {
    EXPECT_EQ(g.GameOver, 0);
    EXPECT_EQ(g.RestartRequested, 0);
  });
  w.driver.Keys("\"<\" \"y\"");  // '<' has F2's code
  w.Play();
  EXPECT_EQ(w.game.RestartRequested, 1);
  EXPECT_EQ(w.game.GameOver, 1);
  EXPECT_TRUE(w.host.Tones().empty() || w.host.Tones().back().hz == 0);

  EndWorld leave;
  WinAcrossRowFive(leave);
  leave.driver.Keys("Enter \"A\"");  // 'A' has F7's code
  leave.Play();
  EXPECT_EQ(leave.game.GameOver, 1);
  EXPECT_EQ(leave.game.RestartRequested, 0);
}

// The after-game reads one more code when it ends, if one is waiting (the second code of
// an extended key): a key typed right behind the Y to F2 is gone, and the new-players
// question after it waits for a key of its own.
TEST(EndOfGame, AKeyTypedRightAfterTheLastAnswerIsDropped) {
  EndWorld w;
  w.game.SoundOn = 0;
  Place(w.game, "1:a5 b5 c5 d5 2:a7 b7 c7 d7");
  w.driver.PlaceAt("e5");
  ASSERT_EQ(PlayTurn(w.game), TurnEnd::kWonByFive);
  const uint64_t now_ms = w.host.NowMs();
  for (const KeyStroke& key : test::KeysOf("Space F2 \"y\" \"n\"")) w.host.AddKey(key, now_ms);
  EXPECT_EQ(PlayEndOfGame(w.game), TurnEnd::kRestartAfterWin);
  EXPECT_FALSE(w.platform.Keys().HasCode()) << "the n was read and dropped";
}

// Both phases switch the keyboard's locks off after every code they read, accepted or
// not: here Esc and Enter in the blink, then 0 and 77, 0 and 75, and Enter.
TEST(EndOfGame, TurnClearsTheLocksAfterEveryCode) {
  EndWorld w;
  w.driver.Keys("Esc Enter Right Left Enter");
  const int before = w.host.lock_clears;
  w.Play();
  EXPECT_EQ(w.host.lock_clears - before, 7);
}

// A board of seven players in which no stone has one of its own three points away and
// no two neighbours match: no capture and no five can ever happen.
int QuietPlayerAt(int column, int row) {
  return (column + 2 * row) % 7 + 1;
}

void FillQuietly(Game& g, Point except) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const Point p{ColumnX[c], RowY[r]};
      if (!(p == except)) PlaceStone(g, p, QuietPlayerAt(c, r));
    }
}

// The 616th stone without a win ends the game at once: no panel, no siren.
TEST(EndOfGame, FullBoardEndsSilently) {
  EndWorld w(7);
  const Point last = ParsePoint("k11");
  FillQuietly(w.game, last);
  w.game.CurrentPlayer = QuietPlayerAt(11, 11);
  w.driver.PlaceAt(last);
  EXPECT_EQ(w.Play(), TurnEnd::kBoardFull);
  EXPECT_EQ(w.game.MoveCount, 616);
  EXPECT_EQ(w.game.FreeCount, 0);
  EXPECT_EQ(w.game.GameOver, 1);
  EXPECT_EQ(w.game.FiveInRow, 0);
  EXPECT_EQ(w.game.CaptureWin, 0);
  for (const ToneRecord& t : w.host.Tones()) EXPECT_TRUE(t.hz == 200 || t.hz == 0) << t.hz;
}

// A win with the last free point fills the board too, so the first function key after
// the panel ends the game whatever it does (here help, left at once with Esc).
TEST(EndOfGame, WinWithTheLastPointEndsAtTheFirstFunctionKey) {
  EndWorld w(7);
  const Point last = ParsePoint("e5");
  FillQuietly(w.game, last);
  // player 1 gets a5..d5 in place of the quiet stones there
  for (const char* name : {"a5", "b5", "c5", "d5"}) {
    const Point p = ParsePoint(name);
    for (int i = 1; i <= w.game.MoveCount; ++i)
      if (w.game.MoveX[i] == p.x && w.game.MoveY[i] == p.y) w.game.MovePlayer[i] = 1;
    w.platform.DrawImage(p.x, p.y, w.game.images.StoneImages[1], PutCopy);
  }
  ASSERT_TRUE(test::GameInvariantsHold(w.game));
  w.game.SoundOn = 0;
  w.driver.PlaceAt(last).Keys("Space F1 Esc");
  EXPECT_EQ(w.Play(), TurnEnd::kLeftAfterWin);
  EXPECT_EQ(w.game.FiveInRow, 1);
  EXPECT_EQ(w.game.GameOver, 1);
  EXPECT_EQ(w.game.RestartRequested, 0);
}

}  // namespace
}  // namespace quill
