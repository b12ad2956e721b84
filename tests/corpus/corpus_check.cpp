// The corpus of recorded games: every tests/corpus/NAME.keys is played through the whole
// program on the scripted host, in a fresh game directory, and what it leaves is held
// against tests/corpus/expected/NAME/: the exit code, the virtual time the run ended, a
// hash of the last page shown and of the tone log (outcome.txt), and games.txt,
// games.sgf and gamesave.001 byte for byte (a file not stored must not be written). A
// record of games that differs names its first differing move.
//
//   corpus_check CORPUS_DIR                 # check every game; exit 1 on any difference
//   corpus_check --update CORPUS_DIR [NAME] # store what the games do now, deliberately
//
// A script's comment lines may say how its run is set up:
//   # corpus: close             the window closes where the program next waits for a key
//                               once the script is used up (else the run ends with code 3)
//   # corpus: start-from FILE   CORPUS_DIR/FILE is the game directory's gamesave.001
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/scripted_host.h"
#include "rules/point_names.h"
#include "savegame/game_log.h"
#include "shell/startup.h"
#include "tests/support/platform/game_directory.h"

namespace {

namespace fs = std::filesystem;

// The files a run may leave in its game directory, all held byte for byte.
constexpr const char* kKeptFiles[] = {"games.txt", "games.sgf", "gamesave.001"};

struct CorpusGame {
  std::string name;
  std::string script;
  bool close_at_end = false;
  std::string start_from;  // empty: no saved game at the start
};

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const fs::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return static_cast<bool>(out.flush());
}

uint64_t Fnv1a(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ull;

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

CorpusGame ReadGame(const fs::path& keys_file) {
  CorpusGame game;
  game.name = keys_file.stem().string();
  game.script = ReadFile(keys_file).value_or("");
  std::istringstream lines(game.script);
  const std::string marker = "# corpus:";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(marker, 0) != 0) continue;
    std::istringstream words(line.substr(marker.size()));
    std::string word;
    words >> word;
    if (word == "close") game.close_at_end = true;
    if (word == "start-from") words >> game.start_from;
  }
  return game;
}

struct RunResult {
  std::string outcome;                            // outcome.txt
  std::vector<std::optional<std::string>> files;  // kKeptFiles, nullopt when not written
};

RunResult PlayGame(const CorpusGame& game, const fs::path& corpus_dir) {
  quill::test::GameDirectory directory;  // the current directory while it lives
  if (!game.start_from.empty())
    directory.Write("gamesave.001", ReadFile(corpus_dir / game.start_from).value_or(""));
  quill::ScriptedHost host(quill::ParseKeyScript(game.script));
  if (game.close_at_end) {
    // The host's quit, as the sdl host throws it where the program waits for a key.
    host.SetKeySource([](quill::ScriptedHost&) -> bool { throw quill::ProgramExit{0}; });
  }
  quill::Platform platform(host);
  const int code = quill::RunProgram(platform);

  uint64_t tones = kFnvStart;
  for (const quill::ToneRecord& t : host.Tones()) {
    tones = Fnv1a(tones, &t.ms, sizeof t.ms);
    tones = Fnv1a(tones, &t.hz, sizeof t.hz);
  }
  const quill::DisplayPage& page = host.LastShownPage();
  RunResult result;
  result.outcome = "exit " + std::to_string(code) + "\nend_ms " + std::to_string(host.NowMs()) +
                   "\nscreen " + Hex(Fnv1a(kFnvStart, page.bytes.data(), page.bytes.size())) +
                   "\ntones " + std::to_string(host.Tones().size()) + " " + Hex(tones) + "\n";
  for (const char* file : kKeptFiles)
    result.files.push_back(directory.Exists(file) ? std::optional(directory.Read(file))
                                                  : std::nullopt);
  return result;
}

std::string MoveText(const quill::LoggedMove& move) {
  std::string text = std::to_string(move.player) + ":" + quill::PointName(move.point);
  if (!move.captured.empty()) {
    text += " x";
    for (const quill::Point& p : move.captured) text += " " + quill::PointName(p);
  }
  return text;
}

std::string LineAt(const std::string& text, size_t n) {
  std::istringstream lines(text);
  std::string line;
  for (size_t i = 0; i <= n && std::getline(lines, line); ++i) {
  }
  return line;
}

