// Key scripts: the words that drive a scripted run (see the README's replay section).
//   Enter Esc Space Backspace Tab Up Down Left Right Home End PgUp PgDn Ins Del
//   F1..F10 Shift+F1.. Ctrl+F1.. Alt+F1..   "TEXT"   wait MS   shot FILE.png
//   clock HH:MM:SS   tones FILE            # comment to the end of the line
// Each key arrives 100 virtual ms after the one before plus the waits between them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_buffer.h"

namespace quill {

struct ScriptedKey {
  uint64_t arrival_ms = 0;
  KeyStroke key;
};

struct ScriptedShot {
  uint64_t at_ms = 0;
  std::string file;
};

struct KeyScript {
  std::vector<ScriptedKey> keys;
  std::vector<ScriptedShot> shots;
  uint64_t end_ms = 0;         // the last word's time, trailing waits included
  uint32_t clock_start_s = 0;  // time of day at the start, seconds since midnight
  std::string tones_file;      // empty: no tone log file
};

struct KeyScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError naming the word it cannot read.
KeyScript ParseKeyScript(std::string_view text);

// The key a named key word stands for; false when the word is not a key name.
bool NamedKey(std::string_view word, KeyStroke& key);

}  // namespace quill
