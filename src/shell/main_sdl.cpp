// The program module: the game on the SDL window, keyboard and speaker.
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "shell/startup.h"

int main() {
  quill::SdlHost host;
  quill::Platform platform(host);
  const int code = quill::RunProgram(platform);
  host.ShowMessagesWithoutTerminal();
  return code;
}
