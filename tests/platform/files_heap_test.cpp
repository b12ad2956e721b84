/*
 * Exercises Platform's record files, file lookup, heap and random numbers on a ScriptedHost. Tests
 * that touch files make a GameDirectory first and then name files relative to it. A failed
 * operation shows up in one of two ways: it throws ProgramExit, which ExitCodeOf and FatalErrorOf
 * turn into a value to compare, or, while a Platform::IoChecksOff is alive, it leaves a code that
 * waits until FileIoResult reads and clears it. The heap tests count bytes in use, and the random
 * test runs two platforms side by side on one host.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/support/platform/finishes_within.h"
#include "tests/support/platform/game_directory.h"

namespace quill {
namespace {

// Gives -1 when run returns normally, which is none of the codes expected here, so a missing exit
// fails the comparison. An exception of another type passes through to the test framework.
int ExitCodeOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return -1;
}

TEST(RecordFiles, AnErrorTheCallerDoesNotExamineEndsTheProgramWithItsCode) {
  test::GameDirectory dir(false);
  dir.Write("short", "abc");
  ScriptedHost host;
  Platform p(host);
  uint8_t record[8] = {};
  EXPECT_EQ(ExitCodeOf([&] {
              RecordFile f;
              p.FileOpenRead(f, "missing", 8);
            }),
            IoFileNotFound);
  EXPECT_EQ(ExitCodeOf([&] {
              RecordFile f;
              // The file holds three bytes, too few for even one record of eight.
              p.FileOpenRead(f, "short", 8);
              p.FileReadRecord(f, record);
            }),
            IoReadError);
  EXPECT_EQ(ExitCodeOf([&] {
              RecordFile f;
              // With records of one byte the count of 8 asks for eight bytes, and only three are
              // there.
              p.FileOpenRead(f, "short", 1);
              p.FileReadBlock(f, record, 8, nullptr);  // without a count, short is an error
            }),
            IoReadError);
}

TEST(RecordFiles, ExaminedErrorsKeepTheFirstAndSkipTheRestUntilRead) {
  test::GameDirectory dir(false);
  dir.Write("six", "123456");
  ScriptedHost host;
  Platform p(host);
  // Held for the whole test; without it the first failed open below would throw ProgramExit.
  Platform::IoChecksOff checks_off(p);
  uint8_t record[8] = {};
  RecordFile f;
  p.FileOpenRead(f, "missing", 8);
  // The file never opened, so this read and the close after it cannot work either, yet the code
  // read back must be the one from the open.
  p.FileReadRecord(f, record);
  p.FileClose(f);
  EXPECT_EQ(p.FileIoResult(), IoFileNotFound);
  EXPECT_EQ(p.FileIoResult(), IoOk);  // reading it cleared it

  // While an error waits, operations that would succeed do nothing.
  RecordFile kept;
  // FileErase takes no name, only a RecordFile, so opening gives kept the name "six". It is closed
  // again because erasing an open file is an error of its own.
  p.FileOpenRead(kept, "six", 1);
  p.FileClose(kept);
  ASSERT_EQ(p.FileIoResult(), IoOk);
  p.FileOpenRead(f, "missing", 8);
  RecordFile made;
  p.FileCreate(made, "made", 1);
  p.FileErase(kept);
  EXPECT_FALSE(dir.Exists("made"));
  EXPECT_TRUE(dir.Exists("six"));
  EXPECT_EQ(p.FileIoResult(), IoFileNotFound);

  p.FileOpenRead(f, "six", 1);
  size_t got = 0;
  // Asks for eight bytes of a six-byte file. Because a count is passed, the short read reports got
  // = 6 and leaves no error, as the result after the close confirms.
  p.FileReadBlock(f, record, 8, &got);
  EXPECT_EQ(got, 6u);
  EXPECT_TRUE(p.FileAtEnd(f));
  p.FileClose(f);
  EXPECT_EQ(p.FileIoResult(), IoOk);

  // f still knows its name after the close. The same call did nothing to "six" earlier, while an
  // error was waiting; now it removes the file.
  p.FileErase(f);
  EXPECT_EQ(p.FileIoResult(), IoOk);
  EXPECT_FALSE(dir.Exists("six"));

  // Opening over a file whose close fails makes two errors in one operation; the
  // close's is kept. A write to /dev/full fails only when the buffer is flushed.
  ASSERT_TRUE(std::filesystem::exists("/dev/full"));
  const uint8_t one[1] = {'x'};
  p.FileCreate(f, "/dev/full", 1);
  p.FileWriteRecord(f, one);
  // The byte is still in the buffer, so nothing has failed yet. The check also makes sure that the
  // code read after the next open comes from that open alone.
  ASSERT_EQ(p.FileIoResult(), IoOk);
  p.FileOpenRead(f, "missing", 1);
  EXPECT_EQ(p.FileIoResult(), IoWriteError);
}

TEST(RecordFiles, CreateTruncatesAndWritesWholeRecords) {
  test::GameDirectory dir(false);
  dir.Write("save", "old old old");
  ScriptedHost host;
  Platform p(host);
  RecordFile f;
  const uint8_t record[4] = {'n', 'e', 'w', '!'};
  p.FileCreate(f, "save", 4);
  p.FileWriteRecord(f, record);
  p.FileClose(f);
  // The old text is longer than the record: written over without truncating, the file would read
  // "new!old old".
  EXPECT_EQ(dir.Read("save"), "new!");
}

// A FIFO or a device read the ordinary way would hang the program for ever.
TEST(RecordFiles, WhatIsNotARegularFileFailsAtOnceAsAMissingFileDoes) {
  for (const test::NotAFile kind : test::kNotAFiles) {
    const std::string what = test::Describe(kind);
    test::GameDirectory dir(false);
    dir.PutNotAFile("gamesave.001", kind);
    dir.Write("real", "abc");
    ASSERT_EQ(symlink("real", "link"), 0);  // a link to a regular file is a file
    ScriptedHost host;
    Platform p(host);
    test::FinishesWithin(std::chrono::seconds(5), "opening " + what, [&] {
      EXPECT_EQ(p.FindFile("gamesave.001", 0x3F), 0) << what;  // it is there all the same
      {
        // The inner block ends the guard before the last check of this body, which needs the
        // unexamined error to throw.
        Platform::IoChecksOff checks_off(p);
        RecordFile f;
        p.FileOpenRead(f, "gamesave.001", 1);
        EXPECT_FALSE(f.IsOpen()) << what;
        EXPECT_EQ(p.FileIoResult(), IoFileNotFound) << what;
      }
      const auto opens = [&p](const char* name) {
        Platform::IoChecksOff checks_off(p);
        RecordFile f;
        p.FileOpenRead(f, name, 1);
        // After a failed open this close is skipped, since an error is waiting, so the result read
        // next is still the open's. Reading it also clears it before the guard goes.
        p.FileClose(f);
        return p.FileIoResult() == 0;
      };
      EXPECT_FALSE(opens("gamesave.001")) << what;
      EXPECT_TRUE(opens("link")) << what;
      EXPECT_EQ(ExitCodeOf([&] {
                  RecordFile f;
                  p.FileOpenRead(f, "gamesave.001", 1);
                }),
                IoFileNotFound)
          << what;
    });
  }
}

TEST(FindFile, FindsFilesAndDirectoriesByExactName) {
  test::GameDirectory dir(false);
  dir.Write("\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500.031", "x");
  ScriptedHost host;
  Platform p(host);
  EXPECT_EQ(p.FindFile("\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500.031", 0x3F), 0);
  EXPECT_NE(p.FindFile("\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500.032", 0x3F), 0);
  // The same directory is found with 0x3F and not with 0x00, so the second argument decides
  // whether directories count.
  EXPECT_EQ(p.FindFile(".", 0x3F), 0);
  EXPECT_NE(p.FindFile(".", 0x00), 0);
}

TEST(Heap, ReleaseFreesEverythingSinceTheMark) {
  ScriptedHost host;
  Platform p(host);
  p.Allocate(1000);
  const HeapMarker mark = p.HeapMark();
  p.Allocate(kMaxBlockBytes);
  uint8_t* b = p.Allocate(10);
  // Gives its 10 bytes back at once, so the total below is 1000 + 65521 + 20. The release then
  // frees the last two blocks without their being deallocated one by one.
  p.Deallocate(b);
  p.Allocate(20);
  EXPECT_EQ(p.HeapBytesInUse(), 1000u + kMaxBlockBytes + 20);
  p.HeapRelease(mark);
  EXPECT_EQ(p.HeapBytesInUse(), 1000u);
}

// The one line the host reports for an exit, empty for an ordinary one.
std::string FatalErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ProgramExit& e) {
    return e.fatal_error;
  }
  // Differs from the empty string, which stands for an ordinary exit.
  return "no exit";
}

TEST(RecordFiles, AnUnexaminedErrorNamesItsCodeItsMeaningAndTheFile) {
  test::GameDirectory dir(false);
  dir.Write("short", "abc");
  dir.Write("empty", "");
  ScriptedHost host;
  Platform p(host);
  uint8_t record[8] = {};
  struct Case {
    std::function<void(RecordFile&)> operation;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[&](RecordFile& f) { p.FileOpenRead(f, "missing", 8); },
       "runtime error 2: file not found: missing"},
      {[&](RecordFile& f) {
         p.FileOpenRead(f, "short", 8);
         p.FileReadRecord(f, record);
       },
       "runtime error 100: read error in short"},
      {[&](RecordFile& f) {
         p.FileOpenRead(f, "empty", 1);
         p.FileReadBlock(f, record, 4, nullptr);
       },
       "runtime error 100: read error in empty"},
      {[&](RecordFile& f) {
         // The file is open, but for reading; a write to it is reported as if it were not open at
         // all.
         p.FileOpenRead(f, "short", 1);
         p.FileWriteRecord(f, record);
       },
       "runtime error 103: file not open: short"},
      {[&](RecordFile& f) {
         p.FileOpenRead(f, "short", 1);
         p.FileErase(f);  // an open file is not erased
       },
       "runtime error 5: access denied to short"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FatalErrorOf([&] {
                // A fresh RecordFile for each case, so that no open file or name carries over from
                // the one before.
                RecordFile f;
                c.operation(f);
              }),
              c.expected);
  }
  // An error the caller examines ends nothing and says nothing.
  Platform::IoChecksOff examined(p);
  EXPECT_EQ(FatalErrorOf([&] {
              RecordFile f;
              p.FileOpenRead(f, "missing", 8);
            }),
            "no exit");
  EXPECT_EQ(p.FileIoResult(), IoFileNotFound);
}

TEST(Heap, ABlockThatCannotBeHadEndsTheProgramWithCode203) {
  ScriptedHost host;
  Platform p(host);
  EXPECT_EQ(ExitCodeOf([&] { p.Allocate(kMaxBlockBytes + 1); }), kAllocateFailedExitCode);
  EXPECT_EQ(ExitCodeOf([&] {
              // Only the exit ends this loop. Sixteen blocks of 65521 bytes fit in the heap of
              // 1048576 and the seventeenth does not.
              for (;;) p.Allocate(kMaxBlockBytes);
            }),
            kAllocateFailedExitCode);
}

TEST(Heap, ABlockThatCannotBeHadIsReportedWithWhatWasAskedAndWhatIsInUse) {
  ScriptedHost host;
  Platform p(host);
  EXPECT_EQ(FatalErrorOf([&] { p.Allocate(kMaxBlockBytes + 1); }),
            "runtime error 203: heap overflow: a block of 65522 bytes with 0 of 1048576 in use");
  // 16 x 65521 = 1048336 leaves 240 bytes, so the 300 asked for next are refused although a block
  // may be far larger.
  for (int i = 0; i < 16; ++i) p.Allocate(kMaxBlockBytes);  // 1048336 bytes
  EXPECT_EQ(
      FatalErrorOf([&] { p.Allocate(300); }),
      "runtime error 203: heap overflow: a block of 300 bytes with 1048336 of 1048576 in use");
}

TEST(Random, TheSameClockReadingGivesTheSameNumbersAndEveryValueComes) {
  ScriptedHost host("clock 12:34:56");
  // Both platforms read the clock of the same host, so they are seeded alike and must stay in
  // step, one draw each a turn.
  Platform a(host), b(host);
  a.SeedRandomFromClock();
  b.SeedRandomFromClock();
  std::array<int, 7> seen{};
  for (int i = 0; i < 700; ++i) {
    const int n = a.RandomBelow(7);
    EXPECT_EQ(n, b.RandomBelow(7));
    // These two stop the test at once, because n is used as an index into seen just below.
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
    ++seen[n];
  }
  // 700 draws over seven values average 100 each, so 60 leaves wide room. The scripted clock fixes
  // the seed, so the counts do not change from run to run.
  for (int count : seen) EXPECT_GT(count, 60);
}

}  // namespace
}  // namespace quill
