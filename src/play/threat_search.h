// Searches for a win by threats: continuous fours (each move makes a four, so the others
// must answer it at once) and, within a budget, fours and threes (a three is a move after
// which the player would have a quick win by fours). Between two of the attacker's moves
// the other players together answer with one stone: a block of the winning point, or a
// capture that takes a stone out of the line. With two players that is the game itself;
// with more it overrates the attacker, which is the safe side for a defender.
// Captures are played by the rules, so a four that can be captured away is no threat, and
// a capture that gives the fifth pair is a win like a five.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "play/board_model.h"

namespace quill {

// Whether the player would win with one more stone (a five or the fifth pair).
bool CanWinAtOnce(const BoardModel& b, int player);
// Whether any player other than `player` could win with one more stone.
bool OtherCanWinAtOnce(const BoardModel& b, int player);

class ThreatSearch {
 public:
  explicit ThreatSearch(int node_budget) : node_budget_(node_budget) {}

  // The first move of a win by continuous fours for `attacker`, who is to move and
  // cannot win at once; -1 when none is found with at most `max_fours` fours.
  int FindFourWin(BoardModel& b, int attacker, int max_fours);
  // The same with threes among the fours (`max_moves` threats, the last ones fours).
  int FindThreatWin(BoardModel& b, int attacker, int max_moves);

  // The cells where the player's stone makes a four or a five (no other stone in its
  // window of five points).
  void FourMoves(const BoardModel& b, int player, std::vector<int>& out);
  // The cells where the player's stone would win at once.
  void WinningCells(const BoardModel& b, int player, std::vector<int>& out);
  // The cells where the player's stone makes a three: a window of five points with three of
  // its stones, none of another player's, and room for the fourth.
  void ThreeMoves(const BoardModel& b, int player, std::vector<int>& out);

  int Nodes() const { return nodes_; }
  bool OutOfBudget() const { return nodes_ >= node_budget_; }
  void AddBudget(int nodes) { node_budget_ = nodes_ + nodes; }

 private:
  struct Reply {
    int cell;
    int player;
  };
  bool FourWin(BoardModel& b, int attacker, int fours_left, int* first);
  bool ThreatWin(BoardModel& b, int attacker, int moves_left, int* first);
  // The others to move against the attacker's threat: whether every answer loses. A four
  // in answer is blocked and answered again, at most `counters_left` times.
  bool RepliesLose(BoardModel& b, int attacker, int moves_left, int counters_left);
  static constexpr int kCounterFours = 3;
  // Every stone of the others that might take the attacker's threat away.
  void Defences(const BoardModel& b, int attacker, bool against_three, std::vector<Reply>& out);
  void WindowCells(const BoardModel& b, int player, int stones, std::vector<int>& out);
  uint32_t NextStamp();

  int node_budget_;
  int nodes_ = 0;
  uint32_t stamp_ = 0;
  std::array<uint32_t, BoardModel::kCells * 4> window_seen_{};
  std::array<uint32_t, BoardModel::kCells> cell_seen_{};
};

}  // namespace quill
