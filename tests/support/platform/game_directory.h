// A temporary game directory laid out like build/game (links to its files), which is the
// current directory for the fixture's lifetime. The game writes gamesave.001 there.
#pragma once

#include <string>
#include <string_view>

namespace quill::test {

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
  bool Exists(std::string_view name) const;
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
  std::string previous_directory_;
};

}  // namespace quill::test
