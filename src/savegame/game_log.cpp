#include "savegame/game_log.h"

#include <charconv>
#include <optional>

#include "rules/board_geometry.h"
#include "rules/point_names.h"

namespace quill {

namespace {

struct EndText {
  GameEnd end;
  bool won;
  std::string_view text;  // after "K NAME " for a win
};

constexpr std::array<EndText, 7> kEndTexts = {{
    {GameEnd::kFiveInRow, true, "wins by five in a row"},
    {GameEnd::kFifthPair, true, "wins by the fifth pair"},
    {GameEnd::kFullBoard, false, "no winner: the board is full"},
    {GameEnd::kLeftWithF7, false, "no winner: left with F7"},
    {GameEnd::kLeftForNewGame, false, "no winner: left with F2 for a new game"},
    {GameEnd::kLeftForLoadedGame, false, "no winner: left with F4 for a saved game"},
    {GameEnd::kWindowClosed, false, "no winner: left when the window closed"},
}};

const EndText& EndTextOf(GameEnd end) {
  for (const EndText& e : kEndTexts)
    if (e.end == end) return e;
  return kEndTexts[3];
}

std::string ResultText(const GameLog& log) {
  const EndText& e = EndTextOf(log.end);
  if (!e.won) return std::string(e.text);
  return std::to_string(log.winner) + " " + log.names[log.winner] + " " + std::string(e.text);
}

std::string Tag(std::string_view name, std::string_view value) {
  std::string line = "[";
  line.append(name).append(" \"").append(value).append("\"]\n");
  return line;
}

std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string DateText(const CalendarDate& d, char separator) {
  return std::to_string(d.year) + separator + TwoDigits(d.month) + separator + TwoDigits(d.day);
}

std::string TimeText(uint32_t hundredths) {
  const uint32_t s = hundredths / 100;
  return TwoDigits(static_cast<int>(s / 3600)) + ":" + TwoDigits(static_cast<int>(s / 60 % 60)) +
         ":" + TwoDigits(static_cast<int>(s % 60));
}

// The stones as a position: "1:e5 f5 2:h5", a player's number before each change.
std::string SetupText(const std::vector<LoggedStone>& stones) {
  std::string text;
  int player = 0;
  for (const LoggedStone& s : stones) {
    if (!text.empty()) text += ' ';
    if (s.player != player) text += std::to_string(s.player) + ":";
    player = s.player;
    text += PointName(s.point);
  }
  return text;
}

// The captured pairs a resumed game started with: "1:23 45 2:11", a player's number, then
// each pair's two small stones.
std::string SetupPairsText(const GameLog& log) {
  std::string text;
  for (int k = 1; k <= 8; ++k) {
    const auto& pairs = log.setup_pairs[k];
    for (size_t n = 0; n < pairs.size(); ++n) {
      if (!text.empty()) text += ' ';
      if (n == 0) text += std::to_string(k) + ":";
      text += static_cast<char>('0' + pairs[n][0]);
      text += static_cast<char>('0' + pairs[n][1]);
    }
  }
  return text;
}

// SGF points: columns a..z then A, B; rows a..v from the top.
std::string SgfPoint(Point p) {
  const int column = ColumnOf(p), row = RowOf(p);
  std::string text = "[";
  text += column <= 26 ? static_cast<char>('a' + column - 1) : static_cast<char>('A' + column - 27);
  text += static_cast<char>('a' + row - 1);
  return text + "]";
}

char SgfColour(int player) {
  return player == 1 ? 'B' : 'W';
}

// --- reading ---

std::optional<int> NumberOf(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsPlayerName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// "K:point" with K 1..8; nothing otherwise.
std::optional<LoggedStone> StoneOf(std::string_view word) {
  if (word.size() < 4 || word[1] != ':' || word[0] < '1' || word[0] > '8') return std::nullopt;
  const std::optional<Point> point = ParsePointName(word.substr(2));
  if (!point) return std::nullopt;
  return LoggedStone{word[0] - '0', *point};
}

class Reader {
 public:
  explicit Reader(ParsedGameLogs& out) : out_(out) {}

  bool Line(std::string_view line, int number) {
    line_ = number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) return true;
    if (line.front() == '[') return TagLine(line);
    if (!game_) return Fail("moves before the tags of a game");
    in_moves_ = true;
    return MoveLine(line);
  }

  bool Finish() {
    if (game_) return Close();
    return true;
  }

 private:
  bool Fail(std::string message) {
    out_.error = std::move(message);
    out_.error_line = line_;
    return false;
  }

  bool TagLine(std::string_view line) {
    if (!game_ || in_moves_) {
      if (game_ && !Close()) return false;
      game_ = GameLog{};
      in_moves_ = false;
      players_seen_ = false;
      result_seen_ = false;
    }
    const size_t quote = line.find(" \"");
    if (line.size() < 5 || line.substr(line.size() - 2) != "\"]" ||
        quote == std::string_view::npos || quote + 2 > line.size() - 2)
      return Fail("not a tag line: " + std::string(line));
    const std::string_view name = line.substr(1, quote - 1);
    const std::string_view value = line.substr(quote + 2, line.size() - 2 - (quote + 2));
    if (name == "Players") {
      const std::optional<int> n = NumberOf(value);
      if (!n || *n < 2 || *n > 8) return Fail("the player count must be 2 to 8");
      game_->player_count = *n;
      players_seen_ = true;
    } else if (name.substr(0, 7) == "Player " && name.size() > 12 &&
               name.substr(name.size() - 5) == " Name") {
      const std::optional<int> k = NumberOf(name.substr(7, name.size() - 12));
      if (!k || *k < 1 || *k > 8) return Fail("no such player: " + std::string(name));
      if (!IsPlayerName(value))
        return Fail("a name is 1 to 8 letters A to Z: " + std::string(value));
      game_->names[*k] = std::string(value);
    } else if (name == "Setup") {
      game_->resumed = true;
      int player = 0;
      for (std::string_view word : Words(value)) {
        std::string_view point_name = word;
        if (word.size() > 2 && word[1] == ':') {
          if (word[0] < '1' || word[0] > '8') return Fail("not a player: " + std::string(word));
          player = word[0] - '0';
          point_name = word.substr(2);
        }
        const std::optional<Point> point = ParsePointName(point_name);
        if (!point || player == 0) return Fail("not a setup stone: " + std::string(word));
        game_->setup.push_back(LoggedStone{player, *point});
      }
    } else if (name == "SetupPairs") {
      int player = 0;
      for (std::string_view word : Words(value)) {
        std::string_view stones = word;
        if (word.size() > 2 && word[1] == ':') {
          if (word[0] < '1' || word[0] > '8') return Fail("not a player: " + std::string(word));
          player = word[0] - '0';
          stones = word.substr(2);
        }
        auto& pairs = game_->setup_pairs[player];
        if (player == 0 || stones.size() != 2 || stones[0] < '1' || stones[0] > '8' ||
            stones[1] < '1' || stones[1] > '8' || pairs.size() >= 4)
          return Fail("not a captured pair: " + std::string(word));
        pairs.push_back({stones[0] - '0', stones[1] - '0'});
      }
    } else if (name == "Result") {
      if (!ReadResult(value)) return Fail("not a result: " + std::string(value));
      result_seen_ = true;
    }
    return true;
  }

  bool ReadResult(std::string_view value) {
    for (const EndText& e : kEndTexts) {
      if (!e.won) {
        if (value == e.text) {
          game_->end = e.end;
          game_->winner = 0;
          return true;
        }
        continue;
      }
      if (value.size() < e.text.size() + 2 || value.substr(value.size() - e.text.size()) != e.text)
        continue;
      const std::optional<int> k = NumberOf(value.substr(0, value.find(' ')));
      if (!k || *k < 1 || *k > 8) return false;
      game_->end = e.end;
      game_->winner = *k;
      return true;
    }
    return false;
  }

  bool MoveLine(std::string_view line) {
    for (std::string_view word : Words(line)) {
      if (word == "x") {
        if (game_->moves.empty() || capturing_) return Fail("an x with no move before it");
        capturing_ = true;
        continue;
      }
      if (word.back() == '.' && NumberOf(word.substr(0, word.size() - 1))) {
        capturing_ = false;
        continue;
      }
      if (const std::optional<LoggedStone> stone = StoneOf(word)) {
        capturing_ = false;
        game_->moves.push_back(LoggedMove{stone->player, stone->point, {}});
        continue;
      }
      const std::optional<Point> point = ParsePointName(word);
      if (!point || !capturing_) return Fail("not a move: " + std::string(word));
      game_->moves.back().captured.push_back(*point);
    }
    return true;
  }

  bool Close() {
    GameLog& g = *game_;
    if (!players_seen_) return Fail("a game without its [Players] tag");
    if (!result_seen_) return Fail("a game without its [Result] tag");
    for (int k = 1; k <= g.player_count; ++k)
      if (g.names[k].empty()) return Fail("player " + std::to_string(k) + " has no name");
    for (const LoggedStone& s : g.setup)
      if (s.player > g.player_count) return Fail("a setup stone of no player");
    for (const LoggedMove& m : g.moves)
      if (m.player > g.player_count) return Fail("a move of player " + std::to_string(m.player));
    if (g.winner > g.player_count) return Fail("the winner is no player");
    out_.games.push_back(std::move(g));
    game_.reset();
    capturing_ = false;
    return true;
  }

  ParsedGameLogs& out_;
  std::optional<GameLog> game_;
  bool in_moves_ = false;
  bool players_seen_ = false;
  bool result_seen_ = false;
  bool capturing_ = false;
  int line_ = 0;
};

}  // namespace

std::string_view SeatType(std::string_view name) {
  if (name == "COMPUTER" || name == "ROBOT") return name;
  return "person";
}

std::string GameLogText(const GameLog& log) {
  std::string text = Tag("Game", "Quillenbrascott");
  text += Tag("Date", DateText(log.date, '.'));
  text += Tag("Time", TimeText(log.start_hundredths));
  text += Tag("Board", std::to_string(kColumns) + "x" + std::to_string(kRows));
  text += Tag("Players", std::to_string(log.player_count));
  for (int k = 1; k <= log.player_count; ++k) {
    const std::string& name = log.names[k];
    text += Tag("Player " + std::to_string(k) + " Name", name);
    text += Tag("Player " + std::to_string(k) + " Type", SeatType(name));
  }
  if (log.resumed) {
    text += Tag("Setup", SetupText(log.setup));
    const std::string pairs = SetupPairsText(log);
    if (!pairs.empty()) text += Tag("SetupPairs", pairs);
  }
  text += Tag("Result", ResultText(log));
  text += '\n';
  const size_t per_round = static_cast<size_t>(log.player_count > 0 ? log.player_count : 1);
  for (size_t i = 0; i < log.moves.size(); ++i) {
    const LoggedMove& m = log.moves[i];
    if (i % per_round == 0) {
      if (i > 0) text += '\n';
      text += std::to_string(i / per_round + 1) + ".";
    }
    text += " " + std::to_string(m.player) + ":" + PointName(m.point);
    if (!m.captured.empty()) {
      text += " x";
      for (Point p : m.captured) text += " " + PointName(p);
    }
  }
  if (!log.moves.empty()) text += '\n';
  text += '\n';
  return text;
}

std::string GameLogSgf(const GameLog& log) {
  std::string sgf = "(;FF[4]GM[4]SZ[" + std::to_string(kColumns) + ":" + std::to_string(kRows) +
                    "]CA[UTF-8]AP[Quillenbrascott]";
  sgf += "DT[" + DateText(log.date, '-') + "]";
  sgf += "PB[" + log.names[1] + "]PW[" + log.names[2] + "]";
  const EndText& e = EndTextOf(log.end);
  if (e.won) {
    sgf += "RE[" + std::string(1, SgfColour(log.winner)) + "+]";
  } else {
    sgf += log.end == GameEnd::kFullBoard ? "RE[0]" : "RE[Void]";
  }
  sgf += "C[" + ResultText(log) + "]";
  for (int player : {1, 2}) {
    std::string points;
    for (const LoggedStone& s : log.setup)
      if (s.player == player) points += SgfPoint(s.point);
    if (!points.empty()) sgf += std::string("A") + SgfColour(player) + points;
  }
  if (!log.moves.empty()) sgf += std::string("PL[") + SgfColour(log.moves.front().player) + "]";
  sgf += "\n";
  for (const LoggedMove& m : log.moves) {
    sgf += std::string(";") + SgfColour(m.player) + SgfPoint(m.point);
    if (!m.captured.empty()) {
      // the captured stones leave the board in a node of their own
      sgf += ";AE";
      for (Point p : m.captured) sgf += SgfPoint(p);
    }
    sgf += "\n";
  }
  sgf += ")\n";
  return sgf;
}

namespace {

// The file's old text followed by `more`, written again whole through a created file.
bool AppendToFile(Platform& p, std::string_view name, const std::string& more) {
  Platform::IoChecksOff checks_off(p);
  std::string text;
  {
    RecordFile file;
    p.FileOpenRead(file, name, 1);
    if (p.FileIoResult() == 0) {
      std::array<uint8_t, 4096> block{};
      size_t got = 0;
      do {
        p.FileReadBlock(file, block.data(), block.size(), &got);
        text.append(reinterpret_cast<const char*>(block.data()), got);
      } while (got == block.size());
      p.FileClose(file);
      // an old file that cannot be read whole is not written over
      if (p.FileIoResult() != 0) return false;
    } else if (p.FindFile(name, 0x3F) == 0) {
      return false;  // there, but not a file the game can read
    }
  }
  text += more;
  RecordFile file;
  p.FileCreate(file, name, text.size());
  p.FileWriteRecord(file, reinterpret_cast<const uint8_t*>(text.data()));
  p.FileClose(file);
  return p.FileIoResult() == 0;
}

}  // namespace

bool AppendGameLog(Platform& p, const GameLog& log) {
  if (log.moves.empty()) return true;
  bool written = AppendToFile(p, kGamesFileName, GameLogText(log));
  if (log.player_count == 2)
    written = AppendToFile(p, kGamesSgfFileName, GameLogSgf(log)) && written;
  return written;
}

ParsedGameLogs ParseGameLogs(std::string_view text) {
  ParsedGameLogs out;
  Reader reader(out);
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!reader.Line(text.substr(start, end - start), ++number)) return out;
    start = end + 1;
  }
  if (!reader.Finish()) out.games.clear();
  return out;
}

}  // namespace quill
