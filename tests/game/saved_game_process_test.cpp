// build/replay as a separate process with a saved game in its directory: the start
// clears what a killed save left, and a saved game resumes for a user who may not write
// there (as nobody through setpriv, since root writes anywhere).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "savegame/saved_game_record.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Runs the tool in the current directory, through `prefix` (setpriv, say); its exit code.
int Replay(const std::string& prefix, const std::string& script_path,
           const std::string& tool = QUILL_BUILD_DIR "/replay") {
  const std::string command = prefix + " '" + tool + "' '" + script_path + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two players, player 1 to move, one stone of player 2 on a1, sound on.
SavedGameRecord OneStoneGame() {
  GameRecord g;
  g.PlayerCount = 2;
  g.CurrentPlayer = 1;
  g.PlayerNames[1].length = 1;
  g.PlayerNames[1].letters[0] = 'A';
  g.PlayerNames[2].length = 1;
  g.PlayerNames[2].letters[0] = 'B';
  g.MoveCount = 1;
  g.MoveX[1] = ColumnX[1];
  g.MoveY[1] = RowY[1];
  g.MovePlayer[1] = 2;
  g.FreeCount = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (r != 1 || c != 1) g.FreePoints[++g.FreeCount] = {ColumnX[c], RowY[r]};
  g.SoundOn = 1;
  SavedGameRecord record;
  FillSavedGame(g, record);
  return record;
}

TEST(SavedGameProcess, TheStartRemovesWhatAKilledSaveLeft) {
  test::GameDirectory dir;
  dir.Write("gamesave.001", "old");
  dir.Write("gamesave.001.new", "half a record");
  dir.Write("run.keys", "Enter Up Enter");
  EXPECT_EQ(Replay("", "run.keys"), 0);
  EXPECT_FALSE(dir.Exists("gamesave.001.new"));
  EXPECT_EQ(dir.Read("gamesave.001"), "old");
}

// Resumed, the turn starts and a stone is placed (its click is in the tone log); no
// refusal buzz, so no notice. The directory stays as it was.
TEST(SavedGameProcess, ASavedGameResumesFromADirectoryTheUserMayNotWrite) {
  const bool as_root = geteuid() == 0;
  if (as_root && std::system("setpriv --help >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no setpriv to run as nobody";
  test::GameDirectory dir;
  const SavedGameRecord record = OneStoneGame();
  const std::string bytes(record.bytes.begin(), record.bytes.end());
  dir.Write("gamesave.001", bytes);
  const fs::path tones =
      fs::temp_directory_path() / ("saved-game-tones-" + std::to_string(getpid()));
  dir.Write("run.keys", "tones " + tones.string() + " Enter Down Enter wait 1500 Enter Enter");
  // Another user may not reach the build tree (a checkout in a private directory): the
  // game's files and the tool itself are copied in, where the links pointed.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
    if (!entry.is_symlink()) continue;
    const fs::path target = fs::canonical(entry.path());
    fs::remove(entry.path());
    fs::copy_file(target, entry.path());
    fs::permissions(entry.path(), fs::perms::others_read, fs::perm_options::add);
  }
  const fs::path tool = fs::path(dir.Path()) / "replay";
  fs::copy_file(QUILL_BUILD_DIR "/replay", tool);
  fs::permissions(tool, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const std::string prefix = as_root ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
  const int code = Replay(prefix, "run.keys", tool.string());
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_EQ(code, 3) << "the run ends waiting for the next key";
  const std::string log = ReadFile(tones);
  fs::remove(tones);
  EXPECT_NE(log.find(" on 200"), std::string::npos) << "the placement's click:\n" << log;
  EXPECT_EQ(log.find(" on 40\n"), std::string::npos) << "a refusal buzz:\n" << log;
  EXPECT_EQ(dir.Read("gamesave.001"), bytes);
  EXPECT_FALSE(dir.Exists("gamesave.001.new"));
}

}  // namespace
}  // namespace quill
