// build/replay SCRIPT: runs the whole program on the scripted host in the current
// directory and exits with the program's exit code (3 when the script ran out).
// What the program writes to its console goes to standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay SCRIPT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "replay: cannot read %s\n", argv[1]);
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  quill::KeyScript script;
  try {
    script = quill::ParseKeyScript(text.str());
  } catch (const quill::KeyScriptError& e) {
    std::fprintf(stderr, "replay: %s: %s\n", argv[1], e.what());
    return 2;
  }
  quill::ScriptedHost host(std::move(script));
  host.EchoConsoleTo(stdout);
  quill::Platform platform(host);
  return quill::RunProgram(platform);
}
