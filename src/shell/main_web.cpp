// The program in a web page: the game on the page's canvas, keyboard and Web Audio.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/settings_file.h"
#include "platform/web/web_host.h"
#include "shell/startup.h"

int main() {
  quill::WebHost host;
  host.RestoreStoredFiles();
  // Kept with the game's files in the browser's storage.
  const std::string settings_path = "/game/settings";
  std::vector<std::string> complaints;
  quill::Settings settings = quill::LoadSettings(settings_path, complaints);
  for (const std::string& c : complaints)
    std::fprintf(stderr, "quillenbrascott: settings: %s (left out)\n", c.c_str());
  if (quill::WebHost::PageAsksClassic()) {
    // This run only: the stored file keeps what it says.
    settings.classic = true;
    host.UseSettings(settings, "");
  } else {
    host.UseSettings(settings, settings_path);
  }
  int code = 0;
  {
    quill::Platform platform(host);
    code = quill::RunProgram(platform);
  }
  host.ProgramEnded(code);
  return code;
}
