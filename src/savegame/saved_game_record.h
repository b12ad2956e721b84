// The saved-game record: 6419 bytes, the whole of gamesave.001. Integers are 16-bit
// little-endian. One record buffer lives for the whole run (see World): loading draws the
// roster and the captured stones from it, and its unused bytes carry what earlier saves
// and loads left there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/game_record.h"

namespace quill {

inline constexpr std::string_view kSavedGameFileName = "gamesave.001";
inline constexpr size_t kSavedGameBytes = 6419;

struct SavedGameRecord {
  static constexpr size_t kNextPlayerMinusOne = 0;
  static constexpr size_t kMoveCount = 2;
  static constexpr size_t kFreeCount = 4;
  static constexpr size_t kPlayerCount = 6;
  static constexpr size_t kNames = 8;      // 8 slots of 9 bytes: length, 8 letters
  static constexpr size_t kCaptures = 80;  // word per player
  static constexpr size_t kCapturedStones = 96;
  static constexpr size_t kMoveX = 256;
  static constexpr size_t kMoveY = 1488;
  static constexpr size_t kMovePlayer = 2720;
  static constexpr size_t kFreeX = 3952;
  static constexpr size_t kFreeY = 5184;
  static constexpr size_t kSoundOn = 6416;
  static constexpr size_t kTakeBackOn = 6417;
  static constexpr size_t kAlertOn = 6418;

  std::array<uint8_t, kSavedGameBytes> bytes{};

  int Word(size_t offset) const {
    return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  }
  void SetWord(size_t offset, int value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  // Player k = 1..8.
  static constexpr size_t NameOffset(int k) { return kNames + kNameBytes * (k - 1); }
  static constexpr size_t CapturesOffset(int k) { return kCaptures + kWordBytes * (k - 1); }
  // Player k's pair n (1..5), stone m (1..2).
  static constexpr size_t CapturedStoneOffset(int k, int n, int m) {
    return kCapturedStones + kStonesBytes * (k - 1) + kPairBytes * (n - 1) + kWordBytes * (m - 1);
  }
  // Entry i = 1..616 of a 616-word table at base.
  static constexpr size_t EntryOffset(size_t base, int i) { return base + kWordBytes * (i - 1); }

  // The fields' sizes.
  static constexpr size_t kWordBytes = 2;
  static constexpr size_t kNameBytes = 9;
  static constexpr size_t kPairBytes = 2 * kWordBytes;
  static constexpr size_t kStonesBytes = kPairsToWin * kPairBytes;  // one player's pairs
  static constexpr size_t kTableBytes = kPoints * kWordBytes;       // a word per point

  // Each field begins where the one before it ends and the last ends the file, so a field
  // that moves or grows stops the build.
  static_assert(kNextPlayerMinusOne == 0);
  static_assert(kMoveCount == kNextPlayerMinusOne + kWordBytes);
  static_assert(kFreeCount == kMoveCount + kWordBytes);
  static_assert(kPlayerCount == kFreeCount + kWordBytes);
  static_assert(kNames == kPlayerCount + kWordBytes);
  static_assert(kCaptures == kNames + kMostPlayers * kNameBytes);
  static_assert(kCapturedStones == kCaptures + kMostPlayers * kWordBytes);
  static_assert(kMoveX == kCapturedStones + kMostPlayers * kStonesBytes);
  static_assert(kMoveY == kMoveX + kTableBytes);
  static_assert(kMovePlayer == kMoveY + kTableBytes);
  static_assert(kFreeX == kMovePlayer + kTableBytes);
  static_assert(kFreeY == kFreeX + kTableBytes);
  static_assert(kSoundOn == kFreeY + kTableBytes);
  static_assert(kTakeBackOn == kSoundOn + 1);
  static_assert(kAlertOn == kTakeBackOn + 1);
  static_assert(kSavedGameBytes == kAlertOn + 1);
  static_assert(sizeof(bytes) == kSavedGameBytes);
};

// The largest capture count a game still in play can hold: the fifth pair wins.
inline constexpr int kMaxCapturesInPlay = 4;

// Whether the record is a game: the counts, the player to move, every listed point, the
// players of the moves, the names, the captures and the options within their limits, and
// every point of the board exactly once in the move log or the free list. Bytes that
// carry no meaning are not looked at.
bool RecordIsGame(const SavedGameRecord& record);

// Writes the game in progress into the record field by field: the player to move less
// one, the counts, the names, captures and captured stones of players 1..PlayerCount,
// the whole move log, free points 1..FreeCount and the options. Bytes that carry no
// meaning keep what they held.
void FillSavedGame(const GameRecord& g, SavedGameRecord& record);

}  // namespace quill
