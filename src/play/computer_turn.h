// The computer's seats. A seat named COMPUTER (the strong player) or ROBOT (the easy
// one) is played by the computer through the turn's own key handling: while its roster
// stone blinks, the keys of that moment work as in any turn and, when no key came, the
// computer's Enter goes into the type-ahead buffer; in the cursor phase it puts in one
// cursor key per blink, walking to its chosen point, then Enter. Function keys and S
// typed while its cursor walks are held for the next turn's blink; other keys typed
// during its turn are dropped. It never leaves the turn looking for a key that is not
// there, so a computer's turn waits for nobody.
#pragma once

#include <vector>

#include "platform/key_buffer.h"
#include "play/computer_search.h"
#include "rules/game.h"

namespace quill {

inline constexpr std::string_view kStrongComputerName = "COMPUTER";
inline constexpr std::string_view kEasyComputerName = "ROBOT";

// Whether the player's seat is the computer's, and which one.
bool IsComputerSeat(const GameRecord& g, int player);
ComputerKind ComputerKindOfSeat(const GameRecord& g, int player);

// The cursor keys that walk from `from` to every point the cursor can reach on the
// board model (the shortest walks, Enter not included); the cell's entry is empty for
// the start and for points out of reach (reachable[cell] false).
struct CursorWalks {
  CellSet reachable{};
  std::array<int, BoardModel::kCells> from_cell{};
  std::array<uint8_t, BoardModel::kCells> key{};
  std::vector<uint8_t> KeysTo(int cell) const;
};
CursorWalks FindCursorWalks(const BoardModel& board, Point from);

// Roster blinks before the computer's Enter: about half a second, or two seconds when
// take-back is on and a person placed the stone just before.
int ComputerRosterBlinks(const GameRecord& g);

// The keys typed and not yet read are dropped (a computer's win leaves them to no one).
void DropTypedKeys(Game& g);

// One turn's part of the computer; PlayTurn keeps one for the turn.
class ComputerTurn {
 public:
  explicit ComputerTurn(Game& g) : g_(g) {}
  ComputerTurn(const ComputerTurn&) = delete;
  ComputerTurn& operator=(const ComputerTurn&) = delete;

  // After each blink's pauses, before the turn looks for a key: false when the turn must
  // not look (the computer's turn with nothing in the buffer yet).
  bool AfterRosterBlink();
  bool AfterCursorBlink();
  // The stone is placed: keys typed meanwhile are sorted as during the walk, and while
  // the game goes on the held function keys and S go back into the buffer for the next
  // turn's blink.
  void AfterPlacement(bool game_goes_on);

 private:
  std::vector<KeyStroke> DrainKeys();
  void Plan();

  Game& g_;
  int roster_blinks_ = 0;
  bool planned_ = false;
  bool computer_placed_ = false;
  std::vector<uint8_t> walk_;
  size_t walked_ = 0;
  std::vector<KeyStroke> held_;
};

}  // namespace quill
