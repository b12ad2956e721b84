#include "savegame/save_game.h"

namespace quill {

// Writing the record comes with the saved-game code; until then nothing is saved.
void SaveGame(World&) {}

}  // namespace quill
