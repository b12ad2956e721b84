#!/bin/sh
# End to end: closing the window ends the program as quitting from the menu does, with
# exit code 0: once on the title (the program waits for a key) and once in the main menu
# (it animates the pointer between pauses).
#   sh tests/e2e/close.sh BUILD_DIR
set -u
me=close.sh
# shellcheck source=lib/x_harness.sh
. "$(dirname "$0")/lib/x_harness.sh"

# What the close button does: the window manager sends WM_DELETE_WINDOW. There is no
# window manager here, so a few lines of Xlib send it.
cat >"$work/close_window.c" <<'SOURCE'
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
SOURCE
cc -o "$work/close_window" "$work/close_window.c" -lX11 2>"$work/cc.out" ||
  fail "cannot build the window closer: $(cat "$work/cc.out")"

take_title_shot

close_and_expect_zero() {
  "$work/close_window" "$window" || fail "could not send the close request"
  wait_for_exit 50 || fail "the program kept running after its window was closed ($1)"
  code=$(exit_code)
  [ "$code" -eq 0 ] ||
    fail "closing the window ($1) ended with code $code: $(cat "$work/program.out")"
  echo "$me: closing the window ($1) ended the program with code 0"
}

start_program
wait_for_picture "$work/title.png"
close_and_expect_zero "on the title"

start_program
wait_for_picture "$work/title.png"
xdotool key Escape
sleep 1
running || fail "the title's key ended the program: there is no menu to close in"
close_and_expect_zero "in the main menu"
