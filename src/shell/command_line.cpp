/*
 * Sorts the arguments into flags and builds the help and version texts, printing nothing and
 * leaving the caller to act on the result.
 */
#include "shell/command_line.h"

namespace quill {

namespace {

constexpr std::string_view kVersion = QUILL_VERSION;

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine c;
  // Every argument is looked at, so order does not matter and repeating an option changes nothing.
  for (const std::string_view a : arguments) {
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--version") {
      c.version = true;
    } else if (a == "--classic") {
      c.classic = true;
    } else if (c.refused.empty()) {
      // Keeps only the first unknown argument: `--foo --help --bar` leaves `--foo` here and still
      // sets help. It is copied into a string, so the result does not depend on the argument's
      // storage.
      c.refused = std::string(a);
    }
  }
  return c;
}

std::string UsageText() {
  return "Usage: quillenbrascott [--classic]\n"
         "       quillenbrascott --help | --version\n"
         "Five in a row for two to eight players at one keyboard.\n"
         "  --classic  this run shows the page alone, as the game always did, and starts\n"
         "             with the game's own options (the settings file stays as it is)\n"
         "  --help     this text\n"
         "  --version  the program's version\n"
         "Settings: $XDG_CONFIG_HOME/quillenbrascott/settings "
         "(~/.config/quillenbrascott/settings).\n"
         "Keys of the window: Alt+Enter full screen, F11 numbers on the stones, F12 a\n"
         "screenshot, Pause (or Ctrl+F12) mute.\n";
}

std::string VersionText() {
  return "quillenbrascott " + std::string(kVersion) + "\n";
}

}  // namespace quill
