/*
 * Checks captures and move owners first, stopping at the first fault, then leaves the lists and
 * the screen to ListsAgreeWithBoard.
 */
#include "tests/support/rules/invariants.h"

#include "tests/support/rules/board_position.h"

namespace quill::test {

::testing::AssertionResult GameInvariantsHold(const Game& g) {
  for (int k = 1; k <= 8; ++k) {
    if (g.Captures[k] < 0 || g.Captures[k] > 5)
      return ::testing::AssertionFailure()
             << "player " << k << " holds " << g.Captures[k] << " pairs";
  }
  // Bounded by kPoints because MoveCount's own range is checked only in the last call.
  for (int i = 1; i <= g.MoveCount && i <= kPoints; ++i) {
    if (g.MovePlayer[i] < 1 || g.MovePlayer[i] > g.PlayerCount)
      return ::testing::AssertionFailure()
             << "move " << i << " belongs to player " << g.MovePlayer[i] << " of " << g.PlayerCount;
  }
  return ListsAgreeWithBoard(g);
}

void CheckInvariantsAfterEveryPlacement(Game& g, int* placements) {
  // The hook keeps the pointer, so the counter must outlive it; without one, messages say
  // placement 0.
  g.TestSeamAfterPlacement = [placements](Game& game) {
    int count = 0;
    if (placements) count = ++*placements;
    EXPECT_TRUE(GameInvariantsHold(game)) << "after placement " << count;
  };
}

}  // namespace quill::test
