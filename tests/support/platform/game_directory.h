// A temporary game directory laid out like build/game (links to its files), which is the
// current directory for the fixture's lifetime. The game writes gamesave.001 there.
#pragma once

#include <string>
#include <string_view>

namespace quill::test {

// Things that are there under a file's name but are not regular files: reading one the
// ordinary way blocks for ever (a FIFO with no writer) or never ends (/dev/zero).
enum class NotAFile { kFifo, kLinkToDevZero, kDirectory };
inline constexpr NotAFile kNotAFiles[] = {NotAFile::kFifo, NotAFile::kLinkToDevZero,
                                          NotAFile::kDirectory};
const char* Describe(NotAFile kind);

class GameDirectory {
 public:
  // With with_files false the directory starts empty.
  explicit GameDirectory(bool with_files = true);
  ~GameDirectory();
  GameDirectory(const GameDirectory&) = delete;
  GameDirectory& operator=(const GameDirectory&) = delete;

  const std::string& Path() const { return path_; }
  // Removes a file of the installation (for the missing-file cases).
  void Remove(std::string_view name);
  // Writes a file (replacing a link to the installation's copy).
  void Write(std::string_view name, std::string_view content);
  // Puts a FIFO, a link to /dev/zero or a directory in the file's place.
  void PutNotAFile(std::string_view name, NotAFile kind);
  bool Exists(std::string_view name) const;
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
  std::string previous_directory_;
};

}  // namespace quill::test
