#include "savegame/save_game.h"

namespace quill {

// Writing the record comes with the saved-game code; until then nothing is saved.
bool SaveGame(World&) {
  return true;
}

}  // namespace quill
