// The strong computer's choice with three to eight players. Between two of its turns every
// other player moves once, so a threat of its own meets several blockers while another
// player's threat may meet only the computer. Each candidate is scored by what follows it:
// the lines and pairs of every player, the wins at once and the open fours each player can
// make, weighed by how soon that player moves and by the chance that the players moving
// before it block, and the captures each player has before the computer moves again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "play/board_model.h"

namespace quill {

struct ManyPlayerFigures {
  int nodes = 0;  // positions scored
  bool clock_cap_hit = false;
};

// The cell the player chooses among `moves` (empty cells near stones, the most promising
// first); `moves` is not empty. `random_below(n)` gives 0 .. n - 1.
int ChooseManyPlayerMove(BoardModel& b, int player, const std::vector<int>& moves,
                         const std::function<int(int)>& random_below,
                         const std::function<uint64_t()>& clock_ms, ManyPlayerFigures* figures);

}  // namespace quill
