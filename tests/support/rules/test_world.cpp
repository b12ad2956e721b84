#include "tests/support/rules/test_world.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "pictures/load_sprites.h"
#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "rules/board.h"

namespace quill {

namespace {

// Runs the set-up inside the game directory, where the palette and the pictures are
// looked up by bare name, and goes back to where the test was afterwards.
class WorkingDirectoryFor {
 public:
  explicit WorkingDirectoryFor(const std::filesystem::path& dir)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectoryFor() {
    // The error_code overload does not throw: the destructor also runs while a failed set-up
    // unwinds, where a second exception would end the program.
    std::error_code ignored;
    std::filesystem::current_path(before_, ignored);
  }
  WorkingDirectoryFor(const WorkingDirectoryFor&) = delete;
  WorkingDirectoryFor& operator=(const WorkingDirectoryFor&) = delete;

 private:
  std::filesystem::path before_;
};

void RequireGameFile(const std::filesystem::path& dir, const std::string& name) {
  if (!std::filesystem::exists(dir / name)) {
    throw std::runtime_error("TestWorld: " + (dir / name).string() +
                             " is missing; build the game files first");
  }
}

}  // namespace

const char* TestGameDirectory() {
#ifdef QUILL_GAME_DIR
  return QUILL_GAME_DIR;
#else
  return "game";
#endif
}

void SetUpTestGame(Platform& platform, Game& game, int players) {
  const std::filesystem::path dir(TestGameDirectory());
  RequireGameFile(dir, "quillenbrascott.pal");
  for (int n = 1; n <= 4; ++n) RequireGameFile(dir, PictureFileName(n));
  {
    WorkingDirectoryFor in_game_dir(dir);
    if (platform.AttachDisplayDriver() < 0) {
      throw std::runtime_error("TestWorld: " + platform.DisplayErrorText(platform.DisplayResult()));
    }
    int driver = 4;
    int mode = 0;
    platform.OpenDisplay(driver, mode);
    if (platform.DisplayResult() != 0) {
      throw std::runtime_error("TestWorld: " + platform.DisplayErrorText(platform.DisplayResult()));
    }
    game.DisplayDriver = driver;
    game.DisplayMode = mode;
    game.GraphicsOk = 1;

    platform.ShowPage(1);
    LoadSprites(platform, game.decoder, game.images, game.DisplayDriver);
    game.PictureName = PictureFileName(1);
    game.ShowPictureNamed();
    platform.ShowPage(0);
  }

  // As a new game leaves the state, without a roster drawn; the players are A, B, C, ...
  // (every player has a name, as the name entry makes sure).
  game.PlayerCount = players;
  for (int k = 1; k <= players && k <= 8; ++k)
    if (game.PlayerNames[k].length == 0)
      game.PlayerNames[k] = PlayerName{1, {static_cast<char>('A' + k - 1)}};
  game.CurrentPlayer = 1;
  game.MarkerY = RosterStoneY(game.CurrentPlayer);
  game.BoardShown = 0;
  ResetBoard(game);
  game.MoveCount = 0;
  game.NothingToSave = 1;
  game.BoardShown = 1;
}

}  // namespace quill
