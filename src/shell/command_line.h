// The program's command line: --help, --version and --classic; anything else is refused
// with the usage (exit code 64, as sysexits.h names a usage error).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill {

inline constexpr int kUsageExitCode = 64;

struct CommandLine {
  bool help = false;
  bool version = false;
  bool classic = false;  // this run only: the page alone, the options as the game starts them
  std::string refused;   // the first argument not understood
};

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);
std::string UsageText();
std::string VersionText();

}  // namespace quill
