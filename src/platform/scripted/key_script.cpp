#include "platform/scripted/key_script.h"

#include <array>
#include <charconv>
#include <string>

namespace quill {

namespace {

constexpr uint64_t kKeyInterval_ms = 100;
constexpr uint64_t kLargestShotSide = 8192;

struct NamedKeyEntry {
  std::string_view name;
  KeyStroke key;
};

constexpr std::array<NamedKeyEntry, 15> kNamedKeys = {{
    {"Enter", {13, 28}},
    {"Esc", {27, 1}},
    {"Space", {32, 57}},
    {"Backspace", {8, 14}},
    {"Tab", {9, 15}},
    {"Home", {0, 71}},
    {"Up", {0, 72}},
    {"PgUp", {0, 73}},
    {"Left", {0, 75}},
    {"Right", {0, 77}},
    {"End", {0, 79}},
    {"Down", {0, 80}},
    {"PgDn", {0, 81}},
    {"Ins", {0, 82}},
    {"Del", {0, 83}},
}};

// Function keys: F1..F10 and their Shift, Ctrl and Alt forms give 0 then these scans.
struct FunctionKeyBase {
  std::string_view prefix;
  uint8_t first_scan;
};
constexpr std::array<FunctionKeyBase, 4> kFunctionKeys = {
    {{"F", 59}, {"Shift+F", 84}, {"Ctrl+F", 94}, {"Alt+F", 104}}};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}

std::string HexByte(unsigned char c) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
}

std::string ControlName(char c) {
  return c == '\0' ? std::string("a NUL byte")
                   : "a control character (" + HexByte(static_cast<unsigned char>(c)) + ")";
}

// A word as the messages show it: quoted, bytes that would not print as \xNN.
std::string Shown(std::string_view word) {
  std::string shown = "\"";
  for (const char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 126) {
      shown += HexByte(c);
    } else {
      if (c == '"' || c == '\\') shown += '\\';
      shown += ch;
    }
  }
  return shown + '"';
}

bool ParseNumber(std::string_view text, uint64_t& value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

bool NamedKey(std::string_view word, KeyStroke& key) {
  for (const auto& entry : kNamedKeys) {
    if (entry.name == word) {
      key = entry.key;
      return true;
    }
  }
  for (const auto& base : kFunctionKeys) {
    if (word.size() > base.prefix.size() && word.substr(0, base.prefix.size()) == base.prefix) {
      uint64_t n = 0;
      if (ParseNumber(word.substr(base.prefix.size()), n) && n >= 1 && n <= 10) {
        key = KeyStroke{0, static_cast<uint8_t>(base.first_scan + n - 1)};
        return true;
      }
    }
  }
  return false;
}

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  uint64_t last_key_ms = 0;  // arrival of the key before, or the start
  uint64_t waits_ms = 0;     // waits since that key
  size_t i = 0;
  int line = 1;       // of the reading position
  int word_line = 1;  // of the word being read
  auto error = [&](const std::string& what) { throw KeyScriptError(word_line, what); };

  // The next word, empty at the end; a quoted text keeps its quotes.
  auto next_word = [&]() -> std::string {
    while (i < text.size()) {
      const char c = text[i];
      if (c == '#') {
        while (i < text.size() && text[i] != '\n') ++i;
      } else if (IsBlank(c)) {
        if (c == '\n') ++line;
        ++i;
      } else {
        break;
      }
    }
    word_line = line;
    if (i >= text.size()) return {};
    std::string word;
    if (text[i] == '"') {
      // A quoted text runs to the next quote; \" and \\ stand for themselves.
      word += '"';
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          word += text[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          if (c == '\n') ++line;
          word += c;
        }
      }
      if (!closed) error("a quoted text is not closed");
      word += '"';
      return word;
    }
    while (i < text.size() && !IsBlank(text[i]) && text[i] != '#') word += text[i++];
    for (const char c : word) {
      if (IsControl(c)) error(ControlName(c) + " in the word " + Shown(word));
    }
    return word;
  };
  auto add_key = [&](KeyStroke key) {
    last_key_ms += kKeyInterval_ms + waits_ms;
    waits_ms = 0;
    script.keys.push_back(ScriptedKey{last_key_ms, key});
  };

  for (std::string word = next_word(); !word.empty(); word = next_word()) {
    KeyStroke key;
    if (word.size() >= 2 && word.front() == '"') {
      const std::string_view typed = std::string_view(word).substr(1, word.size() - 2);
      for (const char ch : typed) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 126) error("only printable ASCII can be typed: " + Shown(typed));
        add_key(KeyStroke{c, 0});
      }
    } else if (NamedKey(word, key)) {
      add_key(key);
    } else if (word == "wait") {
      const std::string count = next_word();
      const bool digits = !count.empty() && count.find_first_not_of("0123456789") == count.npos;
      if (!digits)
        error("wait needs a number of milliseconds, not " +
              (count.empty() ? std::string("the end") : Shown(count)));
      uint64_t ms = 0;
      if (!ParseNumber(count, ms) || ms > kLongestWait_ms)
        error("wait " + count + " is longer than an hour (" + std::to_string(kLongestWait_ms) +
              " ms)");
      waits_ms += ms;
    } else if (word == "shot") {
      std::string file = next_word();
      ScriptedShot shot{last_key_ms + waits_ms, file};
      constexpr std::string_view kAsSeen = "--as-seen";
      if (file.rfind(kAsSeen, 0) == 0) {
        shot.as_seen = true;
        const std::string_view size = std::string_view(file).substr(kAsSeen.size());
        if (!size.empty()) {
          const size_t x = size.find('x');
          uint64_t w = 0, h = 0;
          if (size[0] != '=' || x == std::string_view::npos ||
              !ParseNumber(size.substr(1, x - 1), w) || !ParseNumber(size.substr(x + 1), h) ||
              w < 1 || h < 1 || w > kLargestShotSide || h > kLargestShotSide)
            error("shot --as-seen=WxH needs a size up to " + std::to_string(kLargestShotSide) +
                  ", not " + Shown(file));
          shot.seen_width = static_cast<int>(w);
          shot.seen_height = static_cast<int>(h);
        }
        shot.file = next_word();
      }
      if (shot.file.empty()) error("shot needs a file name");
      script.shots.push_back(shot);
    } else if (word == "clock") {
      const std::string t = next_word();
      uint64_t h = 0, m = 0, s = 0;
      if (t.size() != 8 || t[2] != ':' || t[5] != ':' || !ParseNumber(t.substr(0, 2), h) ||
          !ParseNumber(t.substr(3, 2), m) || !ParseNumber(t.substr(6, 2), s) || h > 23 || m > 59 ||
          s > 59)
        error("clock needs HH:MM:SS, not " + (t.empty() ? std::string("the end") : Shown(t)));
      script.clock_start_s = static_cast<uint32_t>(h * 3600 + m * 60 + s);
    } else if (word == "tones") {
      script.tones_file = next_word();
      if (script.tones_file.empty()) error("tones needs a file name");
    } else {
      error("unknown word " + Shown(word));
    }
  }
  script.end_ms = last_key_ms + waits_ms;
  return script;
}

}  // namespace quill
