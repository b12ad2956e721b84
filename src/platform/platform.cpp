#include "platform/platform.h"

#include <array>

namespace quill {

namespace {

// What each runtime error code means, in the words of its one-line report, and how the
// detail joins on ("read error in NAME", "file not found: NAME").
struct RuntimeErrorText {
  int code;
  std::string_view meaning;
  std::string_view joiner;
};

constexpr std::array<RuntimeErrorText, 6> kRuntimeErrorTexts = {{
    {IoFileNotFound, "file not found", ": "},
    {IoAccessDenied, "access denied", " to "},
    {IoReadError, "read error", " in "},
    {IoWriteError, "write error", " in "},
    {IoFileNotOpen, "file not open", ": "},
    {kAllocateFailedExitCode, "heap overflow", ": "},
}};

}  // namespace

Platform::Platform(Host& host)
    : host_(host), plane_memory_(*this), console_attribute_(host.ConsoleStartAttribute()) {}

Platform::~Platform() = default;

void Platform::ExitProgram(int code) {
  throw ProgramExit{code};
}

void Platform::ExitWithRuntimeError(int code, std::string_view detail) {
  std::string text = "runtime error " + std::to_string(code);
  std::string_view joiner = ": ";
  for (const RuntimeErrorText& known : kRuntimeErrorTexts) {
    if (known.code != code) continue;
    text += ": ";
    text += known.meaning;
    joiner = known.joiner;
  }
  if (!detail.empty()) {
    text += joiner;
    text += detail;
  }
  throw ProgramExit{code, std::move(text)};
}

}  // namespace quill
