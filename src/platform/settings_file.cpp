/*
 * Turns settings text into a Settings value and back, and keeps that text on disk. Reading goes
 * line by line through a table that pairs each key with a reader function, and a reader changes
 * its field only once the value has parsed, so a bad line leaves the default or an earlier line's
 * value standing. Writing builds the whole text first and puts it in place by renaming a finished
 * temporary file. The key table and the formatter are not tied together: a new key has to be added
 * to both by hand.
 */
#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quill {

namespace {

// Larger windows than this are a typing slip.
constexpr int kLargestWindowSide = 16384;

// Gives a view into the caller's text, not a copy. Carriage return is in the set so that files
// with CRLF line ends parse; the newline itself has already been cut off by ParseSettings.
std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The match is exact and case-sensitive: "yes" is on, "Yes" is refused with nullopt.
std::optional<bool> Switch(std::string_view value) {
  constexpr std::array<std::string_view, 4> kOn = {"on", "yes", "true", "1"};
  constexpr std::array<std::string_view, 4> kOff = {"off", "no", "false", "0"};
  for (std::string_view v : kOn)
    if (v == value) return true;
  for (std::string_view v : kOff)
    if (v == value) return false;
  return std::nullopt;
}

// Takes 1 to 16384 with nothing before or after the digits: for "1280px" from_chars stops at the
// p, and the pointer test refuses it. By then side may already hold 1280, so callers must look at
// the result before they use it.
bool ParseSide(std::string_view text, int& side) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), side);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && side > 0 &&
         side <= kLargestWindowSide;
}

const char* OnOff(bool on) {
  return on ? "on" : "off";
}

// What a key does with its value; false when the value is not one it takes.
using KeyReader = bool (*)(std::string_view value, Settings& s);

bool ReadSwitch(std::string_view value, bool& to) {
  const auto on = Switch(value);
  if (on) to = *on;
  return on.has_value();
}

// The first option line that parses creates s.options with GameOptions' own defaults, so a file
// naming only sound still yields a full set. A bad value returns before that and does not make the
// options count as chosen.
bool ReadOption(std::string_view value, Settings& s, uint8_t GameOptions::*field) {
  const auto on = Switch(value);
  if (!on) return false;
  if (!s.options) s.options = GameOptions{};
  (*s.options).*field = *on ? 1 : 0;
  return true;
}

struct KeyEntry {
  std::string_view key;
  KeyReader read;
  std::string_view takes;  // for the complaint
};

// The size must match the number of entries: a spare one would have an empty key and a null
// reader, and a line such as "= on" would find it and call through null.
constexpr std::array<KeyEntry, 9> kKeys = {{
    {"window_size",
     [](std::string_view v, Settings& s) {
       // "1280x960" splits at the first x. "1280x960x2" fails because "960x2" is no number, and
       // "1280 x 960" fails because the inner spaces are not trimmed.
       const size_t x = v.find('x');
       int w = 0, h = 0;
       if (x == std::string_view::npos || !ParseSide(v.substr(0, x), w) ||
           !ParseSide(v.substr(x + 1), h))
         return false;
       // A size below the minimum is raised to it without a complaint. Both fields are written
       // only after both halves have parsed.
       s.window_width = std::max(w, kMinimumWindowWidth);
       s.window_height = std::max(h, kMinimumWindowHeight);
       return true;
     },
     "WIDTHxHEIGHT"},
    {"full_screen", [](std::string_view v, Settings& s) { return ReadSwitch(v, s.full_screen); },
     "on or off"},
    {"scaling",
     [](std::string_view v, Settings& s) {
       const auto mode = ScalingModeNamed(v);
       if (mode) s.scaling = *mode;
       return mode.has_value();
     },
     "sharp or integer"},
    {"marks", [](std::string_view v, Settings& s) { return ReadSwitch(v, s.marks); }, "on or off"},
    {"numbers", [](std::string_view v, Settings& s) { return ReadSwitch(v, s.numbers); },
     "on or off"},
    {"classic", [](std::string_view v, Settings& s) { return ReadSwitch(v, s.classic); },
     "on or off"},
    {"sound",
     [](std::string_view v, Settings& s) { return ReadOption(v, s, &GameOptions::sound_on); },
     "on or off"},
    {"take_back",
     [](std::string_view v, Settings& s) { return ReadOption(v, s, &GameOptions::take_back_on); },
     "on or off"},
    {"alert",
     [](std::string_view v, Settings& s) { return ReadOption(v, s, &GameOptions::alert_on); },
     "on or off"},
}};

}  // namespace

