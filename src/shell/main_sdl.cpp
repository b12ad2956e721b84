// The program module: the game on the SDL window, keyboard and speaker.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/settings_file.h"
#include "shell/command_line.h"
#include "shell/startup.h"

// The command line is settled first, so a refused option, help or version ends the run before
// settings are read or a host is made. After that the settings go to the SDL host, and the game
// runs on a Platform built over that host, with RunProgram's result as the exit code.
int main(int argc, char** argv) {
  // With argc 0 there is no program name to skip, so the range stays empty.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const quill::CommandLine command = quill::ParseCommandLine(arguments);
  if (!command.refused.empty()) {
    std::fprintf(stderr, "quillenbrascott: unknown option %s\n%s", command.refused.c_str(),
                 quill::UsageText().c_str());
    return quill::kUsageExitCode;
  }
  if (command.help || command.version) {
    std::fputs((command.help ? quill::UsageText() : quill::VersionText()).c_str(), stdout);
    return 0;
  }
  std::vector<std::string> complaints;
  const std::string settings_path = quill::SettingsPath();
  quill::Settings settings = quill::LoadSettings(settings_path, complaints);
  for (const std::string& c : complaints)
    std::fprintf(stderr, "quillenbrascott: settings: %s (left out)\n", c.c_str());
  quill::SdlHost host;
  if (command.classic) {
    // This run only: the file keeps what it says.
    settings.classic = true;
    host.UseSettings(settings, "");
  } else {
    host.UseSettings(settings, settings_path);
  }
  quill::Platform platform(host);
  const int code = quill::RunProgram(platform);
  // RunProgram has already closed the display and restored the console here.
  host.ShowMessagesWithoutTerminal();
  return code;
}
