// All game state: the lists kept beside the screen, the players, the captures, the
// turn, take-back and options, and the flags the menus, the turn loop and the saving code
// use to talk to each other. One record; its tables are numbered from 1 (players 1..8,
// list entries 1..616, pairs 1..5, stones 1..2; rules/numbered_table.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "rules/board_geometry.h"
#include "rules/numbered_table.h"

namespace quill {

// A player name: at most 8 letters A..Z.
struct PlayerName {
  uint8_t length = 0;
  std::array<char, 8> letters{};
  std::string_view view() const { return {letters.data(), length}; }
};

struct GameRecord {
  // players
  int PlayerCount = 0;
  int CurrentPlayer = 0;
  PlayerTable<PlayerName> PlayerNames{};

  // the lists kept beside the screen
  PointTable<Point> FreePoints{};
  int FreeCount = 0;
  MoveTable<int> MoveX{};  // MoveLog: one entry per stone on the board
  MoveTable<int> MoveY{};
  MoveTable<int> MovePlayer{};
  int MoveCount = 0;

  // captures: pairs per player, and for player p's n-th pair the player number (1..8)
  // of its stone m (1 = the stone that stood farther from the capturing stone)
  PlayerTable<int> Captures{};
  PlayerTable<PairTable<StoneTable<int>>> CapturedStones{};

  // turn and cursor
  int CursorX = 0;
  int CursorY = 0;
  int CursorIndex = 0;
  int MarkerY = 0;
  int ProbeX = 0;
  int ProbeY = 0;
  int ProbeColour = 0;
  int OwnColour = 0;
  uint8_t LastKey = 0;

  // take-back
  PlayerTable<uint8_t> TakeBackArmed{};
  int UndoX = 0;
  int UndoY = 0;
  int UndoFreeIndex = 0;
  int UndoMarkerY = 0;

  // options
  uint8_t SoundOn = 1;
  uint8_t TakeBackOn = 0;
  uint8_t AlertOn = 0;

  // the picture to decode next
  std::string PictureName;

  // flags, 0 or 1
  uint8_t BoardShown = 0;
  uint8_t NothingToSave = 0;
  uint8_t ResumedFromSave = 0;
  uint8_t OptionsFromMenu = 0;
  uint8_t RestartRequested = 0;
  uint8_t FiveInRow = 0;
  uint8_t CaptureThisMove = 0;
  uint8_t CaptureWin = 0;
  uint8_t ScreenShown = 0;
  uint8_t TakeBackPending = 0;
  uint8_t GameOver = 0;
  uint8_t NewGameStarted = 0;
  uint8_t QuitRequested = 0;

  // the shell
  int MenuChoice = 1;
  HeapMarker MenuHeapMark{};
  uint8_t StartTextAttribute = 0x07;
  int DisplayDriver = 0;
  int DisplayMode = 0;
  uint8_t GraphicsOk = 0;
};

}  // namespace quill