// When a key appears twice, the last line with a good value wins.
Settings ParseSettings(std::string_view text, std::vector<std::string>& complaints) {
  Settings s;
  int line_number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in a complaint is the
    // line's place in the file.
    ++line_number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A # cuts the line wherever it stands, even inside a value: "marks = off # dark" reads as
    // "off".
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trimmed(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    // Only the first = splits the line; a later one belongs to the value, so "marks = = on" is
    // refused for the value "= on".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      complaints.push_back(where + "no '=' in \"" + std::string(line) + "\"");
      continue;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    const KeyEntry* entry = nullptr;
    for (const KeyEntry& e : kKeys)
      if (e.key == key) entry = &e;
    if (entry == nullptr) {
      complaints.push_back(where + "unknown key \"" + std::string(key) + "\"");
    } else if (!entry->read(value, s)) {
      complaints.push_back(where + std::string(key) + " takes " + std::string(entry->takes) +
                           ", not \"" + std::string(value) + "\"");
    }
  }
  return s;
}

std::string FormatSettings(const Settings& s) {
  std::ostringstream out;
  const GameOptions options = s.options.value_or(GameOptions{});
  out << "# Quillenbrascott's settings, written when it closes. Lines are key = value;\n"
         "# a line it cannot read is named on standard error and left out.\n"
      << "# The window's size when not full screen, WIDTHxHEIGHT (at least " << kMinimumWindowWidth
      << "x" << kMinimumWindowHeight << ")\n"
      << "window_size = " << s.window_width << "x" << s.window_height << "\n"
      << "full_screen = " << OnOff(s.full_screen) << "\n"
      << "# sharp: whole page pixels, then a smooth last step to fill the 4:3 picture;\n"
         "# integer: whole page pixels only, with black borders\n"
      << "scaling = " << ScalingModeName(s.scaling) << "\n"
      << "# Marks on each player's newest stone, the last stone and the turn's roster row\n"
      << "marks = " << OnOff(s.marks) << "\n"
      << "# Each player's number on their stones (F11 switches)\n"
      << "numbers = " << OnOff(s.numbers) << "\n"
      << "# on: the window shows the page alone, and the options start as the game's own\n"
      << "classic = " << OnOff(s.classic) << "\n";
  // Left out while nothing has been chosen, so that the next load again finds no options. Writing
  // the defaults here would turn them into a choice.
  if (s.options) {
    out << "# The options as last chosen on the options screen\n"
        << "sound = " << OnOff(options.sound_on) << "\n"
        << "take_back = " << OnOff(options.take_back_on) << "\n"
        << "alert = " << OnOff(options.alert_on) << "\n";
  }
  return out.str();
}

// A relative XDG_CONFIG_HOME is ignored and HOME is tried instead. The empty result means defaults
// to LoadSettings and a failure to SaveSettings.
std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  return base + "/quillenbrascott/settings";
}

Settings LoadSettings(const std::string& path, std::vector<std::string>& complaints) {
  if (path.empty()) return Settings{};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR, where a parent in the path is a plain file, counts as a missing file just as ENOENT
    // does.
    if (errno != ENOENT && errno != ENOTDIR)
      complaints.push_back(path + ": " + std::strerror(errno));
    return Settings{};
  }
  // Tested before opening, since opening a named pipe for reading would block until someone writes
  // to it. stat follows links, so a link to a regular file is accepted.
  if (!S_ISREG(st.st_mode)) {
    complaints.push_back(path + ": not a regular file");
    return Settings{};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    complaints.push_back(path + ": " + std::strerror(errno));
    return Settings{};
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  Settings s = ParseSettings(text.str(), lines);
  for (const std::string& l : lines) complaints.push_back(path + ": " + l);
  return s;
}

// The order is write, fsync, close, rename. Without the fsync before the rename, a crash could
// leave the settings' name on a file whose contents had not reached the disk.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& error) {
  namespace fs = std::filesystem;
  if (path.empty()) {
    error = "no place for the settings (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  std::error_code ec;
  const fs::path directory = fs::path(path).parent_path();
  // The error code is not looked at: if the directory is missing after this, the open below fails
  // and gives the reason.
  fs::create_directories(directory, ec);
  const std::string temporary = path + ".new";
  ::unlink(temporary.c_str());  // made afresh: never a link or a pipe left there
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = temporary + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = FormatSettings(settings);
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
  // interrupted call is repeated; any other failure leaves written short of the size.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // After a short write the && skips fsync, so errno still belongs to the write. It is copied
  // before close can change it.
  const bool whole = written == text.size() && ::fsync(fd) == 0;
  const int saved_errno = errno;
  ::close(fd);
  if (!whole || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // With whole true it was the rename that failed, and errno is its own; otherwise the saved
    // value counts. The message is built before unlink can overwrite errno.
    error = path + ": " + std::strerror(whole ? errno : saved_errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename lasts once the directory is on the disk too.
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the new file is in place, so a failure to open or flush the directory does not turn the
  // result into false.
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace quill
