// build/replay SCRIPT: runs the whole program on the scripted host in the current
// directory and exits with the program's exit code (3 when the script ran out).
// What the program writes to its console goes to standard output. The tool's own
// failures have codes the program never uses, as sysexits.h names them: 64 for a bad
// script or command line, 74 for a shot or tone log it cannot write.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "shell/startup.h"

namespace {

constexpr int kBadScriptExitCode = 64;    // EX_USAGE
constexpr int kCannotWriteExitCode = 74;  // EX_IOERR

// The whole file; false with errno set when it cannot be read (a directory, say).
bool ReadWholeFile(const char* path, std::string& text) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  char block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  const bool failed = std::ferror(file) != 0;
  const int error_number = errno;
  std::fclose(file);
  errno = error_number;
  return !failed;
}

bool ReportWriteErrors(const quill::ScriptedHost& host) {
  for (const std::string& message : host.WriteErrors())
    std::fprintf(stderr, "replay: %s\n", message.c_str());
  return !host.WriteErrors().empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay SCRIPT\n");
    return kBadScriptExitCode;
  }
  const char* script_path = argv[1];
  std::string text;
  errno = 0;
  if (!ReadWholeFile(script_path, text)) {
    std::fprintf(stderr, "replay: cannot read %s: %s\n", script_path,
                 errno ? std::strerror(errno) : "read failed");
    return kBadScriptExitCode;
  }
  quill::KeyScript script;
  try {
    script = quill::ParseKeyScript(text);
  } catch (const quill::KeyScriptError& e) {
    std::fprintf(stderr, "replay: %s:%d: %s\n", script_path, e.line, e.what());
    return kBadScriptExitCode;
  }
  quill::ScriptedHost host(std::move(script));
  host.KeepTonesInMemory(false);  // the log streams to its file
  if (ReportWriteErrors(host)) return kCannotWriteExitCode;
  host.EchoConsoleTo(stdout);
  quill::Platform platform(host);
  const int code = quill::RunProgram(platform);
  host.CloseToneLog();
  if (ReportWriteErrors(host)) return kCannotWriteExitCode;
  return code;
}