// Where two records of games part: the first differing move, else the first line.
std::string FirstDifference(const std::string& expected, const std::string& replayed) {
  const quill::ParsedGameLogs want = quill::ParseGameLogs(expected);
  const quill::ParsedGameLogs got = quill::ParseGameLogs(replayed);
  if (!got.error.empty())
    return "the replayed record does not read back, line " + std::to_string(got.error_line) + ": " +
           got.error;
  const size_t games = std::min(want.games.size(), got.games.size());
  for (size_t i = 0; i < games; ++i) {
    const auto& a = want.games[i].moves;
    const auto& b = got.games[i].moves;
    for (size_t m = 0; m < std::max(a.size(), b.size()); ++m) {
      if (m < a.size() && m < b.size() && a[m] == b[m]) continue;
      return "game " + std::to_string(i + 1) + ", move " + std::to_string(m + 1) + ": expected " +
             (m < a.size() ? MoveText(a[m]) : "no move") + ", replayed " +
             (m < b.size() ? MoveText(b[m]) : "no move");
    }
  }
  if (want.games.size() != got.games.size())
    return std::to_string(want.games.size()) + " games expected, " +
           std::to_string(got.games.size()) + " replayed";
  size_t line = 0;
  while (LineAt(expected, line) == LineAt(replayed, line)) ++line;
  return "line " + std::to_string(line + 1) + ": expected \"" + LineAt(expected, line) +
         "\", replayed \"" + LineAt(replayed, line) + "\"";
}

// Every difference of one game, one line each; none when it replayed as stored.
std::vector<std::string> Compare(const RunResult& run, const fs::path& expected_dir) {
  std::vector<std::string> faults;
  const std::string outcome = ReadFile(expected_dir / "outcome.txt").value_or("(none stored)\n");
  if (outcome != run.outcome)
    faults.push_back("outcome: expected\n" + outcome + "  replayed\n" + run.outcome);
  for (size_t i = 0; i < std::size(kKeptFiles); ++i) {
    const std::string file = kKeptFiles[i];
    const std::optional<std::string> want = ReadFile(expected_dir / file);
    const std::optional<std::string>& got = run.files[i];
    if (want == got) continue;
    if (!want) {
      faults.push_back(file + ": written, but none is stored");
    } else if (!got) {
      faults.push_back(file + ": not written");
    } else if (file == "games.txt") {
      faults.push_back(file + ": " + FirstDifference(*want, *got));
    } else {
      faults.push_back(file + ": differs (" + std::to_string(want->size()) + " bytes stored, " +
                       std::to_string(got->size()) + " written)");
    }
  }
  return faults;
}

bool Store(const RunResult& run, const fs::path& expected_dir) {
  fs::create_directories(expected_dir);
  bool ok = WriteFile(expected_dir / "outcome.txt", run.outcome);
  for (size_t i = 0; i < std::size(kKeptFiles); ++i) {
    const fs::path file = expected_dir / kKeptFiles[i];
    if (run.files[i]) {
      ok = WriteFile(file, *run.files[i]) && ok;
    } else {
      fs::remove(file);
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool update = !args.empty() && args.front() == "--update";
  if (update) args.erase(args.begin());
  if (args.empty()) {
    std::fprintf(stderr, "usage: corpus_check [--update] CORPUS_DIR [NAME...]\n");
    return 64;
  }
  const fs::path corpus_dir = fs::absolute(args.front());
  const std::vector<std::string> only(args.begin() + 1, args.end());
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(corpus_dir))
    if (entry.path().extension() == ".keys") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());

  int failed = 0, played = 0;
  for (const fs::path& script : scripts) {
    const CorpusGame game = ReadGame(script);
    if (!only.empty() && std::find(only.begin(), only.end(), game.name) == only.end()) continue;
    ++played;
    RunResult run;
    try {
      run = PlayGame(game, corpus_dir);
    } catch (const quill::KeyScriptError& e) {
      std::printf("FAIL %s: line %d: %s\n", game.name.c_str(), e.line, e.what());
      ++failed;
      continue;
    }
    const fs::path expected_dir = corpus_dir / "expected" / game.name;
    if (update) {
      if (!Store(run, expected_dir)) {
        std::printf("FAIL %s: cannot store into %s\n", game.name.c_str(), expected_dir.c_str());
        ++failed;
        continue;
      }
      std::printf("stored %s\n", game.name.c_str());
      continue;
    }
    const std::vector<std::string> faults = Compare(run, expected_dir);
    if (faults.empty()) {
      std::printf("ok %s\n", game.name.c_str());
      continue;
    }
    ++failed;
    for (const std::string& fault : faults)
      std::printf("FAIL %s: %s\n", game.name.c_str(), fault.c_str());
  }
  std::printf("%d of %d corpus games %s\n", played - failed, played,
              update ? "stored" : "replayed as stored");
  if (played == 0) return 1;
  return failed == 0 ? 0 : 1;
}
