/*
 * Plays a computer seat by pushing keys into the game's own key buffer, where the turn reads them
 * like typed ones. During the roster phase it counts blinks and pushes Enter if no kept key came.
 * The first cursor blink plans a walk, and each cursor blink pushes one key of it, then Enter. A
 * breadth-first search over cursor steps supplies both the cells the move may be chosen from and
 * the keys leading there. Function keys and S are held during the walk and handed back after
 * placement.
 */
#include "play/computer_turn.h"

#include <deque>

#include "platform/key_codes.h"
#include "play/cursor_keys.h"
#include "play/take_back.h"

namespace quill {

namespace {

constexpr int kShortRosterBlinks = 2;  // 2 x 275 ms
constexpr int kLongRosterBlinks = 7;   // 7 x 275 ms, time for the person to press S
constexpr std::array<uint8_t, 8> kWalkKeys = {kKeyRight, kKeyLeft, kKeyDown, kKeyUp,
                                              kKeyPgDn,  kKeyHome, kKeyPgUp, kKeyEnd};

// A key without an ascii code is known by its scan code.
uint8_t CodeOf(const KeyStroke& k) {
  return UpperCaseKey(k.ascii == 0 ? k.scan : k.ascii);
}

// The keys a person may use during a computer's turn: the function keys and S.
bool IsKeptKey(const KeyStroke& k) {
  const uint8_t code = CodeOf(k);
  return IsFunctionKey(code) || code == kKeyTakeBack;
}

}  // namespace

bool IsComputerSeat(const GameRecord& g, int player) {
  // The range check comes first because the number indexes PlayerNames.
  if (player < 1 || player > 8) return false;
  const auto name = g.PlayerNames[player].view();
  return name == kStrongComputerName || name == kEasyComputerName;
}

// Any name other than ROBOT gives kStrong, so ask IsComputerSeat first.
ComputerKind ComputerKindOfSeat(const GameRecord& g, int player) {
  return g.PlayerNames[player].view() == kEasyComputerName ? ComputerKind::kEasy
                                                           : ComputerKind::kStrong;
}

std::vector<uint8_t> CursorWalks::KeysTo(int cell) const {
  std::vector<uint8_t> keys;
  if (!reachable[cell]) return keys;
  // Follows the links back from the cell to the start, whose from_cell is -1; the keys come out
  // last first and are reversed below.
  for (int c = cell; from_cell[c] >= 0; c = from_cell[c]) keys.push_back(key[c]);
  return {keys.rbegin(), keys.rend()};
}

CursorWalks FindCursorWalks(const BoardModel& board, Point from) {
  CursorWalks w;
  w.from_cell.fill(-1);
  const int start = BoardModel::CellOfPoint(from);
  w.reachable[start] = true;
  // First in, first out: cells are reached in order of key count, so the first key to reach a cell
  // ends a shortest walk.
  std::deque<int> queue{start};
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    const Point at = BoardModel::PointOfCell(cell);
    for (const uint8_t key : kWalkKeys) {
      // As the cursor does: step by the key until an empty point, at the latest back here.
      Point to = at;
      do {
        to = StepCursor(to, key);
      } while (!(to == at) && !board.IsEmpty(BoardModel::CellOfPoint(to)));
      const int next = BoardModel::CellOfPoint(to);
      // A key that finds no other empty point comes back to its own cell, already reachable, and
      // adds nothing.
      if (w.reachable[next]) continue;
      w.reachable[next] = true;
      w.from_cell[next] = cell;
      w.key[next] = key;
      queue.push_back(next);
    }
  }
  return w;
}

int ComputerRosterBlinks(const GameRecord& g) {
  // Seats wrap: with three players, the one before player 1 is player 3.
  const int previous = g.CurrentPlayer == 1 ? g.PlayerCount : g.CurrentPlayer - 1;
  const bool person_may_take_back = g.TakeBackOn && previous >= 1 && previous <= 8 &&
                                    g.TakeBackArmed[previous] && !IsComputerSeat(g, previous);
  return person_may_take_back ? kLongRosterBlinks : kShortRosterBlinks;
}

