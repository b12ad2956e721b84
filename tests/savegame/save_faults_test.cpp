// A save that cannot be written tells the players, keeps NothingToSave and leaves the
// old saved game as it was, whole; a temporary file left by a kill goes at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "savegame/file_exists.h"
#include "savegame/load_game.h"
#include "savegame/save_game.h"
#include "tests/savegame/saved_game_fixture.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/platform/finishes_within.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporaryName = "gamesave.001.new";

// An old saved game (the known game with player 3 to move) is on the disk; the game in
// progress differs from it. NothingToSave is 0 (stones placed since).
class SaveFaults : public SavedGameTest {
 protected:
  SaveFaults() {
    Game().CurrentPlayer = 3;
    EXPECT_TRUE(SaveGame(Game()));
    old_save = ReadSavedFile(dir);
    Game().CurrentPlayer = 1;
    Game().NothingToSave = 0;
    // Y to the overwrite question.
    world.host.AddKey(KeyStroke{'y', 0}, 0);
  }

  bool TemporaryFileThere() const { return fs::exists(fs::path(dir.Path()) / kTemporaryName); }

  // What the next start does first.
  void StartAgain() { world.platform.RemoveUnfinishedFile(kSavedGameFileName); }

  std::string old_save;
};

struct FaultCase {
  const char* name;
  FileFault fault;
};
const FaultCase kFaults[] = {
    {"directory refuses new files", FileFault::kCreateRefused},
    {"disk full half way", FileFault::kWriteFails},
};

class InjectedSaveFaults : public SaveFaults, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(InjectedSaveFaults, ThePlayersAreToldAndTheOldSaveStays) {
  World& w = Game();
  w.SoundOn = 1;
  world.host.AddKey(KeyStroke{' ', 0}, 0);  // closes the notice
  world.platform.TestSeamInjectFileFault(GetParam().fault);
  const uint64_t before_ms = world.host.NowMs();
  const size_t tones_before = world.host.Tones().size();
  const GameSnapshot screen_before = SnapshotOf(w);
  EXPECT_FALSE(SaveGame(w));
  bool buzzed = false;
  for (size_t i = tones_before; i < world.host.Tones().size(); ++i)
    buzzed = buzzed || world.host.Tones()[i].hz == 40;
  EXPECT_TRUE(buzzed) << "the refusal buzz";
  EXPECT_GT(world.host.NowMs(), before_ms);
  EXPECT_EQ(w.NothingToSave, 0);
  EXPECT_EQ(screen_before.pages.page[0].bytes, w.platform.Pages().page[0].bytes)
      << "the notice's area is put back";
  EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), old_save), "");
  EXPECT_FALSE(TemporaryFileThere());
}

INSTANTIATE_TEST_SUITE_P(Each, InjectedSaveFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& param_info) {
                           return CaseName(param_info.param.name);
                         });

// The notice is the save-failed panel, at the dialog place, until a key comes.
TEST_F(SaveFaults, TheNoticeIsTheSaveFailedPanel) {
  World& w = Game();
  bool shown = false;
  world.host.SetKeySource([&](ScriptedHost& host) {
    if (shown) return false;
    shown = ShowsImage(w.platform, DialogX, DialogY, w.images.SaveFailedPanelImage);
    host.AddKey(KeyStroke{' ', 0}, host.NowMs());
    return true;
  });
  world.platform.TestSeamInjectFileFault(FileFault::kWriteFails);
  EXPECT_FALSE(SaveGame(w));
  EXPECT_TRUE(shown);
}

// Killed after writing, before the new file takes the name: the old save is whole, and
// the temporary file goes at the next start (or the next save).
TEST_F(SaveFaults, AStopBeforeTheRenameLeavesTheOldSave) {
  world.platform.TestSeamInjectFileFault(FileFault::kStopBeforeName);
  try {
    SaveGame(Game());
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, kStoppedExitCode);
  }
  EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), old_save), "");
  EXPECT_TRUE(TemporaryFileThere()) << "a kill leaves the temporary file";
  StartAgain();
  EXPECT_FALSE(TemporaryFileThere());
  EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), old_save), "");
}

