// The layering test: every #include of src/, tools/ and tests/ names a folder that has a
// place in the order, and no file includes a folder above its own. Game folders in order:
// platform, pictures, rules, screens, savegame, play, shell. The hosts (platform/sdl,
// platform/scripted) are included only by the program's main, the tools, the tests (the
// scripted host is the tests' host; the sdl host only its own tests) and the hosts
// themselves. Game code never includes tools/ or tests/. Game code outside the platform
// reaches the host only through the platform's operations: it never includes the host
// interface (platform/host.h). Inside src/play the files run one way too, in the order of
// kPlayOrder: a file includes only its own header and the files below it.
//
//   layering_check SOURCE_DIR   (exit 0 when every include keeps to the order)
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

enum Layer : int { kPlatform, kPictures, kRules, kScreens, kSavegame, kPlay, kShell, kTools };

constexpr std::array<std::string_view, 8> kLayerNames = {"platform", "pictures", "rules", "screens",
                                                         "savegame", "play",     "shell", "tools"};

struct FolderPlace {
  std::string_view folder;  // from the source root
  Layer layer;
};

// Every folder with sources, with its layer; a file belongs to the longest folder that
// holds it. Test folders are given the layer of what they test.
constexpr std::array<FolderPlace, 31> kFolders = {{
    {"src/platform", kPlatform},
    {"src/platform/sdl", kPlatform},
    {"src/platform/scripted", kPlatform},
    {"src/platform/web", kPlatform},
    {"src/pictures", kPictures},
    {"src/rules", kRules},
    {"src/screens", kScreens},
    {"src/savegame", kSavegame},
    {"src/play", kPlay},
    {"src/shell", kShell},
    {"tools", kTools},
    {"tools/picture_tool", kTools},
    {"tools/pcx_writer", kPlatform},  // the standard library only
    {"tests/layering", kPlatform},
    {"tests/support/platform", kPlatform},
    {"tests/support/rules", kRules},
    {"tests/support/play", kPlay},
    {"tests/support/shell", kShell},
    {"tests/platform", kPlatform},
    {"tests/sdl", kScreens},  // the effects played through the synth
    {"tests/web", kPlatform},
    {"tests/pictures", kPictures},
    {"tests/artwork", kScreens},
    {"tests/rules", kRules},
    {"tests/screens", kScreens},
    {"tests/savegame", kSavegame},
    {"tests/play", kPlay},
    {"tests/game", kShell},
    {"tests/startup", kShell},
    {"tests/corpus", kShell},
    {"tests/replay", kTools},
}};

// The files of src/play from the bottom up, named without their extension; a file may
// include those of a lower step only.
struct PlayPlace {
  std::string_view name;
  int step;
};
constexpr std::array<PlayPlace, 18> kPlayOrder = {{
    {"board_model", 0},
    {"threat_search", 1},
    {"round_search", 2},
    {"duel_engine", 2},
    {"computer_search", 3},
    {"cursor_keys", 4},
    {"cursor_path", 5},
    {"take_back", 5},
    {"computer_turn", 6},
    {"enter_players", 7},
    {"record_keeping", 7},
    {"turn_end", 7},
    {"turn_mouse", 7},
    {"turn_keys", 8},
    {"after_game", 9},
    {"turn", 10},
}};
constexpr std::string_view kPlayFolder = "src/play";

constexpr std::string_view kHostInterface = "src/platform/host.h";
constexpr std::string_view kPlatformFolder = "src/platform";

constexpr std::string_view kSdlHost = "src/platform/sdl";
constexpr std::string_view kScriptedHost = "src/platform/scripted";
constexpr std::string_view kWebHost = "src/platform/web";
// The one game file that may include the sdl host: the program's main; the page's main
// for the web host.
constexpr std::string_view kProgramMain = "src/shell/main_sdl.cpp";
constexpr std::string_view kPageMain = "src/shell/main_web.cpp";

bool StartsWithFolder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
         path[folder.size()] == '/';
}

// The longest table folder that holds the path.
std::optional<FolderPlace> FolderOf(std::string_view path) {
  std::optional<FolderPlace> best;
  for (const FolderPlace& place : kFolders) {
    if (StartsWithFolder(path, place.folder) &&
        (!best || place.folder.size() > best->folder.size()))
      best = place;
  }
  return best;
}

// The path an include names from the source root: game folders are named from src/,
// tools/ and tests/ from the root itself.
std::string RootPathOf(std::string_view included) {
  if (included.starts_with("tests/") || included.starts_with("tools/"))
    return std::string(included);
  return "src/" + std::string(included);
}

