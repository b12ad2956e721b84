// The mouse in a turn: a click on a free point places the stone there by the cursor keys
// and Enter the turn reads anyway, so the rules see a turn played with the keys. While
// the roster stone blinks, that is Enter (the cursor starts), the cursor keys to the
// point and Enter; a click on a key named on the game screen's key card is that key, a
// click elsewhere off the board only starts the cursor. A click on a stone, on a point
// the cursor cannot reach, or during a computer's turn does nothing.
#pragma once

#include <optional>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "rules/game.h"

namespace quill {

enum class TurnPhase { kRosterBlink, kCursor };

// The board point whose stone or tile holds the page position (each point's 16 x 8
// cell from its top-left corner); none off the board.
std::optional<Point> BoardPointAt(PageClick click);

// The keys a click gives in the phase, as the board stands now.
std::vector<KeyStroke> TurnClickKeys(const Game& g, TurnPhase phase, PageClick click);

// The click meaning for the phase of this turn.
Platform::ClickMeaning TurnClicks(const Game& g, TurnPhase phase);

}  // namespace quill
