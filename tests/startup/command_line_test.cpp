/*
 * Feeds argument lists to the parser and compares the flags and the refused word it gives back,
 * then searches the usage and version texts for words they must hold.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quill {
namespace {

TEST(CommandLine, EachOptionAndTheFirstOneNotUnderstood) {
  struct Case {
    std::vector<std::string_view> arguments;
    bool help, version, classic;
    const char* refused;
  };
  // An unknown word does not end the parsing: given --colour, --classic, x, the classic flag is
  // still set, and refused keeps --colour although x comes later.
  const Case cases[] = {
      {{}, false, false, false, ""},
      {{"--help"}, true, false, false, ""},
      {{"-h"}, true, false, false, ""},
      {{"--version"}, false, true, false, ""},
      {{"--classic"}, false, false, true, ""},
      {{"--classic", "--help"}, true, false, true, ""},
      {{"--colour", "--classic", "x"}, false, false, true, "--colour"},
      {{"gamesave.001"}, false, false, false, "gamesave.001"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.classic, c.classic);
    EXPECT_EQ(line.refused, c.refused);
  }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheWindowsKeys) {
  const std::string usage = UsageText();
  for (const char* word : {"--classic", "--help", "--version", "F11", "F12", "Pause", "settings"})
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  // rfind at position 0 is a prefix test, so whatever follows the space may change.
  EXPECT_EQ(VersionText().rfind("quillenbrascott ", 0), 0u);
}

}  // namespace
}  // namespace quill