TEST_F(SaveFaults, ALeftOverTemporaryFileGoesAtTheNextSave) {
  dir.Write(kTemporaryName, "left by a kill");
  ASSERT_TRUE(SaveGame(Game()));
  EXPECT_FALSE(TemporaryFileThere());
  EXPECT_EQ(Game().NothingToSave, 1);
  EXPECT_NE(ReadSavedFile(dir), old_save);
}

// A FIFO under the name: no hang, it is replaced. A directory: no question (it is no
// file), the save fails and the directory stays.
TEST_F(SaveFaults, AFifoIsReplacedAndADirectoryRefused) {
  fs::remove(fs::path(dir.Path()) / "gamesave.001");
  dir.PutNotAFile("gamesave.001", NotAFile::kFifo);
  FinishesWithin(std::chrono::seconds(10), "saving over a FIFO",
                 [&] { EXPECT_TRUE(SaveGame(Game())); });
  EXPECT_TRUE(fs::is_regular_file(fs::path(dir.Path()) / "gamesave.001"));
  EXPECT_EQ(ReadSavedFile(dir).size(), kSavedGameBytes);

  fs::remove(fs::path(dir.Path()) / "gamesave.001");
  dir.PutNotAFile("gamesave.001", NotAFile::kDirectory);
  world.host.SetKeySource([](ScriptedHost& host) {
    host.AddKey(KeyStroke{' ', 0}, host.NowMs());
    return true;
  });
  Game().NothingToSave = 0;
  EXPECT_FALSE(SaveGame(Game()));
  EXPECT_EQ(Game().NothingToSave, 0);
  EXPECT_TRUE(fs::is_directory(fs::path(dir.Path()) / "gamesave.001"));
  EXPECT_FALSE(TemporaryFileThere());
}

// What is under the name is respected: a saved game the game cannot read is still asked
// about (N keeps it), a file the player may not write and a device (through a link) are
// not replaced and the save-failed notice says so. The player is nobody: root may write.
struct ProtectedSaveCase {
  const char* name;
  std::function<void(const fs::path&)> put;  // makes gamesave.001 so
  uint8_t answer;                            // to the overwrite question
  bool saved;
};

const ProtectedSaveCase kProtectedSaves[] = {
    {"unreadable, kept by N",
     [](const fs::path& file) {
       fs::permissions(file,
                       fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
     },
     'n', true},
    {"read-only", [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read); }, 'y',
     false},
    {"a link to the null device",
     [](const fs::path& file) {
       fs::remove(file);
       fs::create_symlink("/dev/null", file);
     },
     'y', false},
    {"a link to the zero device",
     [](const fs::path& file) {
       fs::remove(file);
       fs::create_symlink("/dev/zero", file);
     },
     'y', false},
};

class ProtectedSaves : public SavedGameTest,
                       public ::testing::WithParamInterface<ProtectedSaveCase> {};

