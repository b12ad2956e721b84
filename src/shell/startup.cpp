// Start-up and shutdown: the required files, the display, the sprites, the title, the
// main menu until quit, and the console put back as it was found.
#include "shell/startup.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/load_sprites.h"
#include "pictures/picture_names.h"
#include "savegame/game_log.h"
#include "savegame/saved_game_record.h"
#include "screens/click_keys.h"
#include "screens/show_screen.h"
#include "shell/main_menu.h"

namespace quill {

namespace {

constexpr uint8_t kAnyAttribute = 0x3F;  // files of any attribute and directories
constexpr int kStartFailedExitCode = 1;

// The four companion files come first, then the 34 pictures in number order.
constexpr std::array<std::string_view, 4> kCompanionFiles = {
    "quillenbrascott", "quillenbrascott.bin", "quillenbrascott-readme", "quillenbrascott.pal"};

std::string BoxLine(char left, char fill, char right, int inner_width) {
  return std::string(1, left) + std::string(static_cast<size_t>(inner_width), fill) +
         std::string(1, right);
}

// CP437 double-line frame characters.
constexpr char kTopLeft = '\xC9', kHorizontal = '\xCD', kTopRight = '\xBB', kVertical = '\xBA',
               kBottomLeft = '\xC8', kBottomRight = '\xBC';

// Writes a boxed message on the text console and ends the program with code 1.
[[noreturn]] void ShowBoxedMessage(Game& g, const std::vector<std::string_view>& texts, int indent,
                                   bool display_opened) {
  Platform& p = g.platform;
  p.ConsoleClear();
  if (display_opened) p.CloseDisplay();
  p.ConsoleTextMode();
  p.SetConsoleAttribute(g.StartTextAttribute);
  p.ConsoleBreakCheck(true);
  p.ClearKeyboardLocks();
  for (int i = 0; i < 4; ++i) p.ConsoleWriteLine();
  const int inner = static_cast<int>(texts.front().size()) + 2;
  const std::string blanks(static_cast<size_t>(indent), ' ');
  p.ConsoleWriteLine(blanks + BoxLine(kTopLeft, kHorizontal, kTopRight, inner));
  for (std::string_view text : texts) {
    p.ConsoleWriteLine(blanks + std::string(1, kVertical) + " " + std::string(text) + " " +
                       std::string(1, kVertical));
  }
  p.ConsoleWriteLine(blanks + BoxLine(kBottomLeft, kHorizontal, kBottomRight, inner));
  p.ConsoleWriteLine();
  p.ExitProgram(kStartFailedExitCode);
}

void CheckRequiredFiles(Game& g) {
  Platform& p = g.platform;
  // The box says that files are missing; the error output says which.
  bool all_found = true;
  auto look_for = [&p, &all_found](std::string_view name) {
    if (p.FindFile(name, kAnyAttribute) == 0) return;
    all_found = false;
    std::fprintf(stderr, "quillenbrascott: %.*s cannot be found\n", static_cast<int>(name.size()),
                 name.data());
  };
  for (std::string_view name : kCompanionFiles) look_for(name);
  for (int n = 0; n < kPictureCount; ++n) look_for(PictureFileName(n));
  if (!all_found) {
    ShowBoxedMessage(g,
                     {"Some of the Quillenbrascott files cannot be found.",
                      "Please re-install before you attempt to run again."},
                     13, false);
  }
}

// Ends the program with a one-line message in the start attribute (the display failed).
[[noreturn]] void ShowDisplayFailure(Game& g, std::string_view lead) {
  Platform& p = g.platform;
  p.SetConsoleAttribute(g.StartTextAttribute);
  p.ConsoleWrite(lead);
  p.ConsoleWrite(p.DisplayErrorText(p.DisplayResult()));
  p.ConsoleWriteLine();
  p.ExitProgram(kStartFailedExitCode);
}

void StartGraphics(Game& g) {
  Platform& p = g.platform;
  if (p.AttachDisplayDriver() < 0) ShowDisplayFailure(g, "EGA/VGA: ");
  g.DisplayDriver = 0;
  g.DisplayMode = 0;
  p.OpenDisplay(g.DisplayDriver, g.DisplayMode);
  g.GraphicsOk = 0;
  if (p.DisplayResult() != 0) ShowDisplayFailure(g, "Graphics error:");
  if (p.DisplayMaxColour() > 14 && p.DisplayMaxX() >= 639 && p.DisplayMaxY() >= 199) {
    g.GraphicsOk = 1;
    g.DisplayDriver = 4;
    g.DisplayMode = 0;
    p.OpenDisplay(g.DisplayDriver, g.DisplayMode);
    return;
  }
  if (p.DisplayMaxX() < 639 || p.DisplayMaxY() < 199) {
    ShowBoxedMessage(g, {"This program must run in a 640x200 resolution."}, 15, true);
  }
  ShowBoxedMessage(g, {"EGA or better is required for this program to run."}, 13, true);
}

void ClearGameLists(World& g) {
  SavedGameRecord& saved = g.SavedGame;
  for (int i = 1; i <= kPoints; ++i) {
    g.MoveX[i] = g.MoveY[i] = g.MovePlayer[i] = 0;
    saved.SetWord(SavedGameRecord::EntryOffset(SavedGameRecord::kFreeX, i), 0);
    saved.SetWord(SavedGameRecord::EntryOffset(SavedGameRecord::kFreeY, i), 0);
  }
  for (int k = 1; k <= 8; ++k) {
    g.Captures[k] = 0;
    for (int n = 1; n <= 5; ++n) {
      for (int m = 1; m <= 2; ++m) {
        g.CapturedStones[k][n][m] = 0;
        saved.SetWord(SavedGameRecord::CapturedStoneOffset(k, n, m), 0);
      }
    }
  }
}

void ShowTitle(Game& g) {
  Platform& p = g.platform;
  ShowScreenPicture(g, kTitlePicture);
  const Platform::ClicksMean clicks(p, AnyClickKeys);
  g.LastKey = p.TakeKey();
  p.ConsoleClear();
}

[[noreturn]] void ShutDown(Game& g) {
  Platform& p = g.platform;
  p.SetConsoleAttribute(0);
  p.SetDrawColour(0);
  p.SetBackgroundColour(0);
  p.ConsoleClear();
  p.ShowTextCursor();
  p.CloseDisplay();
  p.ConsoleTextMode();
  p.SetConsoleAttribute(g.StartTextAttribute);
  p.ConsoleBreakCheck(true);
  p.ConsoleClear();
  p.ExitProgram(0);
}

void RunGame(World& g) {
  Platform& p = g.platform;
  p.ConsoleBreakCheck(false);
  g.StartTextAttribute = p.ConsoleAttribute();
  CheckRequiredFiles(g);
  // A save cut short by a kill left its temporary file; the saved game itself is whole.
  p.RemoveUnfinishedFile(kSavedGameFileName);
  // So did the rewrites of the record of games that earlier versions made.
  p.RemoveUnfinishedFile(kGamesFileName);
  p.RemoveUnfinishedFile(kGamesSgfFileName);
  p.ClearKeyboardLocks();
  g.SoundOn = 1;
  g.TakeBackOn = 0;
  g.AlertOn = 0;
  // The options the player chose last time, where the host keeps them.
  if (const auto kept = p.KeptGameOptions()) {
    g.SoundOn = kept->sound_on ? 1 : 0;
    g.TakeBackOn = kept->take_back_on ? 1 : 0;
    g.AlertOn = kept->alert_on ? 1 : 0;
  }
  p.HideTextCursor();
  // Foreground := the start background: console text written from now on is invisible.
  const uint8_t background = g.StartTextAttribute & 0x70;
  p.SetConsoleAttribute(static_cast<uint8_t>(background + (background >> 4)));
  p.ConsoleClear();
  StartGraphics(g);
  p.ShowPage(1);
  LoadSprites(p, g.decoder, g.images, g.DisplayDriver);
  p.ShowPage(0);
  p.ConsoleClear();
  ClearGameLists(g);
  ShowTitle(g);
  PlayMenusUntilQuit(g);
  ShutDown(g);
}

// Every way out leaves the console as it was found, the window closed.
void RestoreConsole(Platform& p) {
  p.CloseDisplay();
  p.ShowTextCursor();
  p.ConsoleBreakCheck(true);
  p.ConsoleRestore();
}

}  // namespace

void PlayMenusUntilQuit(World& w) {
  Platform& p = w.platform;
  w.QuitRequested = 0;
  ResetGame(w);
  do {
    w.MenuHeapMark = p.HeapMark();
    MainMenu(w);
    p.HeapRelease(w.MenuHeapMark);
  } while (!w.QuitRequested);
}

int RunProgram(Platform& platform) {
  auto world = std::make_unique<World>(platform);
  return RunProgram(*world);
}

int RunProgram(World& world) {
  Platform& platform = world.platform;
  int code = 0;
  std::string fatal_error;
  try {
    RunGame(world);
  } catch (const ProgramExit& exit) {
    code = exit.code;
    fatal_error = exit.fatal_error;
  } catch (...) {
    // Not an end the program knows: the console is put back all the same, then the
    // exception goes on to end the program as it would have.
    RestoreConsole(platform);
    throw;
  }
  RestoreConsole(platform);
  if (!fatal_error.empty()) platform.ReportFatalError(fatal_error);
  return code;
}

}  // namespace quill
