// A load that fails changes nothing, the screen included: files too short, records that
// break a limit of the game, things that are not files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "savegame/load_game.h"
#include "savegame/save_game.h"
#include "tests/savegame/saved_game_fixture.h"
#include "tests/support/platform/case_names.h"
#include "tests/support/platform/finishes_within.h"
#include "tests/support/rules/invariants.h"

namespace quill::test {
namespace {

namespace fs = std::filesystem;
using R = SavedGameRecord;

// The known game saved, with the buffer cleared again so that a load that takes the
// record shows in the buffer.
class LoadFailures : public SavedGameTest {
 protected:
  // The save leaves a good file on the disk and valid takes its bytes, so a test can spoil a copy
  // of a record that is known to load.
  LoadFailures() {
    EXPECT_TRUE(SaveGame(Game()));
    valid.bytes = std::array<uint8_t, kSavedGameBytes>{};
    const std::string bytes = ReadSavedFile(dir);
    // The copy has no bound of its own: it relies on the file being no longer than
    // kSavedGameBytes.
    std::copy(bytes.begin(), bytes.end(), valid.bytes.begin());
    Game().SavedGame = SavedGameRecord{};
    Game().BoardShown = 1;
  }

  // Takes a snapshot on each side of the load; FirstChange names the first part that differs, so
  // an empty string means that nothing moved. Both checks are EXPECTs, which lets a loop go on to
  // its next case, and what tells which case failed.
  void ExpectRefusedUnchanged(const std::string& what) {
    const GameSnapshot before = SnapshotOf(Game());
    EXPECT_FALSE(LoadGame(Game())) << what;
    EXPECT_EQ(FirstChange(before, SnapshotOf(Game())), "") << what;
  }

