// The terminal as the console, and the message box shown when there is no terminal.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/sdl/ansi_colours.h"
#include "platform/sdl/sdl_host.h"

namespace quill {

namespace {

constexpr uint8_t kStartAttribute = 0x07;

}  // namespace

void SdlHost::WriteConsole(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void SdlHost::SetConsoleColours(uint8_t attribute) {
  if (!console_is_terminal_ || attribute == console_attribute_) return;
  console_attribute_ = attribute;
  console_restored_ = false;
  terminal_guard_.SetRestoreNeeded(true);
  WriteConsole(AnsiColours(attribute));
}

void SdlHost::ConsoleOut(std::string_view utf8, uint8_t attribute) {
  console_text_ += utf8;
  SetConsoleColours(attribute);
  WriteConsole(utf8);
  std::fflush(stdout);
}

void SdlHost::ConsoleClearScreen(uint8_t attribute) {
  // Only the colours: wiping the user's terminal would lose what they had on it.
  SetConsoleColours(attribute);
  std::fflush(stdout);
}

void SdlHost::ConsoleCursorShown(bool shown) {
  if (!console_is_terminal_) return;
  terminal_guard_.SetRestoreNeeded(true);
  WriteConsole(shown ? "\x1b[?25h" : "\x1b[?25l");
  std::fflush(stdout);
  cursor_hidden_ = !shown;
  console_restored_ = false;
}

void SdlHost::ConsoleBreakCheck(bool enabled) {
  terminal_guard_.SetBreakHonoured(enabled);
}

void SdlHost::ConsoleRestore() {
  if (!console_is_terminal_ || console_restored_) return;
  WriteConsole(kTerminalRestoreBytes);
  std::fflush(stdout);
  terminal_guard_.SetRestoreNeeded(false);
  console_attribute_ = kStartAttribute;
  cursor_hidden_ = false;
  console_restored_ = true;
}

void SdlHost::ReportFatalError(std::string_view text) {
  fatal_error_ = std::string(text);
  std::fprintf(stderr, "quillenbrascott: %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

namespace {

// The frame of the boxed messages (as UTF-8) and the blanks around their text.
constexpr std::array<std::string_view, 6> kFrameCharacters = {"\u2554", "\u2550", "\u2557",
                                                              "\u2551", "\u255a", "\u255d"};

std::string WithoutFrame(std::string_view line) {
  std::string text(line);
  for (std::string_view frame : kFrameCharacters) {
    for (size_t at = text.find(frame); at != std::string::npos; at = text.find(frame))
      text.erase(at, frame.size());
  }
  const size_t first = text.find_first_not_of(" \r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string SdlHost::MessagesForMessageBox() const {
  std::string message;
  size_t start = 0;
  while (start < console_text_.size()) {
    size_t end = console_text_.find('\n', start);
    if (end == std::string::npos) end = console_text_.size();
    const std::string line =
        WithoutFrame(std::string_view(console_text_).substr(start, end - start));
    if (!line.empty()) message += line + "\n";
    start = end + 1;
  }
  if (!fatal_error_.empty()) message += "quillenbrascott: " + fatal_error_ + "\n";
  if (!message.empty()) message.pop_back();
  return message;
}

void SdlHost::ShowMessagesWithoutTerminal() {
  if (isatty(STDIN_FILENO) == 1 || isatty(STDOUT_FILENO) == 1 || isatty(STDERR_FILENO) == 1) return;
  const std::string message = MessagesForMessageBox();
  if (message.empty()) return;
  // Blocks until the player closes it; without a display it fails at once, and the text
  // went to the console and standard error all the same.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillenbrascott", message.c_str(), nullptr);
}

}  // namespace quill
