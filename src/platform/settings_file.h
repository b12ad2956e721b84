// The player's settings kept between runs: plain `key = value` lines in
// $XDG_CONFIG_HOME/quillenbrascott/settings (~/.config/quillenbrascott/settings without
// it); `#` starts a comment. A line that cannot be read is named and left out, and a
// file that cannot be read at all is no file: the program always starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/picture_scaling.h"

namespace quill {

struct Settings {
  int window_width = 1280;
  int window_height = 960;
  bool full_screen = false;
  ScalingMode scaling = ScalingMode::kSharp;
  bool marks = true;     // the newest stones and the turn's roster row
  bool numbers = false;  // each player's number on their stones
  bool classic = false;  // the window shows the page alone, as it always did
  // The options as chosen last; nothing: the game's own start.
  std::optional<GameOptions> options;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// One complaint a line that could not be read: "LINE: what is wrong".
Settings ParseSettings(std::string_view text, std::vector<std::string>& complaints);
// Every key, with comments saying what it does.
std::string FormatSettings(const Settings& settings);

// The file's place from the environment ("" when neither XDG_CONFIG_HOME nor HOME is set).
std::string SettingsPath();

// Reads the file; a missing one gives the defaults quietly, anything else that keeps it
// from being read (a directory, no permission) one complaint.
Settings LoadSettings(const std::string& path, std::vector<std::string>& complaints);
// Written beside it, flushed to the disk and renamed over it; the directory is made.
// False, with the reason, when it could not be.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& error);

}  // namespace quill
