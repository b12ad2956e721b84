/*
 * Checks that a saved record describes a possible game, and fills a record from the game in
 * progress. RecordIsGame tests the counts first, because the later checks use them as loop bounds
 * and offsets into the record. FillSavedGame writes the same fields and checks nothing itself.
 */
#include "savegame/saved_game_record.h"

#include <bitset>

#include "rules/board_geometry.h"

namespace quill {

namespace {

using Record = SavedGameRecord;

// The point's number 0..615, or -1 when (x, y) is no point of the board.
int PointNumber(int x, int y) {
  if (!IsBoardPoint(x, y)) return -1;
  return GridIndex(Point{x, y});
}

bool IsOption(uint8_t value) {
  return value == 0 || value == 1;
}

bool NamesAreNames(const Record& r, int players) {
  for (int k = 1; k <= players; ++k) {
    const size_t at = Record::NameOffset(k);
    // The length byte comes first and the letters follow it: ANN is 3, A, N, N.
    const int length = r.bytes[at];
    if (length < 1 || length > 8) return false;  // every player has a name
    for (int i = 1; i <= length; ++i) {
      const uint8_t letter = r.bytes[at + static_cast<size_t>(i)];
      if (letter < 'A' || letter > 'Z') return false;
    }
  }
  return true;
}

bool CapturesAreCaptures(const Record& r, int players) {
  for (int k = 1; k <= players; ++k) {
    const int pairs = r.Word(Record::CapturesOffset(k));
    // Tested before the loop, which uses the count to reach into the table of captured stones.
    if (pairs < 0 || pairs > kMaxCapturesInPlay) return false;
    for (int n = 1; n <= pairs; ++n) {
      for (int m = 1; m <= 2; ++m) {
        const int s = r.Word(Record::CapturedStoneOffset(k, n, m));
        if (s < 1 || s > 8) return false;
      }
    }
  }
  return true;
}

// Every point once, in the log or the free list.
bool PointsCoverTheBoard(const Record& r, int moves, int players) {
  // Needs moves in 0..kPoints. Log and free list together give exactly kPoints entries, and take
  // refuses a point off the board or seen before, so passing means that each point is either
  // occupied once or free once.
  std::bitset<kPoints> seen;
  auto take = [&seen](int x, int y) {
    const int n = PointNumber(x, y);
    // The negative number must be refused before it can index the set.
    if (n < 0 || seen[n]) return false;
    seen[n] = true;
    return true;
  };
  for (int m = 1; m <= moves; ++m) {
    const int player = r.Word(Record::EntryOffset(Record::kMovePlayer, m));
    if (player < 1 || player > players) return false;
    if (!take(r.Word(Record::EntryOffset(Record::kMoveX, m)),
              r.Word(Record::EntryOffset(Record::kMoveY, m))))
      return false;
  }
  for (int i = 1; i <= kPoints - moves; ++i) {
    if (!take(r.Word(Record::EntryOffset(Record::kFreeX, i)),
              r.Word(Record::EntryOffset(Record::kFreeY, i))))
      return false;
  }
  return seen.all();
}

}  // namespace

// Cheap tests of single values come first and guard the rest: the player count bounds the name and
// capture loops, the move count those over the points.
bool RecordIsGame(const Record& r) {
  const int players = r.Word(Record::kPlayerCount);
  if (players < 2 || players > 8) return false;
  const int to_move_less_one = r.Word(Record::kNextPlayerMinusOne);
  // Stored one less than the player to move, hence 0 to players - 1: with three players 0, 1 or 2.
  if (to_move_less_one < 0 || to_move_less_one >= players) return false;
  const int moves = r.Word(Record::kMoveCount);
  if (moves < 0 || moves > kPoints) return false;
  // Fixes the free count from the move count, so PointsCoverTheBoard can work from the moves
  // alone.
  if (r.Word(Record::kFreeCount) != kPoints - moves) return false;
  if (!IsOption(r.bytes[Record::kSoundOn]) || !IsOption(r.bytes[Record::kTakeBackOn]) ||
      !IsOption(r.bytes[Record::kAlertOn]))
    return false;
  return NamesAreNames(r, players) && CapturesAreCaptures(r, players) &&
         PointsCoverTheBoard(r, moves, players);
}

// The record is not cleared first: names and captures of players above PlayerCount and free
// entries past FreeCount keep what the buffer held. RecordIsGame does not look at those.
void FillSavedGame(const GameRecord& g, Record& r) {
  // The game loop adds one before the first turn after a load, so player 1 to move is stored as 0.
  r.SetWord(Record::kNextPlayerMinusOne, g.CurrentPlayer - 1);
  r.SetWord(Record::kMoveCount, g.MoveCount);
  r.SetWord(Record::kFreeCount, g.FreeCount);
  r.SetWord(Record::kPlayerCount, g.PlayerCount);
  for (int k = 1; k <= g.PlayerCount && k <= 8; ++k) {
    const PlayerName& name = g.PlayerNames[k];
    const size_t at = Record::NameOffset(k);
    r.bytes[at] = name.length;
    // The second bound keeps the copy inside the letters array, whatever the length byte says.
    for (size_t i = 0; i < name.length && i < name.letters.size(); ++i) {
      r.bytes[at + 1 + i] = static_cast<uint8_t>(name.letters[i]);
    }
    const int pairs = g.Captures[k];
    r.SetWord(Record::CapturesOffset(k), pairs);
    // The limit of 5 bounds the table access only; the count stored above is not cut.
    for (int n = 1; n <= pairs && n <= 5; ++n) {
      for (int m = 1; m <= 2; ++m) {
        r.SetWord(Record::CapturedStoneOffset(k, n, m), g.CapturedStones[k][n][m]);
      }
    }
  }
  // The whole log is written, also the entries past MoveCount, just as TakeSavedGame reads it
  // back.
  for (int m = 1; m <= kPoints; ++m) {
    r.SetWord(Record::EntryOffset(Record::kMoveX, m), g.MoveX[m]);
    r.SetWord(Record::EntryOffset(Record::kMoveY, m), g.MoveY[m]);
    r.SetWord(Record::EntryOffset(Record::kMovePlayer, m), g.MovePlayer[m]);
  }
  for (int i = 1; i <= g.FreeCount && i <= kPoints; ++i) {
    const Point& point = g.FreePoints[i];
    r.SetWord(Record::EntryOffset(Record::kFreeX, i), point.x);
    r.SetWord(Record::EntryOffset(Record::kFreeY, i), point.y);
  }
  r.bytes[Record::kSoundOn] = g.SoundOn;
  r.bytes[Record::kTakeBackOn] = g.TakeBackOn;
  r.bytes[Record::kAlertOn] = g.AlertOn;
}

}  // namespace quill