TEST_P(ProtectedSaves, AreAskedAboutOrRefusedWithTheNotice) {
  const ProtectedSaveCase& c = GetParam();
  World& w = Game();
  ASSERT_TRUE(SaveGame(w));
  const std::string old_save = ReadSavedFile(dir);
  w.CurrentPlayer = 3;
  w.NothingToSave = 0;
  const fs::path file = fs::path(dir.Path()) / "gamesave.001";
  // Anyone may write in the directory: only what is under the name can stop the save.
  fs::permissions(dir.Path(), fs::perms::all);
  c.put(file);
  const fs::file_status put = fs::symlink_status(file);
  const int code = RunInChild(geteuid() == 0, [&] {
    bool asked = false;
    bool noticed = false;
    world.host.SetKeySource([&](ScriptedHost& h) {
      asked = asked || ShowsImage(w.platform, DialogX, DialogY, w.images.OverwriteSavePanelImage);
      noticed = noticed || ShowsImage(w.platform, DialogX, DialogY, w.images.SaveFailedPanelImage);
      h.AddKey(KeyStroke{asked && !noticed ? c.answer : uint8_t{' '}, 0}, h.NowMs());
      return true;
    });
    const bool saved = SaveGame(w);
    if (!asked) return 2;
    if (saved != c.saved) return 3;
    if (!saved && !noticed) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0) << "2: not asked; 3: saved otherwise; 4: no notice";
  EXPECT_EQ(fs::symlink_status(file).type(), put.type()) << "what was there stays";
  EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / kTemporaryName));
  if (put.type() == fs::file_type::regular) {
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), old_save), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Each, ProtectedSaves, ::testing::ValuesIn(kProtectedSaves),
                         [](const ::testing::TestParamInfo<ProtectedSaveCase>& param_info) {
                           return CaseName(param_info.param.name);
                         });

// The real faults run in a child: as nobody in a directory nobody may not write into,
// and under a file size limit smaller than a record. The child's code: 0 when the save
// reported the failure, 1 when it claimed success.
int SaveInChild(World& w, ScriptedHost& host, bool as_nobody, rlim_t size_limit) {
  return RunInChild(as_nobody, [&] {
    if (size_limit != 0) {
      const rlimit limit{size_limit, size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    }
    host.SetKeySource([](ScriptedHost& h) {
      h.AddKey(KeyStroke{' ', 0}, h.NowMs());
      return true;
    });
    return SaveGame(w) ? 1 : 0;
  });
}

TEST_F(SaveFaults, AReadOnlyDirectoryForReal) {
  // Readable and enterable by everyone, writable by no one but root.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(fs::path(dir.Path()) / "gamesave.001",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const int code = SaveInChild(Game(), world.host, geteuid() == 0, 0);
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_EQ(code, 0) << "1: the save claimed success";
  EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), old_save), "");
  EXPECT_FALSE(TemporaryFileThere());
}

TEST_F(SaveFaults, AFileSizeLimitForReal) {
  const int code = SaveInChild(Game(), world.host, false, 4096);
  EXPECT_EQ(code, 0) << "1: the save claimed success; 100 + 25: SIGXFSZ ended it";
  EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), old_save), "");
  EXPECT_FALSE(TemporaryFileThere());
}

// A child saves two games in turn as fast as it can; it is killed at a random moment,
// many times. Each time the file is one of the three records, whole, and after the next
// start no temporary file is left.
TEST_F(SaveFaults, KilledWhileSavingForReal) {
  World& w = Game();
  SavedGameRecord other_game;
  w.CurrentPlayer = 2;
  FillSavedGame(w, other_game);
  SavedGameRecord this_game;
  w.CurrentPlayer = 1;
  FillSavedGame(w, this_game);
  const std::string records[] = {old_save,
                                 std::string(other_game.bytes.begin(), other_game.bytes.end()),
                                 std::string(this_game.bytes.begin(), this_game.bytes.end())};
  std::mt19937 random(12345);
  int killed_with_temporary = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      world.host.SetKeySource([](ScriptedHost& h) {
        h.AddKey(KeyStroke{'y', 0}, h.NowMs());
        return true;
      });
      for (int k = 0;; ++k) {
        w.CurrentPlayer = 1 + k % 2;
        if (!SaveGame(w)) ::_exit(2);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed a save: " << status;
    const std::string now = ReadSavedFile(dir);
    EXPECT_TRUE(now == records[0] || now == records[1] || now == records[2])
        << "round " << round << ": " << now.size() << " bytes";
    if (TemporaryFileThere()) ++killed_with_temporary;
    StartAgain();
    EXPECT_FALSE(TemporaryFileThere());
  }
  std::printf("killed with a temporary file there: %d of 40\n", killed_with_temporary);
}

}  // namespace
}  // namespace quill::test
