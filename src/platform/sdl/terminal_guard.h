// The terminal put back however the program ends. The sdl host colours the terminal and
// hides its cursor; a signal (the terminal closed, kill, Ctrl+\), a crash, an uncaught
// exception or a lost X display ends the program without its ConsoleRestore. The guard's
// handlers first write the restore bytes, then let the end take its usual course:
// - a signal is raised again under the disposition found before the guard (so the exit
//   status is the signal's); a fault returns to fault again there;
// - an uncaught exception goes on to the terminate handler found before (its message,
//   then abort);
// - a lost X display (the server gone, the window destroyed by another client) ends the
//   program with exit code 1 and one line on standard error, where Xlib would have
//   printed its own lines and exited without the terminal.
// Signals found ignored at start (nohup) stay ignored.
#pragma once

namespace quill {

// Default colours and attributes, cursor shown.
inline constexpr char kTerminalRestoreBytes[] = "\x1b[0m\x1b[?25h";

class TerminalGuard {
 public:
  // The handlers stay installed while a guard lives (guards may nest; the first installs).
  TerminalGuard();
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // The terminal on standard output now differs from how it was found (true), or has
  // been put back (false). Only while true do the handlers write the restore bytes.
  void SetRestoreNeeded(bool needed);
  // Ctrl+C (SIGINT): true ends the program as the other signals do, false ignores it.
  void SetBreakHonoured(bool honoured);

  // While SDL's video runs on X11: a broken connection or a refused request is a lost
  // display. Call before SDL's video starts (SDL keeps the handler it finds and puts it
  // back before it closes its connections, whose closing reads the errors still on their
  // way); Unwatch once it has stopped, or at once when it did not choose X11.
  static void WatchX11Display();
  // While the program closes its own window: a refused request is ignored (a broken
  // connection is still a lost display) until Unwatch.
  static void QuietX11Errors();
  static void UnwatchX11Display();
};

}  // namespace quill
