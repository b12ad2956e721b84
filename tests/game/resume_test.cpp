// A game saved in the middle, the program ended and started again, the game resumed from
// the menu and won: the same final screen, pixel for pixel, as the game played through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted/scripted_host.h"
#include "savegame/save_game.h"
#include "shell/startup.h"
#include "tests/support/platform/game_directory.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::GameSession;

constexpr const char* kTwoPlayers = "Enter \"2\" \"ANN\" Enter \"BO\" Enter";
// The first mover takes f5 g5 with h5, then wins with k9..k13.
constexpr const char* kBeforeTheBreak = "e5 f5 k9 g5 h5 a1";
constexpr const char* kAfterTheBreak = "k10 c1 k11 e1 k12 g1 k13";
// From the menu's first item to the resume item.
constexpr const char* kResume = "Down Enter";

TEST(Resume, AGameSavedEndedAndResumedEndsAsTheGamePlayedThrough) {
  DisplayPage straight{};
  {
    GameSession s;
    s.driver.Keys(kTwoPlayers).Play(kBeforeTheBreak).Play(kAfterTheBreak);
    s.driver.Then([&](Game&) { straight = s.host.LastShownPage(); });
    EXPECT_EQ(s.Run(), kScriptEndedExitCode);
    EXPECT_EQ(s.game.FiveInRow, 1);
  }

  std::string saved;
  {
    GameSession s;
    s.driver.Keys(kTwoPlayers).Play(kBeforeTheBreak);
    // A settled moment: the next turn has begun, before its move.
    s.driver.Then([&](Game&) {
      EXPECT_EQ(s.game.Captures[1] + s.game.Captures[2], 1) << "a pair was taken";
      EXPECT_TRUE(SaveGame(s.game));
    });
    EXPECT_EQ(s.Run(), kScriptEndedExitCode);  // the program ends here
    saved = s.directory.Read(kSavedGameFileName);
  }
  ASSERT_EQ(saved.size(), kSavedGameBytes);

  GameSession s;
  s.directory.Write(kSavedGameFileName, saved);
  DisplayPage resumed{};
  s.driver.Keys(kResume).Then([&](Game& g) {
    EXPECT_EQ(g.ResumedFromSave, 1);
    EXPECT_EQ(g.MoveCount, 4) << "two of the six stones were taken";
    EXPECT_EQ(g.PlayerNames[2].view(), "BO");
  });
  s.driver.Play(kAfterTheBreak);
  s.driver.Then([&](Game&) { resumed = s.host.LastShownPage(); });
  EXPECT_EQ(s.Run(), kScriptEndedExitCode);
  EXPECT_EQ(s.game.FiveInRow, 1);
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) differing += straight.Pixel(x, y) != resumed.Pixel(x, y);
  EXPECT_EQ(differing, 0) << "pixels that differ";
  EXPECT_FALSE(s.directory.Exists(kSavedGameFileName)) << "winning a resumed game erases it";
}

// A record that is no game (here one player): the menu stays, with its notice.
TEST(Resume, ARecordThatIsNoGameLeavesTheMenuInView) {
  GameSession s;
  std::string record(kSavedGameBytes, '\0');
  record[6] = 1;
  s.directory.Write(kSavedGameFileName, record);
  s.driver.Keys(kResume).Then([&](Game& g) {
    EXPECT_TRUE(ShowsImage(s.platform, kMenuNoticeX, kMenuNoticeY, g.images.NoSavedGamePanelImage));
    EXPECT_EQ(g.PictureName, PictureFileName(kMenuPicture)) << "the game screen was never shown";
  });
  s.driver.Keys("Space").Then([&](Game& g) {
    EXPECT_EQ(g.MenuChoice, 1);
    EXPECT_EQ(g.ResumedFromSave, 0);
  });
  EXPECT_EQ(s.Run(), kScriptEndedExitCode);
  EXPECT_EQ(s.directory.Read(kSavedGameFileName), record);
}

// What a save cut short by a kill left is gone after the next start; the saved game
// itself is untouched.
TEST(Resume, TheNextStartRemovesALeftOverTemporaryFile) {
  test::GameDirectory directory;
  directory.Write("gamesave.001", "old");
  directory.Write("gamesave.001.new", "half a record");
  ScriptedHost host("clock 09:30:00 Enter Up Enter");
  Platform platform(host);
  EXPECT_EQ(RunProgram(platform), 0);
  EXPECT_FALSE(directory.Exists("gamesave.001.new"));
  EXPECT_EQ(directory.Read("gamesave.001"), "old");
}

}  // namespace
}  // namespace quill
