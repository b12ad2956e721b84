/*
 * Builds a throwaway directory of links to the game's files and makes it the current directory, so
 * relative names resolve there. The constructor notes the old directory, and the destructor
 * returns to it before deleting the tree. Changes replace a link inside the temporary directory
 * and leave the linked file alone. The current directory is shared by the whole process, so nested
 * instances must end in reverse order.
 */
#include "tests/support/platform/game_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quill::test {

namespace fs = std::filesystem;

GameDirectory::GameDirectory(bool with_files) {
  previous_directory_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "quill-game-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  if (with_files) {
    for (const auto& entry : fs::directory_iterator(QUILL_GAME_DIR)) {
      // A link to an existing saved game would let one run affect another, and a save would write
      // through it.
      if (entry.path().filename() == "gamesave.001") continue;
      fs::create_symlink(entry.path(), fs::path(path_) / entry.path().filename());
    }
  }
  fs::current_path(path_);
}

GameDirectory::~GameDirectory() {
  // The error_code overloads keep a failed clean-up from throwing out of the destructor, which
  // would end the test program.
  std::error_code ignored;
  fs::current_path(previous_directory_, ignored);
  fs::remove_all(path_, ignored);
}

void GameDirectory::Remove(std::string_view name) {
  fs::remove(fs::path(path_) / name);
}

void GameDirectory::Write(std::string_view name, std::string_view content) {
  const fs::path file = fs::path(path_) / name;
  // Opening a link for writing would overwrite its target, so the link goes first. Removing a name
  // that does not exist is no error.
  fs::remove(file);
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

const char* Describe(NotAFile kind) {
  switch (kind) {
    case NotAFile::kFifo:
      return "a FIFO";
    case NotAFile::kLinkToDevZero:
      return "a link to /dev/zero";
    case NotAFile::kDirectory:
      return "a directory";
  }
  return "?";
}

void GameDirectory::PutNotAFile(std::string_view name, NotAFile kind) {
  const fs::path file = fs::path(path_) / name;
  fs::remove(file);
  switch (kind) {
    case NotAFile::kFifo:
      if (::mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
      break;
    case NotAFile::kLinkToDevZero:
      fs::create_symlink("/dev/zero", file);
      break;
    case NotAFile::kDirectory:
      fs::create_directory(file);
      break;
  }
}

bool GameDirectory::Exists(std::string_view name) const {
  return fs::exists(fs::path(path_) / name);
}

std::string GameDirectory::Read(std::string_view name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace quill::test
