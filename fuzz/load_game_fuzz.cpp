// Fuzzes loading a saved game: the input is the file gamesave.001. A record that loads
// must leave a game whose lists agree with the board on the screen, with the roster and
// the scoreboard drawn only in the rows of the players and nothing drawn outside the
// board, the roster and the scoreboard. A record that is refused must change nothing:
// not the game state, not the saved-game buffer, not either display page.
//
// Byte 6419, when the input has it, picks the game the load lands on (a fresh game, or
// one loaded from a record with stones and captures); the loader itself ignores it.
//
// The fuzzer works in a directory of its own under /tmp (the loader reads gamesave.001
// from the current directory): give it the corpus and seed directories as absolute paths.
//
// `load_game_fuzz -write_seeds=DIR` writes a seed corpus of valid records.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuzz/write_seeds_flag.h"
#include "pictures/screen_places.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "rules/board_geometry.h"
#include "savegame/load_game.h"
#include "savegame/world.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "load_game_fuzz: %s\n", what);
  std::abort();
}

bool WriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

// A game of the given players with moves stones on the board (taken in a shuffled order,
// players in turn), pairs captured by each player and names of every length, 1 to 8.
SavedGameRecord MakeRecord(uint32_t seed, int players, int moves, int pairs) {
  GameRecord g;
  std::mt19937 random(seed);
  std::vector<Point> points;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) points.push_back(Point{ColumnX[c], RowY[r]});
  std::shuffle(points.begin(), points.end(), random);
  g.PlayerCount = players;
  g.CurrentPlayer = 1 + static_cast<int>(seed % static_cast<uint32_t>(players));
  g.MoveCount = moves;
  g.FreeCount = kPoints - moves;
  for (int m = 1; m <= moves; ++m) {
    const Point& point = points[m - 1];
    g.MoveX[m] = point.x;
    g.MoveY[m] = point.y;
    g.MovePlayer[m] = 1 + (m - 1) % players;
  }
  for (int i = 1; i <= g.FreeCount; ++i) g.FreePoints[i] = points[moves + i - 1];
  for (int k = 1; k <= players; ++k) {
    PlayerName& name = g.PlayerNames[k];
    name.length = static_cast<uint8_t>(1 + (k + static_cast<int>(seed)) % 8);
    for (int i = 0; i < name.length; ++i)
      name.letters[i] = static_cast<char>(seed % 3 == 0 ? 'W' : 'A' + (k * 7 + i) % 26);
    g.Captures[k] = pairs;
    for (int n = 1; n <= pairs; ++n)
      for (int m = 1; m <= 2; ++m) g.CapturedStones[k][n][m] = 1 + (k + n + m) % 8;
  }
  g.SoundOn = static_cast<uint8_t>(seed & 1);
  g.TakeBackOn = static_cast<uint8_t>((seed >> 1) & 1);
  g.AlertOn = static_cast<uint8_t>((seed >> 2) & 1);
  SavedGameRecord record;
  FillSavedGame(g, record);
  return record;
}

struct SeedCase {
  int players, moves, pairs;
};
constexpr SeedCase kSeedCases[] = {{2, 0, 0},   {2, 9, 1},   {3, 40, 2},  {8, 120, 4},
                                   {5, 300, 3}, {8, 616, 0}, {2, 615, 4}, {6, 1, 0}};

int WriteSeeds(const std::string& directory) {
  int written = 0;
  int number = 0;
  for (const SeedCase& c : kSeedCases) {
    const SavedGameRecord record =
        MakeRecord(static_cast<uint32_t>(number), c.players, c.moves, c.pairs);
    // Each record as the file holds it, and with the byte that starts from a loaded game.
    std::vector<uint8_t> bytes(record.bytes.begin(), record.bytes.end());
    for (int variant = 0; variant < 2; ++variant) {
      if (variant == 1) bytes.push_back(1);
      const std::string path = directory + "/seed-" + std::to_string(number++);
      if (WriteFile(path, bytes.data(), bytes.size())) ++written;
    }
  }
  std::printf("%d seeds written to %s\n", written, directory.c_str());
  return written == number ? 0 : 1;
}

// Everything a load may change.
struct Snapshot {
  GameRecord state;
  SavedGameRecord buffer;
  DisplayPages pages;
};

Snapshot Take(const World& w) {
  return Snapshot{static_cast<const GameRecord&>(w), w.SavedGame, w.platform.Pages()};
}

bool SamePages(const DisplayPages& a, const DisplayPages& b) {
  return a.page[0].bytes == b.page[0].bytes && a.page[1].bytes == b.page[1].bytes;
}

bool SameNames(const GameRecord& a, const GameRecord& b) {
  for (int k = 1; k <= kMostPlayers; ++k)
    if (a.PlayerNames[k].view() != b.PlayerNames[k].view()) return false;
  return true;
}

