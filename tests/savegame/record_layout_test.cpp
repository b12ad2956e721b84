// The saved-game file byte for byte: every field at its offset, little-endian words.
#include <gtest/gtest.h>

#include <string>

#include "savegame/load_game.h"
#include "savegame/save_game.h"
#include "tests/savegame/saved_game_fixture.h"

namespace quill::test {
namespace {

int WordAt(const std::string& bytes, size_t offset) {
  return static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8);
}
int ByteAt(const std::string& bytes, size_t offset) {
  return static_cast<uint8_t>(bytes[offset]);
}

using RecordLayout = SavedGameTest;

// The offsets are written out from the file's table, not taken from the code's constants.
TEST_F(RecordLayout, AKnownGameSavedPutsEveryFieldAtItsOffset) {
  ASSERT_TRUE(SaveGame(Game()));
  const std::string bytes = ReadSavedFile(dir);
  ASSERT_EQ(bytes.size(), 6419u);
  struct Field {
    const char* name;
    size_t offset;
    bool word;
    int value;
  };
  const Field fields[] = {
      {"player to move less one", 0, true, 1},
      {"MoveCount", 2, true, 7},
      {"FreeCount", 4, true, 609},
      {"PlayerCount", 6, true, 3},
      {"name 1 length", 8, false, 3},
      {"name 1 letter 1", 9, false, 'A'},
      {"name 1 letter 3", 11, false, 'N'},
      {"name 2 length", 17, false, 2},
      {"name 2 letter 2", 19, false, 'O'},
      {"name 3 length", 26, false, 8},
      {"name 3 letter 8", 34, false, 'W'},
      {"Captures 1", 80, true, 2},
      {"Captures 2", 82, true, 0},
      {"Captures 3", 84, true, 0},
      {"player 1 pair 1 stone 1", 96, true, 2},
      {"player 1 pair 1 stone 2", 98, true, 2},
      {"player 1 pair 2 stone 1", 100, true, 3},
      {"player 1 pair 2 stone 2", 102, true, 3},
      {"MoveX 1 (e5)", 256, true, 245},
      {"MoveY 1 (e5)", 1488, true, 40},
      {"MovePlayer 1", 2720, true, 1},
      {"MoveX 5 (B22)", 256 + 8, true, 613},
      {"MoveY 5 (B22)", 1488 + 8, true, 176},
      {"MovePlayer 5", 2720 + 8, true, 2},
      {"MoveX 7 (f7)", 256 + 12, true, 261},
      {"MoveY 7 (f7)", 1488 + 12, true, 56},
      {"MovePlayer 7", 2720 + 12, true, 1},
      // a1 was taken, so free entry 1 is b1; the last free entry is A22 (B22 was taken)
      {"free x 1 (b1)", 3952, true, 197},
      {"free y 1 (b1)", 5184, true, 8},
      {"free x 609 (A22)", 3952 + 2 * 608, true, 597},
      {"free y 609 (A22)", 5184 + 2 * 608, true, 176},
      {"SoundOn", 6416, false, 0},
      {"TakeBackOn", 6417, false, 1},
      {"AlertOn", 6418, false, 0},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(f.word ? WordAt(bytes, f.offset) : ByteAt(bytes, f.offset), f.value) << f.name;
  }
  EXPECT_EQ(Game().NothingToSave, 1);
}

TEST_F(RecordLayout, PlayerEightOfEightToMoveIsStoredAsSeven) {
  Game().PlayerCount = 8;
  Game().CurrentPlayer = 8;
  ASSERT_TRUE(SaveGame(Game()));
  EXPECT_EQ(WordAt(ReadSavedFile(dir), 0), 7);
}

// Saving, loading and saving again: the same bytes, the unused ones included (the buffer
// keeps what the load brought).
TEST_F(RecordLayout, SaveLoadSaveGivesTheSameBytes) {
  // Leftovers in bytes without meaning: a log entry after MoveCount, a fourth name slot.
  Game().MoveX[8] = 501;
  Game().SavedGame.bytes[SavedGameRecord::NameOffset(4)] = 5;
  ASSERT_TRUE(SaveGame(Game()));
  const std::string first = ReadSavedFile(dir);
  Game().BoardShown = 1;
  ASSERT_TRUE(LoadGame(Game()));
  ++Game().CurrentPlayer;  // the game loop hands the turn on before the first turn
  world.host.AddKey(KeyStroke{'y', 0}, 0);
  ASSERT_TRUE(SaveGame(Game()));
  EXPECT_EQ(FirstDifferentByte(ReadSavedFile(dir), first), "");
  EXPECT_EQ(WordAt(first, 256 + 2 * 7), 501);
  EXPECT_EQ(ByteAt(first, 8 + 27), 5);
}

// A record written by hand from the table: two players, BEA and CY, three stones, player
// 2 to move, one pair taken by player 2, sound on, alert on.
TEST_F(RecordLayout, AHandWrittenRecordLoadsTheBoardItDescribes) {
  std::string bytes(6419, '\0');
  auto word = [&bytes](size_t offset, int value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
  };
  word(0, 1);
  word(2, 3);
  word(4, 613);
  word(6, 2);
  bytes.replace(8, 4,
                "\x03"
                "BEA");
  bytes.replace(17, 3,
                "\x02"
                "CY");
  word(82, 1);
  word(96 + 20, 1);
  word(96 + 20 + 2, 1);
  const int moves[3][3] = {{181, 8, 1}, {197, 16, 2}, {613, 176, 1}};  // a1 b2 B22
  for (int m = 0; m < 3; ++m) {
    word(256 + 2 * m, moves[m][0]);
    word(1488 + 2 * m, moves[m][1]);
    word(2720 + 2 * m, moves[m][2]);
  }
  int i = 0;
  for (int y = 8; y <= 176; y += 8) {
    for (int x = 181; x <= 613; x += 16) {
      if ((x == 181 && y == 8) || (x == 197 && y == 16) || (x == 613 && y == 176)) continue;
      word(3952 + 2 * i, x);
      word(5184 + 2 * i, y);
      ++i;
    }
  }
  bytes[6416] = 1;
  bytes[6418] = 1;
  dir.Write("gamesave.001", bytes);

  World& w = Game();
  w.BoardShown = 1;
  ASSERT_TRUE(LoadGame(w));
  EXPECT_EQ(StoneAt(w, "a1"), 1);
  EXPECT_EQ(StoneAt(w, "b2"), 2);
  EXPECT_EQ(StoneAt(w, "B22"), 1);
  EXPECT_EQ(StoneAt(w, "e5"), 0) << "the known game's stones are gone";
  EXPECT_TRUE(ListsAgreeWithBoard(w));
  EXPECT_EQ(w.CurrentPlayer, 1) << "the game loop moves on to player 2";
  EXPECT_EQ(w.PlayerCount, 2);
  EXPECT_EQ(w.PlayerNames[1].view(), "BEA");
  EXPECT_EQ(w.PlayerNames[2].view(), "CY");
  EXPECT_EQ(w.Captures[1], 0);
  EXPECT_EQ(w.Captures[2], 1);
  EXPECT_TRUE(
      ShowsImage(w.platform, SmallStoneX(1), SmallStoneY(2, 1), w.images.SmallStoneImages[1]));
  EXPECT_EQ(w.SoundOn, 1);
  EXPECT_EQ(w.TakeBackOn, 0);
  EXPECT_EQ(w.AlertOn, 1);
  EXPECT_EQ(w.ResumedFromSave, 1);
  EXPECT_EQ(w.NothingToSave, 1);
}

// The load waits 500 ms after the roster and again after the stones.
TEST_F(RecordLayout, ALoadTakesTwoHalfSeconds) {
  ASSERT_TRUE(SaveGame(Game()));
  const uint64_t before_ms = world.host.NowMs();
  Game().BoardShown = 1;
  ASSERT_TRUE(LoadGame(Game()));
  EXPECT_EQ(world.host.NowMs() - before_ms, 1000u);
}

}  // namespace
}  // namespace quill::test
