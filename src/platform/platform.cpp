#include "platform/platform.h"

namespace quill {

Platform::Platform(Host& host)
    : host_(host), plane_memory_(*this), console_attribute_(host.ConsoleStartAttribute()) {}

Platform::~Platform() = default;

void Platform::ExitProgram(int code) {
  throw ProgramExit{code};
}

}  // namespace quill
