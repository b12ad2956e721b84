// The program in a web page: the game on the page's canvas, keyboard and Web Audio.
#include "platform/platform.h"
#include "platform/web/web_host.h"
#include "shell/startup.h"

int main() {
  quill::WebHost host;
  host.RestoreStoredFiles();
  int code = 0;
  {
    quill::Platform platform(host);
    code = quill::RunProgram(platform);
  }
  host.ProgramEnded(code);
  return code;
}
