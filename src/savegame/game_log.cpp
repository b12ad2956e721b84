/*
 * Turns a finished game into tagged text and, for two players, into an SGF tree, appends both to
 * their files, and reads the tagged text back. One table of result phrases serves writer and
 * reader, so both agree on the wording. Reading is a state machine: ParseGameLogs cuts the text
 * into numbered lines, feeds them in order to a Reader and calls Finish once at the end. Tags and
 * moves gather in one game under construction, which is checked as a whole and joins the result
 * only when its record closes; a fault drops it and records a line and a reason.
 */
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

// ReadResult compares a [Result] tag with these phrases letter by letter, so a changed phrase
// makes records already written with the old one unreadable. EndTextOf refers to the F7 entry by
// its index, 3, so the order matters too.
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
  // An end outside the table is described as left with F7, which is also the value a new GameLog
  // starts with.
  return kEndTexts[3];
}

}  // namespace

std::string GameResultText(const GameLog& log) {
  const EndText& e = EndTextOf(log.end);
  if (!e.won) return std::string(e.text);
  // The winner indexes names, so it must be 0..8 here; the reader later takes the number back from
  // the text before the first space.
  return std::to_string(log.winner) + " " + log.names[log.winner] + " " + std::string(e.text);
}

namespace {

std::string Tag(std::string_view name, std::string_view value) {
  // TagLine undoes this: the name runs to the first space followed by a quote, the value to the
  // quote and bracket that end the line.
  std::string line = "[";
  line.append(name).append(" \"").append(value).append("\"]\n");
  return line;
}

std::string TwoDigits(int n) {
  // Keeps the last two digits: 7 gives 07 and 123 gives 23. The first digit is made a string
  // because two chars would be added as numbers.
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string DateText(const CalendarDate& d, char separator) {
  return std::to_string(d.year) + separator + TwoDigits(d.month) + separator + TwoDigits(d.day);
}

std::string TimeText(uint32_t hundredths) {
  // Hundredths are cut off, not rounded: 4530099 becomes 45300 seconds, written 12:35:00.
  const uint32_t s = hundredths / 100;
  return TwoDigits(static_cast<int>(s / 3600)) + ":" + TwoDigits(static_cast<int>(s / 60 % 60)) +
         ":" + TwoDigits(static_cast<int>(s % 60));
}

// The stones as a position: "1:e5 f5 2:h5", a player's number before each change.
std::string SetupText(const std::vector<LoggedStone>& stones) {
  std::string text;
  // 0 is no player, so the first stone gets its prefix. Stones that alternate between players get
  // one at each change, as in "1:e5 2:h5 1:f5"; the order of the log is kept.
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
  // Stays empty when nobody had captured a pair, and GameLogText then leaves the tag out.
  std::string text;
  for (int k = 1; k <= 8; ++k) {
    const auto& pairs = log.setup_pairs[k];
    for (size_t n = 0; n < pairs.size(); ++n) {
      if (!text.empty()) text += ' ';
      if (n == 0) text += std::to_string(k) + ":";
      // One digit for each stone is enough because players are 1..8; SetupPairsTag relies on a
      // pair being exactly two characters.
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
  // Column 26 is z, 27 is A and 28 is B. The brackets belong to the point, so several can be
  // strung after one property, as in AE[aa][bb].
  text += column <= 26 ? static_cast<char>('a' + column - 1) : static_cast<char>('A' + column - 27);
  text += static_cast<char>('a' + row - 1);
  return text + "]";
}

// Any player but 1 comes out white, so this fits two-player games only, the ones AppendGameLog
// writes as SGF.
char SgfColour(int player) {
  return player == 1 ? 'B' : 'W';
}

// --- reading ---

std::optional<int> NumberOf(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is checked as well: "3a"
  // is refused, not read as 3. Empty text and a number too large for an int give nothing too.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsPlayerName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

// The words are views into the line and last only as long as its text. None is empty, which
// MoveLine needs when it looks at a word's last character.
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

// A word of a list by player ("1:e5 f5 2:h5"): "K:rest" leaves the rest and makes K the
// player of it and the words after; false when K is no player 1..8.
bool TakePlayerPrefix(std::string_view& word, int& player) {
  // A word without a prefix passes unchanged and keeps the player set by an earlier one. In "1:e5
  // f5 2:h5" the f5 is therefore player 1's. A bare "2:" passes too and is left for the caller to
  // refuse as a point or pair.
  if (word.size() <= 2 || word[1] != ':') return true;
  if (word[0] < '1' || word[0] > '8') return false;
  player = word[0] - '0';
  word.remove_prefix(2);
  return true;
}

// "K:point" with K 1..8; nothing otherwise.
std::optional<LoggedStone> StoneOf(std::string_view word) {
  // Four characters is the shortest form: the digit, the colon and a point name of two.
  if (word.size() < 4 || word[1] != ':' || word[0] < '1' || word[0] > '8') return std::nullopt;
  const std::optional<Point> point = ParsePointName(word.substr(2));
  if (!point) return std::nullopt;
  return LoggedStone{word[0] - '0', *point};
}

// Reads records line by line. A record is its tag lines, a blank line, its move lines and
// a blank line; one with a fault is skipped up to the start of the next record (a tag line
// after a line that is no tag, or a [Game] tag), and reported with the faulty line.
class Reader {
 public:
  explicit Reader(ParsedGameLogs& out) : out_(out) {}

  // Takes one line without its newline. Lines must come in file order, since their meaning depends
  // on the state the lines before left.
  void Line(std::string_view line, int number) {
    line_ = number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    const bool tag = !line.empty() && line.front() == '[';
    // Read before it is overwritten: skipping needs to know whether the line before this one was a
    // tag.
    const bool after_tag = previous_was_tag_;
    previous_was_tag_ = tag;
    if (state_ == State::kSkipping) {
      // A tag straight after another tag still belongs to the faulty header, unless it is [Game].
      // A blank or move line clears previous_was_tag_, so the next tag of any name starts a
      // record.
      if (!tag || (after_tag && !line.starts_with("[Game "))) return;
      // No return here: the tag that ends the skipping is itself the first line of the next record
      // and must reach TagLine.
      state_ = State::kBetween;
    }
    if (line.empty()) return BlankLine();
    if (tag) return TagLine(line);
    if (state_ == State::kBetween) return Fail("moves before the tags of a game");
    state_ = State::kMoves;
    MoveLine(line);
  }

  // ends_in_newline: false when the text stops inside a line (a write cut short).
  void Finish(bool ends_in_newline) {
    // Only the closing blank line is lacking, so the moves are whole. Without a final newline the
    // last word may be cut, and a shortened point could still read as a valid one, so that record
    // is refused.
    if (state_ == State::kMoves && ends_in_newline) return Close();
    if (state_ == State::kTags || state_ == State::kAfterTags || state_ == State::kMoves) {
      // The fault lies in the record as a whole, so it is reported at the record's first line and
      // not at the last line read.
      line_ = record_line_;
      Fail("a record cut short at the end of the file");
    }
  }

 private:
  enum class State { kBetween, kTags, kAfterTags, kMoves, kSkipping };

  // Drops the game under construction, so callers must return at once or start a new record: game_
  // is empty afterwards. The fault is reported at line_, which callers set first when it should
  // point elsewhere.
  void Fail(std::string message) {
    out_.skipped.push_back(SkippedRecord{line_, std::move(message)});
    game_.reset();
    state_ = State::kSkipping;
  }

  void BlankLine() {
    // The first blank line only separates tags from moves. A second one straight after it closes
    // the record, and Fault then refuses it for having no move. Between records blank lines do
    // nothing.
    if (state_ == State::kTags) {
      state_ = State::kAfterTags;
    } else if (state_ == State::kAfterTags || state_ == State::kMoves) {
      Close();
    }
  }

  // Flags as well as the game are reset, or a record without a [Result] tag would pass on the
  // strength of the one before.
  void StartRecord() {
    game_ = GameLog{};
    players_seen_ = false;
    result_seen_ = false;
    capturing_ = false;
    state_ = State::kTags;
  }

  void TagLine(std::string_view line) {
    if (state_ == State::kAfterTags || state_ == State::kMoves) {
      // The record before has no blank line after it: its writing was cut short.
      const int at = line_;
      // line_ is lent to Fail so that the older record is reported at its own start, then put back
      // for the tag in hand. Fail leaves the reader skipping, so the state is set back as well to
      // let this tag open a record.
      line_ = record_line_;
      Fail("a record cut short before the next one");
      line_ = at;
      state_ = State::kBetween;
    }
    if (state_ == State::kBetween) {
      StartRecord();
      record_line_ = line_;
    }
    // In [Players "2"] the space before the quote is at 8 and the line has 13 characters: the name
    // is the 7 from 1, the value the 1 from 10. The last test keeps one quote from serving as both
    // the opening and the closing one.
    const size_t quote = line.find(" \"");
    if (line.size() < 5 || line.substr(line.size() - 2) != "\"]" ||
        quote == std::string_view::npos || quote + 2 > line.size() - 2)
      return Fail("not a tag line: " + std::string(line));
    const std::string_view name = line.substr(1, quote - 1);
    const std::string_view value = line.substr(quote + 2, line.size() - 2 - (quote + 2));
    // A tag with another name, such as Date or Board, is passed over without a fault. The date and
    // time are therefore not restored from the text.
    std::string fault;
    if (name == "Players") {
      fault = PlayersTag(value);
    } else if (name.starts_with("Player ") && name.ends_with(" Name")) {
      fault = NameTag(name, value);
    } else if (name == "Setup") {
      fault = SetupTag(value);
    } else if (name == "SetupPairs") {
      fault = SetupPairsTag(value);
    } else if (name == "Result") {
      fault = ResultTag(value);
    }
    if (!fault.empty()) Fail(std::move(fault));
  }

  std::string PlayersTag(std::string_view value) {
    const std::optional<int> n = NumberOf(value);
    if (!n || *n < 2 || *n > 8) return "the player count must be 2 to 8";
    game_->player_count = *n;
    players_seen_ = true;
    return {};
  }

  std::string NameTag(std::string_view name, std::string_view value) {
    // "Player 3 Name" has 13 characters, which leaves 1 for the number. "Player Name" also gets
    // here, its one space matching both ends; 11 - 12 wraps to a huge count, which substr cuts at
    // the end of the name, and the size test then refuses it.
    const std::optional<int> k = NumberOf(name.substr(7, name.size() - 12));
    if (name.size() <= 12 || !k || *k < 1 || *k > 8) return "no such player: " + std::string(name);
    if (!IsPlayerName(value)) return "a name is 1 to 8 letters A to Z: " + std::string(value);
    game_->names[*k] = std::string(value);
    return {};
  }

  // A tag given twice: the later one holds, as for every tag.
  std::string SetupTag(std::string_view value) {
    // Set even for an empty value: a game can be resumed before its first stone, and GameLogText
    // writes the tag for it all the same.
    game_->resumed = true;
    game_->setup.clear();
    std::array<bool, kPoints> taken{};
    int player = 0;
    for (std::string_view word : Words(value)) {
      // The prefix is taken off a copy, so the fault can quote the word as it stands in the file.
      std::string_view point_name = word;
      if (!TakePlayerPrefix(point_name, player)) return "not a player: " + std::string(word);
      const std::optional<Point> point = ParsePointName(point_name);
      // Player 0 means that no prefix has come yet, so the first stone of the list must carry one.
      if (!point || player == 0) return "not a setup stone: " + std::string(word);
      const int number = GridIndex(*point);
      if (taken[number]) return PointName(*point) + " is listed twice in the setup";
      taken[number] = true;
      game_->setup.push_back(LoggedStone{player, *point});
    }
    return {};
  }

  std::string SetupPairsTag(std::string_view value) {
    game_->resumed = true;  // pairs are only written with a setup
    game_->setup_pairs.fill({});
    int player = 0;
    for (std::string_view word : Words(value)) {
      std::string_view stones = word;
      if (!TakePlayerPrefix(stones, player)) return "not a player: " + std::string(word);
      // At most four pairs for a player, since the fifth wins and ends the game. Whether these
      // players sit in this game is left to Fault, as [Players] may come later.
      if (player == 0 || stones.size() != 2 || stones[0] < '1' || stones[0] > '8' ||
          stones[1] < '1' || stones[1] > '8' || game_->setup_pairs[player].size() >= 4)
        return "not a captured pair: " + std::string(word);
      game_->setup_pairs[player].push_back({stones[0] - '0', stones[1] - '0'});
    }
    return {};
  }

  std::string ResultTag(std::string_view value) {
    if (!ReadResult(value)) return "not a result: " + std::string(value);
    result_seen_ = true;
    return {};
  }

  // A result without a winner must match its phrase exactly, a win only by its ending. "2 BOB wins
  // by the fifth pair" fails the first ending, matches the second and gives winner 2. The name in
  // between is not compared with the name tags.
  bool ReadResult(std::string_view value) {
    for (const EndText& e : kEndTexts) {
      if (!e.won) {
        if (value == e.text) {
          game_->end = e.end;
          // Clears the winner an earlier [Result] tag of the same record may have set.
          game_->winner = 0;
          return true;
        }
        continue;
      }
      // The two extra characters are the least that can stand before the phrase: a digit and a
      // space.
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

  // In "1. 1:e5 2:f5 x g5 h5" the number is passed over, two moves are added, x opens a capture,
  // and g5 and h5 go to the last move, player 2's. A bare point counts only after an x.
  void MoveLine(std::string_view line) {
    for (std::string_view word : Words(line)) {
      if (word == "x") {
        if (game_->moves.empty() || capturing_) return Fail("an x with no move before it");
        capturing_ = true;
        continue;
      }
      // Round numbers are checked to be numbers and then dropped; neither their sequence nor the
      // order of turns is verified.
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
  }

  // The fault that keeps the record out, empty when there is none.
  std::string Fault() const {
    // These checks wait until the record closes because its tags may come in any order: a name or
    // a setup can precede the player count it is measured against.
    const GameLog& g = *game_;
    if (!players_seen_) return "a game without its [Players] tag";
    if (!result_seen_) return "a game without its [Result] tag";
    if (g.moves.empty()) return "a game without a move";
    for (int k = 1; k <= 8; ++k) {
      const bool seated = k <= g.player_count;
      // True for both mismatches: a seat with an empty name, and a name given to a number above
      // the player count.
      if (seated == g.names[k].empty())
        return "player " + std::to_string(k) + (seated ? " has no name" : " is no player");
      if (!seated && !g.setup_pairs[k].empty())
        return "captured pairs of player " + std::to_string(k) + ", who is no player";
      for (const auto& pair : g.setup_pairs[k])
        if (pair[0] > g.player_count || pair[1] > g.player_count)
          return "a captured pair of stones of no player";
    }
    for (const LoggedStone& s : g.setup)
      if (s.player > g.player_count) return "a setup stone of no player";
    for (const LoggedMove& m : g.moves)
      if (m.player > g.player_count) return "a move of player " + std::to_string(m.player);
    // A winner of 0, for nobody, passes.
    if (g.winner > g.player_count) return "the winner is no player";
    return {};
  }

  void Close() {
    const std::string fault = Fault();
    if (!fault.empty()) {
      line_ = record_line_;
      Fail(fault);
      // The record has been read to its end, so nothing is left to skip.
      state_ = State::kBetween;
      return;
    }
    out_.games.push_back(std::move(*game_));
    game_.reset();
    state_ = State::kBetween;
  }

  ParsedGameLogs& out_;
  // Holds a value from StartRecord until Close or Fail; the tag and move methods use it without
  // asking.
  std::optional<GameLog> game_;
  State state_ = State::kBetween;
  bool previous_was_tag_ = false;
  bool players_seen_ = false;
  bool result_seen_ = false;
  bool capturing_ = false;
  int line_ = 0;
  int record_line_ = 0;  // the record's first line
};

}  // namespace

std::string_view SeatType(std::string_view name) {
  // The view returned here points into the name passed in, so it must be used while that name
  // lives.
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
  text += Tag("Result", GameResultText(log));
  text += '\n';
  // At least 1, since it divides below. With three players, moves 0 to 2 stand in round 1 and move
  // 3 opens "2."; rounds count moves, so a resumed game's rounds begin with whoever moved first.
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
  // Ends the last move line; the newline after it makes the blank line that closes the record for
  // the reader.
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
    // SGF tells a draw, 0, from a game without a result, Void; only a full board counts as a draw.
    sgf += log.end == GameEnd::kFullBoard ? "RE[0]" : "RE[Void]";
  }
  sgf += "C[" + GameResultText(log) + "]";
  for (int player : {1, 2}) {
    std::string points;
    for (const LoggedStone& s : log.setup)
      if (s.player == player) points += SgfPoint(s.point);
    // The setup gives AB or AW. It starts from a std::string because adding a char to a literal
    // would move the pointer.
    if (!points.empty()) sgf += std::string("A") + SgfColour(player) + points;
  }
  // A resumed game may begin with either player, so the side to move is taken from the first move.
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

RecordAppend AppendGameLog(Platform& p, const GameLog& log) {
  RecordAppend result;
  if (log.moves.empty()) return result;
  // A failure with one file does not keep the other from being tried; both reasons are joined with
  // "; ".
  auto append = [&p, &result](std::string_view name, const std::string& text) {
    const std::string failure = p.AppendToFile(name, text);
    if (failure.empty()) return;
    if (!result.failure.empty()) result.failure += "; ";
    result.failure += std::string(name) + ": " + failure;
    result.kept = false;
  };
  append(kGamesFileName, GameLogText(log));
  if (log.player_count == 2) append(kGamesSgfFileName, GameLogSgf(log));
  return result;
}

bool SameRecordedGame(const GameLog& a, const GameLog& b) {
  return a.player_count == b.player_count && a.names == b.names && a.resumed == b.resumed &&
         a.setup == b.setup && a.setup_pairs == b.setup_pairs && a.moves == b.moves &&
         a.end == b.end && a.winner == b.winner;
}

ParsedGameLogs ParseGameLogs(std::string_view text) {
  ParsedGameLogs out;
  Reader reader(out);
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    reader.Line(text.substr(start, end - start), ++number);
    // After a last line without a newline this lies past the end and stops the loop.
    start = end + 1;
  }
  // Empty text counts as complete, which also keeps back() from being called on it.
  reader.Finish(text.empty() || text.back() == '\n');
  if (!out.skipped.empty()) {
    out.error = out.skipped.front().error;
    out.error_line = out.skipped.front().line;
  }
  return out;
}

}  // namespace quill
