// The program from start to end: the start-up checks, the display, the sprites, the
// title, the main menu until quit, and shutdown.
#pragma once

#include "platform/platform.h"
#include "savegame/world.h"

namespace quill {

// Runs the whole program in the current directory on the platform's host and returns
// the exit code (0 after quitting, 1 after a start-up failure, a platform code after a
// fatal file or memory error, or whatever a host's ProgramExit carried). The console is
// restored on every way out, then a fatal error's line goes to Host::ReportFatalError;
// an exception the program does not know is let through once the console is restored.
int RunProgram(Platform& platform);
// The same with a world the caller made on the platform (a tool that watches the game).
int RunProgram(World& world);

// The menu loop of a started program: a fresh game state, then the main menu again and
// again, each pass between a heap mark and its release, until the quit item is chosen.
void PlayMenusUntilQuit(World& w);

}  // namespace quill
