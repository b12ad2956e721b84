// Saving over a saved game asks first; a saved game brings its own options.
#include <gtest/gtest.h>

#include <filesystem>

#include "savegame/file_exists.h"
#include "savegame/load_game.h"
#include "savegame/save_game.h"
#include "tests/savegame/saved_game_fixture.h"

namespace quill::test {
namespace {

using SaveQuestion = SavedGameTest;

TEST_F(SaveQuestion, NoToTheOverwriteQuestionWritesNothing) {
  dir.Write("gamesave.001", "an older game");
  World& w = Game();
  w.NothingToSave = 0;
  bool asked = false;
  world.host.SetKeySource([&](ScriptedHost& host) {
    if (asked) return false;
    asked = ShowsImage(w.platform, DialogX, DialogY, w.images.OverwriteSavePanelImage);
    host.AddKey(KeyStroke{'n', 0}, host.NowMs());
    return true;
  });
  const GameSnapshot before = SnapshotOf(w);
  EXPECT_TRUE(SaveGame(w)) << "a declined overwrite is no failure";
  EXPECT_TRUE(asked);
  EXPECT_EQ(w.NothingToSave, 1);
  EXPECT_EQ(dir.Read("gamesave.001"), "an older game");
  EXPECT_EQ(before.pages.page[0].bytes, w.platform.Pages().page[0].bytes);
}

TEST_F(SaveQuestion, NoQuestionWithoutASavedGame) {
  World& w = Game();
  world.host.SetKeySource([](ScriptedHost&) {
    ADD_FAILURE() << "a key was asked for";
    return false;
  });
  EXPECT_TRUE(SaveGame(w));
  EXPECT_EQ(ReadSavedFile(dir).size(), kSavedGameBytes);
}

// Saved with sound off and take-back on: loaded so, whatever the options were.
TEST_F(SaveQuestion, ASavedGameBringsItsOwnOptions) {
  World& w = Game();
  ASSERT_TRUE(SaveGame(w));
  w.SoundOn = 1;
  w.TakeBackOn = 0;
  w.AlertOn = 1;
  w.TakeBackArmed.fill(1);
  w.UndoX = 245;
  w.BoardShown = 1;
  ASSERT_TRUE(LoadGame(w));
  EXPECT_EQ(w.SoundOn, 0);
  EXPECT_EQ(w.TakeBackOn, 1);
  EXPECT_EQ(w.AlertOn, 0);
  EXPECT_EQ(w.UndoX, 0);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.TakeBackArmed[k], 0) << "player " << k;
}

// A zero-length file counts as a saved game that is there (the menu offers to resume, F4
// asks to load), but it does not load; a directory or nothing at all is no saved game.
TEST_F(SaveQuestion, AZeroLengthFileExistsButDoesNotLoad) {
  Platform& p = Game().platform;
  EXPECT_FALSE(FileExists(p, kSavedGameFileName));
  dir.Write("gamesave.001", "");
  EXPECT_TRUE(FileExists(p, kSavedGameFileName));
  Game().BoardShown = 1;
  EXPECT_FALSE(LoadGame(Game()));
  std::filesystem::remove(std::filesystem::path(dir.Path()) / "gamesave.001");
  dir.PutNotAFile("gamesave.001", NotAFile::kDirectory);
  EXPECT_FALSE(FileExists(p, kSavedGameFileName));
  EXPECT_EQ(p.FileIoResult(), IoOk) << "no error left pending";
}

}  // namespace
}  // namespace quill::test
