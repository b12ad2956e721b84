/*
 * Turns the text of a key script into a timed list of keys, page clicks and screen shots, with a
 * clock start and a tones file if the script names them. ParseKeyScript draws words from one
 * WordReader and tries each as quoted text, then as a named key, then as a word with its own
 * handler, which draws its arguments from the same reader. ScriptBeingRead gathers the result and
 * keeps the running time, so the order of words decides when things happen. The first fault throws
 * KeyScriptError, and no partial script is returned.
 */
#include "platform/scripted/key_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace quill {

namespace {

constexpr uint64_t kKeyIntervalMs = 100;
constexpr uint64_t kLargestShotSide = 8192;
constexpr int kPageWidth = 640, kPageHeight = 200;

struct NamedKeyEntry {
  std::string_view name;
  KeyStroke key;
};

// Each stroke is a character, then a scan code; keys that give no character have 0 first. Names
// match exactly, case included.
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
// No prefix here begins another, so a word can match one row at most.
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
  // Quotes and backslashes inside the word get a backslash, so the closing quote stays
  // recognisable.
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

// True only if the whole text is an unsigned decimal number that fits: empty text, a sign, a blank
// or trailing characters fail. Rely on value only after true, since "12x" stores 12 and still
// returns false.
bool ParseNumber(std::string_view text, uint64_t& value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

// Leaves key untouched when it returns false.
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
        // Shift+F3 gives 84 + 3 - 1 = 86.
        key = KeyStroke{0, static_cast<uint8_t>(base.first_scan + n - 1)};
        return true;
      }
    }
  }
  return false;
}

namespace {

// Reads a script's words in turn: blanks and comments between them are skipped, a quoted
// text keeps its quotes, and a fault is reported on the line of the word last read.
class WordReader {
 public:
  explicit WordReader(std::string_view text) : text_(text) {}

  // The next word, empty at the end.
  std::string Next() {
    SkipBlanksAndComments();
    // Taken after the skipping, so a fault names the line where the word starts, even if a quoted
    // text runs over several lines.
    word_line_ = line_;
    if (i_ >= text_.size()) return {};
    if (text_[i_] == '"') return QuotedText();
    std::string word;
    while (i_ < text_.size() && !IsBlank(text_[i_]) && text_[i_] != '#') word += text_[i_++];
    // Checked once the word is complete, so that the message can show all of it.
    for (const char c : word) {
      if (IsControl(c)) Fail(ControlName(c) + " in the word " + Shown(word));
    }
    return word;
  }

  [[noreturn]] void Fail(const std::string& what) const { throw KeyScriptError(word_line_, what); }

 private:
  void SkipBlanksAndComments() {
    while (i_ < text_.size()) {
      const char c = text_[i_];
      if (c == '#') {
        while (i_ < text_.size() && text_[i_] != '\n') ++i_;
      } else if (IsBlank(c)) {
        // A comment stops before its newline, so that newline is counted here too.
        if (c == '\n') ++line_;
        ++i_;
      } else {
        return;
      }
    }
  }

  // A quoted text runs to the next quote; \" and \\ stand for themselves.
  std::string QuotedText() {
    // The kept quotes let ParseKeyScript tell the typed text "Enter" from the key Enter, and make
    // an empty text two characters long, so it isn't taken for the end of the script.
    std::string word = "\"";
    ++i_;
    while (i_ < text_.size()) {
      const char c = text_[i_++];
      // A backslash before any other character is an ordinary one: \n stays two characters.
      if (c == '\\' && i_ < text_.size() && (text_[i_] == '"' || text_[i_] == '\\')) {
        word += text_[i_++];
      } else if (c == '"') {
        return word + '"';
      } else {
        if (c == '\n') ++line_;
        word += c;
      }
    }
    Fail("a quoted text is not closed");
  }

  // Only a view: the script's text must outlive the reader.
  std::string_view text_;
  size_t i_ = 0;
  int line_ = 1;       // of the reading position
  int word_line_ = 1;  // of the word last read
};

// The script as it is read: each key arrives a key interval after the one before, plus
// the waits between them.
struct ScriptBeingRead {
  KeyScript script;
  uint64_t last_key_ms = 0;  // arrival of the key before, or the start
  uint64_t waits_ms = 0;     // waits since that key

  void AddKey(KeyStroke key) {
    // After a key at 100 ms and a wait of 250, the next key arrives at 100 + 100 + 250 = 450 ms.
    last_key_ms += kKeyIntervalMs + waits_ms;
    waits_ms = 0;
    script.keys.push_back(ScriptedKey{last_key_ms, key, false, PageClick{}});
  }
  void AddClick(PageClick click) {
    // A click takes a place in the key list, with an empty stroke, and so is timed like a key.
    // AddKey must come first, as back() is the entry it pushed.
    AddKey(KeyStroke{});
    script.keys.back().is_click = true;
    script.keys.back().click = click;
  }
};

void TypeText(std::string_view quoted, const WordReader& words, ScriptBeingRead& s) {
  // Strips the quotes that QuotedText put at both ends; a shorter word must not be passed in.
  const std::string_view typed = quoted.substr(1, quoted.size() - 2);
  for (const char ch : typed) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 126) words.Fail("only printable ASCII can be typed: " + Shown(typed));
    // Typed characters carry scan code 0, so a space in a text differs from the key Space, which
    // has 57.
    s.AddKey(KeyStroke{c, 0});
  }
}

std::string ShownOrEnd(const std::string& word) {
  return word.empty() ? std::string("the end") : Shown(word);
}