std::vector<KeyStroke> ComputerTurn::DrainKeys() {
  KeyBuffer& keys = g_.platform.Keys();
  std::vector<KeyStroke> strokes;
  while (keys.HasCode()) {
    const uint8_t code = keys.PopCode();
    // A zero code followed by another is one key with a scan code: 0, 72 becomes {0, 72}. A zero
    // at the very end stays a key by itself.
    if (code == 0 && keys.HasCode()) {
      strokes.push_back(KeyStroke{0, keys.PopCode()});
    } else {
      strokes.push_back(KeyStroke{code, 0});
    }
  }
  return strokes;
}

bool ComputerTurn::AfterRosterBlink() {
  if (!IsComputerSeat(g_, g_.CurrentPlayer)) return true;
  KeyBuffer& keys = g_.platform.Keys();
  ++roster_blinks_;
  // Keys before the first function key or S are dropped; from there on they stay, so a
  // function key's own questions get their answers.
  const auto strokes = DrainKeys();
  size_t first = 0;
  while (first < strokes.size() && !IsKeptKey(strokes[first])) ++first;
  // Typed x, S, y leaves S, y in the buffer.
  for (size_t i = first; i < strokes.size(); ++i) keys.Push(strokes[i]);
  if (keys.HasCode()) return true;
  if (roster_blinks_ < ComputerRosterBlinks(g_)) return false;
  keys.Push(KeyStroke{kKeyEnter, 0});
  return true;
}

void ComputerTurn::Plan() {
  planned_ = true;
  const BoardModel board = BoardModel::FromRecord(g_);
  const CursorWalks walks = FindCursorWalks(board, Point{g_.CursorX, g_.CursorY});
  Platform& p = g_.platform;
  int cell = -1;
  if (g_.ComputerChoice) {
    cell = BoardModel::CellOfPoint(g_.ComputerChoice(g_));
  } else {
    cell = ChooseComputerMove(
        board, g_.CurrentPlayer, ComputerKindOfSeat(g_, g_.CurrentPlayer), walks.reachable,
        [&p](int n) { return p.RandomBelow(n); }, nullptr, [&p] { return p.HostClockMs(); });
  }
  // With no cell, an unreachable one or the cursor's own, the walk is empty and Enter is the first
  // key pushed.
  walk_ = cell >= 0 ? walks.KeysTo(cell) : std::vector<uint8_t>{};
  walked_ = 0;
}

bool ComputerTurn::AfterCursorBlink() {
  if (!IsComputerSeat(g_, g_.CurrentPlayer)) return true;
  for (const KeyStroke& k : DrainKeys())
    if (IsKeptKey(k)) held_.push_back(k);
  if (!planned_) Plan();
  // Tested before walked_ advances: a walk of three keys takes three calls, and the fourth pushes
  // Enter and sets the flag AfterPlacement relies on.
  computer_placed_ = walked_ >= walk_.size();
  const uint8_t key = computer_placed_ ? kKeyEnter : walk_[walked_++];
  g_.platform.Keys().Push(KeyStroke{key, 0});
  return true;
}

void DropTypedKeys(Game& g) {
  KeyBuffer& keys = g.platform.Keys();
  while (keys.HasCode()) keys.PopCode();
}

void ComputerTurn::AfterPlacement(bool game_goes_on) {
  if (!computer_placed_) return;
  for (const KeyStroke& k : DrainKeys())
    if (IsKeptKey(k)) held_.push_back(k);
  // When the game is over the held keys are not pushed back, and the buffer stays drained.
  if (!game_goes_on) return;
  for (const KeyStroke& k : held_) g_.platform.Keys().Push(k);
}

}  // namespace quill
