#include "savegame/load_game.h"

namespace quill {

// Reading the record comes with the saved-game code; until then a load changes nothing,
// as a load of an unreadable file does.
bool LoadGame(World&) {
  return false;
}

}  // namespace quill
