// A game world: the platform, the game record, the image catalogue and the picture
// decoder. Every routine of the game takes one; a test builds a fresh one in a line:
//   ScriptedHost host(script); Platform platform(host); Game game(platform);
#pragma once

#include <functional>

#include "pictures/image_catalogue.h"
#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "pictures/show_picture.h"
#include "platform/platform.h"
#include "rules/game_record.h"

namespace quill {

struct Game : GameRecord {
  explicit Game(Platform& p) : platform(p), decoder(p) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;
  ImageCatalogue images;
  PictureDecoder decoder;
  // A seam for tests: the invariant checks look at every placement once its rules have run.
  std::function<void(Game&)> TestSeamAfterPlacement;
  // A seam for the replay tool: when set, a computer seat places its stone where this says
  // (the recorded move) instead of choosing one. The game never sets it.
  std::function<Point(const Game&)> ComputerChoice;

  // Decodes the picture PictureName names onto page 0.
  void ShowPictureNamed() { decoder.ShowPicture(DisplayDriver, PictureName); }
};

}  // namespace quill
