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
  static constexpr size_t NameOffset(int k) { return kNames + 9 * static_cast<size_t>(k - 1); }
  static constexpr size_t CapturesOffset(int k) {
    return kCaptures + 2 * static_cast<size_t>(k - 1);
  }
  // Player k's pair n (1..5), stone m (1..2).
  static constexpr size_t CapturedStoneOffset(int k, int n, int m) {
    return kCapturedStones + 20 * static_cast<size_t>(k - 1) + 4 * static_cast<size_t>(n - 1) +
           2 * static_cast<size_t>(m - 1);
  }
  // Entry i = 1..616 of a 616-word table at base.
  static constexpr size_t EntryOffset(size_t base, int i) {
    return base + 2 * static_cast<size_t>(i - 1);
  }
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