bool SameState(const GameRecord& a, const GameRecord& b) {
  return a.PlayerCount == b.PlayerCount && a.CurrentPlayer == b.CurrentPlayer && SameNames(a, b) &&
         a.FreePoints == b.FreePoints && a.FreeCount == b.FreeCount && a.MoveX == b.MoveX &&
         a.MoveY == b.MoveY && a.MovePlayer == b.MovePlayer && a.MoveCount == b.MoveCount &&
         a.Captures == b.Captures && a.CapturedStones == b.CapturedStones &&
         a.TakeBackArmed == b.TakeBackArmed && a.UndoX == b.UndoX && a.UndoY == b.UndoY &&
         a.UndoFreeIndex == b.UndoFreeIndex && a.UndoMarkerY == b.UndoMarkerY &&
         a.SoundOn == b.SoundOn && a.TakeBackOn == b.TakeBackOn && a.AlertOn == b.AlertOn &&
         a.BoardShown == b.BoardShown && a.NothingToSave == b.NothingToSave &&
         a.ResumedFromSave == b.ResumedFromSave && a.CaptureThisMove == b.CaptureThisMove &&
         a.TakeBackPending == b.TakeBackPending && a.LastKey == b.LastKey;
}

// Left of the board only the roster and the scoreboard change, and only in the rows of
// players 1..PlayerCount; nothing else on the screen changes but the board.
bool DrawsOnlyInPlace(const DisplayPage& clean, const DisplayPage& now, int players) {
  const int first_row = RosterNameY(1) - 1;
  const int last_row = RosterNameY(players) + 13;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (clean.Pixel(x, y) == now.Pixel(x, y)) continue;
      const bool on_board = x >= kBoardArea.left && x <= kBoardArea.right && y >= kBoardArea.top &&
                            y <= kBoardArea.bottom;
      const bool in_player_rows =
          x >= kRosterArea.left && x <= kCaptureArea.right && y >= first_row && y <= last_row;
      if (!on_board && !in_player_rows) {
        std::fprintf(stderr, "load_game_fuzz: pixel (%d, %d) changed\n", x, y);
        return false;
      }
    }
  }
  return true;
}

struct FuzzWorld {
  FuzzWorld() : host(""), platform(host), world(platform) {
    char directory[] = "/tmp/load_game_fuzz.XXXXXX";
    Check(::mkdtemp(directory) != nullptr, "no directory for the saved game");
    work_directory = directory;
    SetUpTestGame(platform, world, 2);
    Check(::chdir(work_directory.c_str()) == 0, "cannot enter the saved game's directory");
    clean_page = platform.Pages().page[0];
    fresh = Take(world);
    fresh_screen = CaptureScreen();
    // The second start: a game with stones and captures loaded over the fresh one.
    const SavedGameRecord record = MakeRecord(7, 4, 150, 3);
    Check(WriteFile(std::string(kSavedGameFileName), record.bytes.data(), record.bytes.size()),
          "cannot write the saved game");
    Check(LoadGame(world), "the second start does not load");
    loaded = Take(world);
    loaded_screen = CaptureScreen();
  }
  ~FuzzWorld() {
    std::remove(std::string(kSavedGameFileName).c_str());
    ::rmdir(work_directory.c_str());
  }

  Image CaptureScreen() {
    Image screen = platform.Allocate(platform.ImageBytes(0, 0, 639, 199));
    platform.CaptureImage(0, 0, 639, 199, screen);
    return screen;
  }

  void Restore(const Snapshot& start, const uint8_t* screen) {
    static_cast<GameRecord&>(world) = start.state;
    world.SavedGame = start.buffer;
    platform.DrawImage(0, 0, screen, PutCopy);
    Check(SamePages(platform.Pages(), start.pages), "the start's screen does not come back");
  }

  ScriptedHost host;
  Platform platform;
  World world;
  std::string work_directory;
  DisplayPage clean_page;
  Snapshot fresh, loaded;
  Image fresh_screen = nullptr, loaded_screen = nullptr;
};

}  // namespace
}  // namespace quill

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quill::WriteSeedsIfAsked(*argc, *argv, quill::WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  static FuzzWorld* fuzz = new FuzzWorld;
  const bool on_loaded = size > kSavedGameBytes && (data[kSavedGameBytes] & 1) != 0;
  fuzz->Restore(on_loaded ? fuzz->loaded : fuzz->fresh,
                on_loaded ? fuzz->loaded_screen : fuzz->fresh_screen);
  Check(WriteFile(std::string(kSavedGameFileName), data, size), "cannot write the saved game");
  World& w = fuzz->world;
  const Snapshot before = Take(w);
  w.BoardShown = 1;
  const bool loaded = LoadGame(w);
  if (!loaded) {
    const Snapshot after = Take(w);
    Check(SameState(before.state, after.state), "a refused load changed the game");
    Check(before.buffer.bytes == after.buffer.bytes, "a refused load changed the buffer");
    Check(SamePages(before.pages, after.pages), "a refused load changed the screen");
    return 0;
  }
  Check(std::equal(data, data + kSavedGameBytes, w.SavedGame.bytes.begin()),
        "the buffer does not hold the record loaded");
  const ::testing::AssertionResult invariants = test::GameInvariantsHold(w);
  if (!invariants) std::fprintf(stderr, "load_game_fuzz: %s\n", invariants.message());
  Check(static_cast<bool>(invariants), "the loaded game breaks the board invariants");
  Check(w.PlayerCount >= 2 && w.PlayerCount <= 8, "the player count is out of range");
  Check(w.CurrentPlayer >= 0 && w.CurrentPlayer < w.PlayerCount,
        "the player to move is out of range");
  Check(DrawsOnlyInPlace(fuzz->clean_page, w.platform.Pages().page[0], w.PlayerCount),
        "the load drew outside the board and the players' rows");
  Check(w.NothingToSave == 1 && w.ResumedFromSave == 1, "the load flags are not set");
  return 0;
}
