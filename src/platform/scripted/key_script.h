// Key scripts: the words that drive a scripted run (see HACKING.md, "Replaying a game").
//   Enter Esc Space Backspace Tab Up Down Left Right Home End PgUp PgDn Ins Del
//   F1..F10 Shift+F1.. Ctrl+F1.. Alt+F1..   "TEXT"   wait MS   shot FILE.png
//   shot --as-seen[=WxH] FILE.png
//   clock HH:MM:SS   tones FILE   click X Y   # comment to the end of the line
// Each key (and each click, at page position X 0..639, Y 0..199) arrives 100 virtual ms
// after the one before plus the waits between them.
// A wait is at most kLongestWaitMs, so the virtual clock cannot run over.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_buffer.h"

namespace quill {

// A key, or a mouse click when `is_click`.
struct ScriptedKey {
  uint64_t arrival_ms = 0;
  KeyStroke key;
  bool is_click = false;
  PageClick click;
};

struct ScriptedShot {
  uint64_t at_ms = 0;
  std::string file;
  // The window as a player sees it (the page scaled sharply, the seen layer over it with
  // its marks and numbers on) instead of the page: `shot --as-seen FILE` at 1280 x 960,
  // `shot --as-seen=WxH FILE` at that size.
  bool as_seen = false;
  int seen_width = 1280;
  int seen_height = 960;
};

struct KeyScript {
  std::vector<ScriptedKey> keys;
  std::vector<ScriptedShot> shots;
  uint64_t end_ms = 0;         // the last word's time, trailing waits included
  uint32_t clock_start_s = 0;  // time of day at the start, seconds since midnight
  std::string tones_file;      // empty: no tone log file
};

// Longer waits are a slip of the finger, and the program would spend its real time on
// the animation frames of that virtual time.
inline constexpr uint64_t kLongestWaitMs = 3'600'000;

struct KeyScriptError : std::runtime_error {
  KeyScriptError(int line_number, const std::string& what)
      : std::runtime_error(what), line(line_number) {}
  int line;  // 1 for the first line of the script
};

// Throws KeyScriptError naming the word it cannot read and its line.
KeyScript ParseKeyScript(std::string_view text);

// The key a named key word stands for; false when the word is not a key name.
bool NamedKey(std::string_view word, KeyStroke& key);

}  // namespace quill
