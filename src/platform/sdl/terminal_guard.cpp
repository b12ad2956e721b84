#include "platform/sdl/terminal_guard.h"

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

namespace quill {

namespace {

// Signals that end the program by default, and faults that end it when the faulting
// instruction runs again.
constexpr std::array<int, 4> kEndingSignals = {SIGHUP, SIGQUIT, SIGTERM, SIGABRT};
constexpr std::array<int, 4> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

constexpr std::string_view kProgramName = "quillenbrascott";

// What the handlers share; written only outside them, before they are installed.
volatile sig_atomic_t restore_needed = 0;
int guards = 0;
std::array<struct sigaction, NSIG> previous_actions{};
std::array<bool, NSIG> handled{};
bool interrupt_ignored_at_start = false;
std::terminate_handler previous_terminate = nullptr;

// Async-signal-safe: write(2) of constant bytes.
void WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone (EIO after a hang-up): nothing to put back
    }
  }
}

void RestoreTerminalNow() {
  if (restore_needed == 0) return;
  WriteAll(STDOUT_FILENO, kTerminalRestoreBytes, sizeof kTerminalRestoreBytes - 1);
  restore_needed = 0;
}

bool IsFault(int signal_number) {
  for (int fault : kFaultSignals)
    if (fault == signal_number) return true;
  return false;
}

void OnEndingSignal(int signal_number, siginfo_t* info, void*) {
  const int saved_errno = errno;
  RestoreTerminalNow();
  ::sigaction(signal_number, &previous_actions[signal_number], nullptr);
  // A fault the kernel raised comes again when the instruction is retried; anything sent
  // is sent again (it stays pending until this handler returns).
  const bool retried = IsFault(signal_number) && info != nullptr && info->si_code > 0;
  if (!retried) ::raise(signal_number);
  errno = saved_errno;
}

void Handle(int signal_number) {
  struct sigaction action {};
  action.sa_sigaction = OnEndingSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

// Saves the disposition found and handles the signal, unless it was found ignored.
void Install(int signal_number) {
  struct sigaction found {};
  if (::sigaction(signal_number, nullptr, &found) != 0) return;
  const size_t at = static_cast<size_t>(signal_number);
  previous_actions[at] = found;
  if (!(found.sa_flags & SA_SIGINFO) && found.sa_handler == SIG_IGN) return;
  handled[at] = true;
  Handle(signal_number);
}

void Uninstall(int signal_number) {
  const size_t at = static_cast<size_t>(signal_number);
  if (!handled[at]) return;
  ::sigaction(signal_number, &previous_actions[at], nullptr);
  handled[at] = false;
}

void OnTerminate() {
  // Before the runtime's message, so that it shows in the terminal's own colours.
  RestoreTerminalNow();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

// ---------------------------------------------------------------- X11

// Xlib's handler types, with its display and event passed through untouched.
using XErrorHandlerFn = int (*)(void* display, void* event);
using XIOErrorHandlerFn = int (*)(void* display);
using SetXErrorHandlerFn = XErrorHandlerFn (*)(XErrorHandlerFn);
using SetXIOErrorHandlerFn = XIOErrorHandlerFn (*)(XIOErrorHandlerFn);

SetXErrorHandlerFn set_x_error_handler = nullptr;
SetXIOErrorHandlerFn set_x_io_error_handler = nullptr;
XErrorHandlerFn previous_x_error_handler = nullptr;
XIOErrorHandlerFn previous_x_io_error_handler = nullptr;
bool watching_x11 = false;
bool x_errors_quiet = false;  // the program is closing its own window

[[noreturn]] void DisplayLost(std::string_view why) {
  RestoreTerminalNow();
  std::string_view parts[] = {kProgramName, ": the display was lost (", why, ")\n"};
  for (std::string_view part : parts) WriteAll(STDERR_FILENO, part.data(), part.size());
  // Not exit(): the audio thread still runs, and Xlib and SDL are in no state to unwind.
  ::_exit(1);
}

// A request refused while the program closes its own window is no display lost.
int OnXError(void*, void*) {
  if (x_errors_quiet) return 0;
  DisplayLost("the X server refused a request: the window was destroyed?");
}

int OnXIOError(void*) {
  DisplayLost("the connection to the X server broke");
}

bool LoadXlib() {
  if (set_x_error_handler != nullptr && set_x_io_error_handler != nullptr) return true;
  // The library SDL's X11 driver loads too (the same copy); the handle is kept for good,
  // as Xlib keeps the handlers.
  static void* const xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return false;
  set_x_error_handler =
      reinterpret_cast<SetXErrorHandlerFn>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
  set_x_io_error_handler =
      reinterpret_cast<SetXIOErrorHandlerFn>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
  return set_x_error_handler != nullptr && set_x_io_error_handler != nullptr;
}

}  // namespace

TerminalGuard::TerminalGuard() {
  if (guards++ > 0) return;
  for (int signal_number : kEndingSignals) Install(signal_number);
  for (int signal_number : kFaultSignals) Install(signal_number);
  struct sigaction found {};
  ::sigaction(SIGINT, nullptr, &found);
  previous_actions[SIGINT] = found;
  interrupt_ignored_at_start = !(found.sa_flags & SA_SIGINFO) && found.sa_handler == SIG_IGN;
  previous_terminate = std::set_terminate(OnTerminate);
}

TerminalGuard::~TerminalGuard() {
  if (--guards > 0) return;
  std::set_terminate(previous_terminate);
  for (int signal_number : kEndingSignals) Uninstall(signal_number);
  for (int signal_number : kFaultSignals) Uninstall(signal_number);
  ::sigaction(SIGINT, &previous_actions[SIGINT], nullptr);
  handled[SIGINT] = false;
}

void TerminalGuard::SetRestoreNeeded(bool needed) {
  restore_needed = needed ? 1 : 0;
}

void TerminalGuard::SetBreakHonoured(bool honoured) {
  if (interrupt_ignored_at_start) return;
  if (honoured) {
    handled[SIGINT] = true;
    Handle(SIGINT);
    return;
  }
  handled[SIGINT] = false;
  std::signal(SIGINT, SIG_IGN);
}

void TerminalGuard::WatchX11Display() {
  if (watching_x11 || !LoadXlib()) return;
  previous_x_error_handler = set_x_error_handler(OnXError);
  previous_x_io_error_handler = set_x_io_error_handler(OnXIOError);
  watching_x11 = true;
}

void TerminalGuard::QuietX11Errors() {
  x_errors_quiet = watching_x11;
}

void TerminalGuard::UnwatchX11Display() {
  if (!watching_x11) return;
  set_x_error_handler(previous_x_error_handler);
  set_x_io_error_handler(previous_x_io_error_handler);
  watching_x11 = false;
  x_errors_quiet = false;
}

}  // namespace quill
