// The strong computer's search with three to eight players. Between two of its turns every
// other player moves, so each of them is modelled: in seat order, each takes its own win,
// else most likely blocks a win of another player, else plays one of its best line moves
// (the best two or three, with chances from their pattern order and from that player's
// own view of the position after them). A move's score is the mean of what the computer
// can expect over those replies and over the replies of plain players (a win, a block,
// the best pattern move), each followed by its best next move: its lines and pairs
// against the best of the others', the wins each player is heading for and how many
// players move before them to block, and the pairs each player can take before the
// computer moves again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "play/board_model.h"

namespace quill {

struct RoundFigures {
  int nodes = 0;  // positions scored and move lists made, in search nodes
  bool clock_cap_hit = false;
};

// The cell the player chooses among `moves` (empty cells near stones, any order); `moves`
// is not empty. `random_below(n)` gives 0 .. n - 1; it is called only in the opening, to
// vary among moves scored near the best. `clock_ms` caps the thinking time as a safeguard;
// the node budget decides.
int ChooseRoundMove(BoardModel& b, int player, const std::vector<int>& moves,
                    const std::function<int(int)>& random_below,
                    const std::function<uint64_t()>& clock_ms, RoundFigures* figures);

}  // namespace quill