void ReadWait(WordReader& words, ScriptBeingRead& s) {
  const std::string count = words.Next();
  // Digits are tested apart from the value, so a number too large for 64 bits is reported as too
  // long a wait, not as no number.
  const bool digits = !count.empty() && count.find_first_not_of("0123456789") == count.npos;
  if (!digits) words.Fail("wait needs a number of milliseconds, not " + ShownOrEnd(count));
  uint64_t ms = 0;
  if (!ParseNumber(count, ms) || ms > kLongestWaitMs)
    words.Fail("wait " + count + " is longer than an hour (" + std::to_string(kLongestWaitMs) +
               " ms)");
  // The limit holds for one wait; several in a row add up.
  s.waits_ms += ms;
}

// `shot FILE`, or `shot --as-seen[=WxH] FILE` for the window as a player sees it.
void ReadShot(WordReader& words, ScriptBeingRead& s) {
  // A shot uses no time: with a key at 100 ms and a wait of 50 it is taken at 150, and the next
  // key still arrives at 250.
  ScriptedShot shot{s.last_key_ms + s.waits_ms, words.Next()};
  constexpr std::string_view kAsSeen = "--as-seen";
  if (shot.file.rfind(kAsSeen, 0) == 0) {
    shot.as_seen = true;
    // This view points into shot.file, so it must be finished with before the file name replaces
    // that string below.
    const std::string_view size = std::string_view(shot.file).substr(kAsSeen.size());
    if (!size.empty()) {
      const size_t x = size.find('x');
      uint64_t w = 0, h = 0;
      // For "=800x600" x is 4, giving "800" and "600". The tests run in this order because x - 1
      // means something only once '=' and 'x' have been found.
      if (size[0] != '=' || x == std::string_view::npos || !ParseNumber(size.substr(1, x - 1), w) ||
          !ParseNumber(size.substr(x + 1), h) || w < 1 || h < 1 || w > kLargestShotSide ||
          h > kLargestShotSide)
        words.Fail("shot --as-seen=WxH needs a size up to " + std::to_string(kLargestShotSide) +
                   ", not " + Shown(shot.file));
      shot.seen_width = static_cast<int>(w);
      shot.seen_height = static_cast<int>(h);
    }
    shot.file = words.Next();
  }
  if (shot.file.empty()) words.Fail("shot needs a file name");
  s.script.shots.push_back(shot);
}

void ReadClock(WordReader& words, ScriptBeingRead& s) {
  const std::string t = words.Next();
  uint64_t h = 0, m = 0, sec = 0;
  // The length is tested first, so that positions 2 and 5 exist. 01:02:03 becomes 3600 + 120 + 3 =
  // 3723 seconds; a later clock word replaces an earlier one.
  if (t.size() != 8 || t[2] != ':' || t[5] != ':' || !ParseNumber(t.substr(0, 2), h) ||
      !ParseNumber(t.substr(3, 2), m) || !ParseNumber(t.substr(6, 2), sec) || h > 23 || m > 59 ||
      sec > 59)
    words.Fail("clock needs HH:MM:SS, not " + ShownOrEnd(t));
  s.script.clock_start_s = static_cast<uint32_t>(h * 3600 + m * 60 + sec);
}

void ReadTones(WordReader& words, ScriptBeingRead& s) {
  s.script.tones_file = words.Next();
  if (s.script.tones_file.empty()) words.Fail("tones needs a file name");
}

void ReadClick(WordReader& words, ScriptBeingRead& s) {
  PageClick click;
  const auto coordinate = [&words](int& value, int limit, const char* axis) {
    const std::string number = words.Next();
    uint64_t n = 0;
    // The limit itself is refused, and a minus sign already fails in ParseNumber.
    if (!ParseNumber(number, n) || n >= static_cast<uint64_t>(limit))
      words.Fail(std::string("click needs a page position X 0..639 and Y 0..199, not ") + axis +
                 " " + ShownOrEnd(number));
    value = static_cast<int>(n);
  };
  coordinate(click.x, kPageWidth, "X");
  coordinate(click.y, kPageHeight, "Y");
  s.AddClick(click);
}

// The words that are not keys: each reads what follows it.
struct WordHandler {
  std::string_view word;
  void (*read)(WordReader&, ScriptBeingRead&);
};
// Looked up after the key names, so a word that is also a key name would never reach its handler.
constexpr std::array<WordHandler, 5> kWordHandlers = {{
    {"wait", ReadWait},
    {"shot", ReadShot},
    {"clock", ReadClock},
    {"tones", ReadTones},
    {"click", ReadClick},
}};

}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  WordReader words(text);
  ScriptBeingRead s;
  for (std::string word = words.Next(); !word.empty(); word = words.Next()) {
    KeyStroke key;
    if (word.size() >= 2 && word.front() == '"') {
      TypeText(word, words, s);
      continue;
    }
    if (NamedKey(word, key)) {
      s.AddKey(key);
      continue;
    }
    const auto handler = std::find_if(kWordHandlers.begin(), kWordHandlers.end(),
                                      [&](const WordHandler& h) { return h.word == word; });
    // Fail throws, so the end iterator is never used below.
    if (handler == kWordHandlers.end()) words.Fail("unknown word " + Shown(word));
    handler->read(words, s);
  }
  // Trailing waits count: a last key at 100 ms followed by wait 500 ends the script at 600. An
  // empty script ends at 0.
  s.script.end_ms = s.last_key_ms + s.waits_ms;
  return s.script;
}

}  // namespace quill