// The step of a src/play file in kPlayOrder; nothing for a file not in it.
std::optional<int> PlayStepOf(std::string_view path) {
  const std::string name = fs::path(path).stem().string();
  for (const PlayPlace& place : kPlayOrder)
    if (place.name == name) return place.step;
  return std::nullopt;
}

bool IsHost(std::string_view folder) {
  return folder == kSdlHost || folder == kScriptedHost || folder == kWebHost;
}

// Who may include a host: the host itself, the tools, the tests (the sdl host only its
// own tests), and the program's main for the sdl host.
bool MayIncludeHost(std::string_view file, std::string_view file_folder, std::string_view host) {
  if (file_folder == host) return true;
  if (StartsWithFolder(file, "tools")) return true;
  if (host == kSdlHost) return file == kProgramMain || StartsWithFolder(file, "tests/sdl");
  if (host == kWebHost) return file == kPageMain || StartsWithFolder(file, "tests/web");
  return StartsWithFolder(file, "tests");
}

struct Checker {
  fs::path root;
  int faults = 0;

  void Report(const std::string& where, const std::string& what) {
    std::cout << where << ": " << what << "\n";
    ++faults;
  }

  void CheckFile(const fs::path& path) {
    const std::string file = fs::relative(path, root).generic_string();
    const std::optional<FolderPlace> own = FolderOf(file);
    if (!own) {
      Report(file, "is in a folder that has no place in the order");
      return;
    }
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
      const size_t open = line.find('"', start);
      if (open == std::string::npos) continue;  // <system> headers
      const size_t close = line.find('"', open + 1);
      if (close == std::string::npos) continue;
      CheckInclude(file, *own, line.substr(open + 1, close - open - 1),
                   file + ":" + std::to_string(number));
    }
  }

  void CheckInclude(const std::string& file, const FolderPlace& own, const std::string& included,
                    const std::string& where) {
    if (included.find('/') == std::string::npos) {
      Report(where, "includes \"" + included + "\" without naming its folder");
      return;
    }
    const std::string target = RootPathOf(included);
    const std::optional<FolderPlace> to = FolderOf(target);
    if (!to || !fs::exists(root / target)) {
      Report(where, "includes \"" + included + "\", which is in no folder of the order");
      return;
    }
    const bool game_file = StartsWithFolder(file, "src");
    if (game_file && !StartsWithFolder(target, "src")) {
      Report(where, "game code includes \"" + included + "\" from outside src/");
      return;
    }
    if (IsHost(to->folder) && !MayIncludeHost(file, own.folder, to->folder)) {
      Report(where, "includes the host \"" + included +
                        "\"; only main_sdl.cpp, main_web.cpp, the tools and "
                        "the tests reach the hosts");
      return;
    }
    if (target == kHostInterface && game_file && !StartsWithFolder(file, kPlatformFolder)) {
      Report(where, "includes the host interface \"" + included +
                        "\"; game code reaches the host through the platform's operations");
      return;
    }
    if (own.folder == kPlayFolder && to->folder == kPlayFolder) {
      CheckPlayInclude(file, target, included, where);
      return;
    }
    if (to->layer > own.layer) {
      Report(where, "includes \"" + included + "\" of layer " +
                        std::string(kLayerNames[to->layer]) + " from layer " +
                        std::string(kLayerNames[own.layer]));
    }
  }

  // Inside src/play: the own header, or a file of a lower step.
  void CheckPlayInclude(const std::string& file, const std::string& target,
                        const std::string& included, const std::string& where) {
    const std::optional<int> own_step = PlayStepOf(file);
    const std::optional<int> to_step = PlayStepOf(target);
    if (!own_step || !to_step) {
      Report(where, "\"" + (own_step ? target : file) +
                        "\" has no step in the order of src/play (kPlayOrder)");
      return;
    }
    if (fs::path(file).stem() == fs::path(target).stem()) return;
    if (*to_step >= *own_step) {
      Report(where, "includes \"" + included + "\" of step " + std::to_string(*to_step) +
                        " in src/play from step " + std::to_string(*own_step));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layering_check SOURCE_DIR\n";
    return 2;
  }
  Checker checker{fs::path(argv[1])};
  int files = 0;
  for (std::string_view top : {"src", "tools", "tests"}) {
    for (const auto& entry : fs::recursive_directory_iterator(checker.root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      checker.CheckFile(entry.path());
      ++files;
    }
  }
  if (checker.faults != 0) {
    std::cout << checker.faults << " include(s) break the layers\n";
    return 1;
  }
  std::cout << files << " files keep to the layers\n";
  return 0;
}
