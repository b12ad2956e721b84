// The game world of the layers that save and load: the game with the one saved-game record
// buffer of the run and the record of the game under way. Play and the shell take a World; the
// layers below take its Game.
//   ScriptedHost host(script); Platform platform(host); World world(platform);
#pragma once

#include "rules/game.h"
#include "savegame/game_log.h"
#include "savegame/saved_game_record.h"

namespace quill {

struct World : Game {
  explicit World(Platform& p) : Game(p) {}

  SavedGameRecord SavedGame{};
  // The game under way, for games.txt.
  GameLog Log;
  // Whether an ended game's record goes to games.txt (the replay tool's games go nowhere).
  bool KeepGameRecords = true;
};

}  // namespace quill
