// The layering test: every #include of src/, tools/ and tests/ names a folder that has a
// place in the order, and no file includes a folder above its own. Game folders in order:
// platform, pictures, rules, screens, savegame, play, shell. The hosts (platform/sdl,
// platform/scripted) are included only by the program's main, the tools, the tests (the
// scripted host is the tests' host; the sdl host only its own tests) and the hosts
// themselves. Game code never includes tools/ or tests/.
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
constexpr std::array<FolderPlace, 29> kFolders = {{
    {"src/platform", kPlatform},
    {"src/platform/sdl", kPlatform},
    {"src/platform/scripted", kPlatform},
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

constexpr std::string_view kSdlHost = "src/platform/sdl";
constexpr std::string_view kScriptedHost = "src/platform/scripted";
// The one game file that may include the sdl host: the program's main.
constexpr std::string_view kProgramMain = "src/shell/main_sdl.cpp";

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

bool IsHost(std::string_view folder) {
  return folder == kSdlHost || folder == kScriptedHost;
}

// Who may include a host: the host itself, the tools, the tests (the sdl host only its
// own tests), and the program's main for the sdl host.
bool MayIncludeHost(std::string_view file, std::string_view file_folder, std::string_view host) {
  if (file_folder == host) return true;
  if (StartsWithFolder(file, "tools")) return true;
  if (host == kSdlHost) return file == kProgramMain || StartsWithFolder(file, "tests/sdl");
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
                        "\"; only main_sdl.cpp, the tools and "
                        "the tests reach the hosts");
      return;
    }
    if (to->layer > own.layer) {
      Report(where, "includes \"" + included + "\" of layer " +
                        std::string(kLayerNames[to->layer]) + " from layer " +
                        std::string(kLayerNames[own.layer]));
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
