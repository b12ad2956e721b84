// A created record file takes its name only when it is closed whole; until then, and
// when it is given up, the name keeps what it held.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct CreatedFiles : ::testing::Test {
  CreatedFiles() { dir.Write("save", "old"); }
  bool Exists(const char* name) const { return fs::exists(fs::path(dir.Path()) / name); }

  test::GameDirectory dir{false};
  ScriptedHost host;
  Platform p{host};
  const uint8_t record[4] = {'n', 'e', 'w', '!'};
};

TEST_F(CreatedFiles, TheNameChangesOnlyAtTheClose) {
  RecordFile f;
  p.FileCreate(f, "save", 4);
  p.FileWriteRecord(f, record);
  EXPECT_EQ(dir.Read("save"), "old");
  EXPECT_TRUE(Exists("save.new"));
  p.FileClose(f);
  EXPECT_EQ(p.FileIoResult(), IoOk);
  EXPECT_EQ(dir.Read("save"), "new!");
  EXPECT_FALSE(Exists("save.new"));
}

TEST_F(CreatedFiles, AFileGivenUpUnclosedLeavesTheOldOne) {
  {
    RecordFile f;
    p.FileCreate(f, "save", 4);
    p.FileWriteRecord(f, record);
  }
  EXPECT_EQ(dir.Read("save"), "old");
  EXPECT_FALSE(Exists("save.new"));
}

TEST_F(CreatedFiles, AFailedWriteDropsTheNewFile) {
  Platform::IoChecksOff checks_off(p);
  RecordFile f;
  p.TestSeamInjectFileFault(FileFault::kWriteFails);
  p.FileCreate(f, "save", 4);
  p.FileWriteRecord(f, record);
  p.FileClose(f);  // skipped: the error is still pending
  EXPECT_EQ(p.FileIoResult(), IoWriteError);
  // A new use of the file closes it first: the close fails, and the half-written file
  // is given up rather than put under the name.
  p.FileOpenRead(f, "save", 3);
  EXPECT_EQ(p.FileIoResult(), IoWriteError);
  EXPECT_EQ(dir.Read("save"), "old");
  EXPECT_FALSE(Exists("save.new"));
}

TEST_F(CreatedFiles, ADirectoryUnderTheNameIsNotReplaced) {
  fs::create_directory(fs::path(dir.Path()) / "adir");
  Platform::IoChecksOff checks_off(p);
  RecordFile f;
  p.FileCreate(f, "adir", 4);
  p.FileWriteRecord(f, record);
  p.FileClose(f);
  EXPECT_EQ(p.FileIoResult(), IoAccessDenied);
  EXPECT_TRUE(fs::is_directory(fs::path(dir.Path()) / "adir"));
  EXPECT_FALSE(Exists("adir.new"));
}

TEST_F(CreatedFiles, ALeftOverTemporaryFileIsRemovedButNotADirectory) {
  dir.Write("save.new", "half");
  p.RemoveUnfinishedFile("save");
  EXPECT_FALSE(Exists("save.new"));
  EXPECT_EQ(dir.Read("save"), "old");
  fs::create_directory(fs::path(dir.Path()) / "save.new");
  p.RemoveUnfinishedFile("save");
  EXPECT_TRUE(fs::is_directory(fs::path(dir.Path()) / "save.new"));
}

TEST_F(CreatedFiles, ErasingRemovesTheFile) {
  RecordFile f;
  p.FileOpenRead(f, "save", 3);
  p.FileClose(f);
  p.FileErase(f);
  EXPECT_EQ(p.FileIoResult(), IoOk);
  EXPECT_FALSE(Exists("save"));
}

}  // namespace
}  // namespace quill