  SavedGameRecord valid;
};

TEST_F(LoadFailures, FilesShorterThanARecordChangeNothing) {
  // A record has 6419 bytes, so 6418 is the longest file that is still too short; 0 gives a file
  // that is there but empty.
  for (size_t size : {size_t{0}, size_t{1}, size_t{6418}}) {
    dir.Write("gamesave.001", std::string(valid.bytes.begin(), valid.bytes.begin() + size));
    ExpectRefusedUnchanged(std::to_string(size) + " bytes");
  }
}

TEST_F(LoadFailures, BytesAfterTheRecordAreIgnored) {
  dir.Write("gamesave.001", std::string(valid.bytes.begin(), valid.bytes.end()) + "extra");
  EXPECT_TRUE(LoadGame(Game()));
  // The constructor cleared the buffer, so equal bytes here must have come from the first 6419
  // bytes of the file.
  EXPECT_EQ(Game().SavedGame.bytes, valid.bytes);
}

// One way to spoil a good record. The name serves the test's name as well as the failure message,
// so two cases must not share one.
struct Mutation {
  const char* name;
  std::function<void(SavedGameRecord&)> apply;
};

// Puts move m, counted from 1, on another point and leaves its player alone. Columns lie 16 apart
// from 181 to 613 and rows 8 apart from 8 to 176: e5 is 245, 40 (181 + 4 * 16, 8 + 4 * 8), while
// 246 or 41 falls between points.
void SetMove(R& r, int m, int x, int y) {
  r.SetWord(R::EntryOffset(R::kMoveX, m), x);
  r.SetWord(R::EntryOffset(R::kMoveY, m), y);
}
// Overwrites a free entry without touching FreeCount, so a point can be doubled while the counts
// still add up.
void SetFree(R& r, int i, int x, int y) {
  r.SetWord(R::EntryOffset(R::kFreeX, i), x);
  r.SetWord(R::EntryOffset(R::kFreeY, i), y);
}

// Each field of the known game (3 players, 7 stones, player 1 with two pairs) one step
// past its limit.
const Mutation kMutations[] = {
    {"one player", [](R& r) { r.SetWord(R::kPlayerCount, 1); }},
    {"nine players", [](R& r) { r.SetWord(R::kPlayerCount, 9); }},
    {"player to move after the last", [](R& r) { r.SetWord(R::kNextPlayerMinusOne, 3); }},
    {"player to move before the first", [](R& r) { r.SetWord(R::kNextPlayerMinusOne, -1); }},
    {"fewer than no moves",
     [](R& r) {
       // The board has 28 * 22 = 616 points and the two counts must add up to that. Here -1 + 617
       // keeps the sum right, so the record has to be refused for its range and not for its sum.
       r.SetWord(R::kMoveCount, -1);
       r.SetWord(R::kFreeCount, 617);
     }},
    {"617 moves",
     [](R& r) {
       // The sum stays 616 here too (617 - 1), which again leaves only the ranges to refuse the
       // record.
       r.SetWord(R::kMoveCount, 617);
       r.SetWord(R::kFreeCount, -1);
     }},
    {"free count one more", [](R& r) { r.SetWord(R::kFreeCount, 610); }},
    {"free count one less", [](R& r) { r.SetWord(R::kFreeCount, 608); }},
    {"move x between columns", [](R& r) { SetMove(r, 1, 246, 40); }},
    {"move x left of the board", [](R& r) { SetMove(r, 1, 165, 40); }},
    {"move x right of the board", [](R& r) { SetMove(r, 5, 629, 176); }},
    {"move y between rows", [](R& r) { SetMove(r, 1, 245, 41); }},
    {"move y above the board", [](R& r) { SetMove(r, 3, 181, 0); }},
    {"move y below the board", [](R& r) { SetMove(r, 5, 613, 184); }},
    {"free point off the grid", [](R& r) { SetFree(r, 1, 198, 8); }},
    {"last free point below the board", [](R& r) { SetFree(r, 609, 597, 184); }},
    {"move by player 0", [](R& r) { r.SetWord(R::EntryOffset(R::kMovePlayer, 7), 0); }},
    {"move by player 4 of 3", [](R& r) { r.SetWord(R::EntryOffset(R::kMovePlayer, 2), 4); }},
    {"name of nine letters", [](R& r) { r.bytes[R::NameOffset(3)] = 9; }},
    {"name of no letters", [](R& r) { r.bytes[R::NameOffset(2)] = 0; }},
    {"last player's name of no letters", [](R& r) { r.bytes[R::NameOffset(3)] = 0; }},
    {"name with a sign before A", [](R& r) { r.bytes[R::NameOffset(1) + 2] = '@'; }},
    {"name with a sign after Z", [](R& r) { r.bytes[R::NameOffset(2) + 2] = '['; }},
    {"name with a small letter", [](R& r) { r.bytes[R::NameOffset(1) + 1] = 'a'; }},
    {"five pairs",
     [](R& r) {
       // The known game fills pairs 1 and 2 only. Pairs 3 to 5 get stones of player 2, a valid
       // owner, so that the count of 5 is the one thing wrong; a 0 left there would be a second
       // reason to refuse.
       r.SetWord(R::CapturesOffset(1), 5);
       for (int n = 3; n <= 5; ++n)
         for (int m = 1; m <= 2; ++m) r.SetWord(R::CapturedStoneOffset(1, n, m), 2);
     }},
    {"fewer than no pairs", [](R& r) { r.SetWord(R::CapturesOffset(2), -1); }},
    {"captured stone 0", [](R& r) { r.SetWord(R::CapturedStoneOffset(1, 2, 2), 0); }},
    {"captured stone 9", [](R& r) { r.SetWord(R::CapturedStoneOffset(1, 1, 1), 9); }},
    {"sound 2", [](R& r) { r.bytes[R::kSoundOn] = 2; }},
    {"take-back 2", [](R& r) { r.bytes[R::kTakeBackOn] = 2; }},
    {"alert 2", [](R& r) { r.bytes[R::kAlertOn] = 2; }},
    {"a point twice in the log", [](R& r) { SetMove(r, 2, 245, 40); }},
    {"a point twice in the free list", [](R& r) { SetFree(r, 2, 197, 8); }},
    {"a point in the log and the free list", [](R& r) { SetFree(r, 1, 245, 40); }},
    {"a stone's last entry moved on its first", [](R& r) { SetMove(r, 7, 245, 40); }},
};

// GoogleTest builds the fixture anew for each case, so no mutation meets what another one left
// behind.
class LoadMutations : public LoadFailures, public ::testing::WithParamInterface<Mutation> {};

TEST_P(LoadMutations, ARecordPastALimitChangesNothing) {
  SavedGameRecord record = valid;
  GetParam().apply(record);
  // This has to replace the constructor's file, which would load.
  WriteSavedFile(dir, record);
  ExpectRefusedUnchanged(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(EachField, LoadMutations, ::testing::ValuesIn(kMutations),
                         [](const ::testing::TestParamInfo<Mutation>& param_info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, and these names hold spaces and apostrophes.
                           return CaseName(param_info.param.name);
                         });

// Bytes without meaning are not looked at: junk there loads, and the buffer keeps it.
TEST_F(LoadFailures, BytesWithoutMeaningAreNotChecked) {
  // Each change lies beyond a count in the record itself: a name's length, 3 players, 2 and 0
  // pairs, 7 moves, 609 free points. Inside those counts such values are refused: a length of 9
  // fails for player 3, yet 200 passes for player 4.
  SavedGameRecord record = valid;
  record.bytes[R::NameOffset(2) + 5] = 0xFF;             // after BO's two letters
  record.bytes[R::NameOffset(4)] = 200;                  // a fourth player's slot
  record.SetWord(R::CapturesOffset(5), -7);              // a fifth player's count
  record.SetWord(R::CapturedStoneOffset(1, 3, 1), 99);   // a pair not captured
  record.SetWord(R::CapturedStoneOffset(2, 1, 1), -1);   // player 2 has none
  record.SetWord(R::EntryOffset(R::kMoveX, 8), 12345);   // after MoveCount
  record.SetWord(R::EntryOffset(R::kMovePlayer, 9), 0);  // after MoveCount
  record.SetWord(R::EntryOffset(R::kFreeX, 610), 1);     // after FreeCount
  WriteSavedFile(dir, record);
  ASSERT_TRUE(LoadGame(Game()));
  EXPECT_EQ(Game().SavedGame.bytes, record.bytes);
  // The junk may stay in the buffer, but the game in play must still be sound.
  EXPECT_TRUE(GameInvariantsHold(Game()));
}

TEST_F(LoadFailures, ThingsThatAreNotFilesChangeNothing) {
  for (NotAFile kind : kNotAFiles) {
    dir.PutNotAFile("gamesave.001", kind);
    // Opening a FIFO for reading can wait forever for a writer; the time limit turns such a hang
    // into a failure.
    FinishesWithin(std::chrono::seconds(10), Describe(kind),
                   [&] { ExpectRefusedUnchanged(Describe(kind)); });
    fs::remove(fs::path(dir.Path()) / "gamesave.001");
  }
}

// As root every file is readable: the load then runs in a child as nobody.
TEST_F(LoadFailures, AnUnreadableFileChangesNothing) {
  // The bytes are good, so the missing permission is the only reason left for the load to fail.
  WriteSavedFile(dir, valid);
  fs::permissions(fs::path(dir.Path()) / "gamesave.001", fs::perms::none);
  // Nobody needs the execute bit to pass through the directory; without it the load would fail on
  // the path and never reach the file's own permissions.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec);
  // The child works on its own copy of the game, so the comparison has to be made there, and only
  // a number comes back.
  const int status = RunInChild(/*as_nobody=*/geteuid() == 0, [this] {
    const GameSnapshot before = SnapshotOf(Game());
    if (LoadGame(Game())) return 1;
    return FirstChange(before, SnapshotOf(Game())).empty() ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: it loaded, 2: something changed";
  // The check above is an EXPECT, so this runs after a failure too and the file does not stay
  // locked.
  fs::permissions(fs::path(dir.Path()) / "gamesave.001", fs::perms::owner_all);
}

}  // namespace
}  // namespace quill::test
