// Fuzzes reading games.txt: the input is the file's text. Every record read must write
// out again as text that reads back to the same game, all of them together too; a cut
// anywhere in what was written loses at most the record it cuts; and a record appended
// after whatever the input holds is read whole.
//
// `game_log_fuzz -write_seeds=DIR` writes a seed corpus of records, whole and damaged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/write_seeds_flag.h"
#include "rules/point_names.h"
#include "savegame/game_log.h"

namespace quill {
namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "game_log_fuzz: %s\n", what);
  std::abort();
}

Point At(std::string_view name) {
  return *ParsePointName(name);
}

GameLog KnownGame() {
  GameLog log;
  log.date = CalendarDate{2026, 12, 22};
  log.start_hundredths = 3600 * 100;
  log.player_count = 2;
  log.names[1] = "ANN";
  log.names[2] = "BO";
  log.moves = {{1, At("e5"), {}},
               {2, At("g5"), {}},
               {1, At("f5"), {}},
               {2, At("h5"), {}},
               {1, At("i5"), {At("h5"), At("g5")}}};
  log.end = GameEnd::kLeftWithF7;
  return log;
}

std::string TextOf(const std::vector<GameLog>& games) {
  std::string text;
  for (const GameLog& g : games) text += GameLogText(g);
  return text;
}

bool SameGames(const std::vector<GameLog>& a, const std::vector<GameLog>& b, size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!SameRecordedGame(a[i], b[i])) return false;
  return true;
}

int WriteSeeds(const std::string& directory) {
  GameLog resumed = KnownGame();
  resumed.resumed = true;
  resumed.setup = {{1, At("a1")}, {2, At("B22")}};
  resumed.setup_pairs[1] = {{2, 2}};
  resumed.end = GameEnd::kFifthPair;
  resumed.winner = 1;
  GameLog four = KnownGame();
  four.player_count = 4;
  four.names[3] = "COMPUTER";
  four.names[4] = "ROBOT";
  four.moves.push_back({3, At("k10"), {}});
  four.moves.push_back({4, At("k11"), {}});
  four.end = GameEnd::kFiveInRow;
  four.winner = 4;
  const std::string whole = GameLogText(KnownGame());
  const std::string seeds[] = {
      whole,
      GameLogText(resumed),
      GameLogText(four),
      whole + GameLogText(resumed) + GameLogText(four),
      whole.substr(0, whole.size() / 2) + "\n" + GameLogText(four),  // a torn record
      whole.substr(0, whole.size() - 3) + GameLogText(resumed),      // no final newline
  };
  int n = 0;
  for (const std::string& seed : seeds) {
    const std::string path = directory + "/seed-" + std::to_string(++n) + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 1;
    const bool written = std::fwrite(seed.data(), 1, seed.size(), file) == seed.size();
    if (std::fclose(file) != 0 || !written) return 1;
  }
  return 0;
}

}  // namespace
}  // namespace quill

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quill::WriteSeedsIfAsked(*argc, *argv, quill::WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ParsedGameLogs read = ParseGameLogs(input);
  Check(read.skipped.empty() == read.error.empty(), "the first fault is not the one kept");

  // Written again, the records read back the same, each alone and all together.
  for (const GameLog& game : read.games) {
    const ParsedGameLogs again = ParseGameLogs(GameLogText(game));
    Check(again.skipped.empty() && again.games.size() == 1, "a record read does not read back");
    Check(SameRecordedGame(again.games[0], game), "a record read back is another game");
  }
  const std::string written = TextOf(read.games);
  const ParsedGameLogs all = ParseGameLogs(written);
  Check(all.skipped.empty() && all.games.size() == read.games.size() &&
            SameGames(all.games, read.games, read.games.size()),
        "the records written together do not read back");

  // A record torn anywhere after the whole ones costs at most itself.
  const std::string known = GameLogText(KnownGame());
  const size_t cut = size == 0 ? 0 : data[0] % (known.size() + 1);
  const ParsedGameLogs torn = ParseGameLogs(written + known.substr(0, cut));
  Check(torn.skipped.size() <= 1 && torn.games.size() <= read.games.size() + 1 &&
            SameGames(torn.games, read.games, read.games.size()),
        "a torn last record damages the ones before it");

  // A record appended after whatever the file holds is read whole.
  const ParsedGameLogs after = ParseGameLogs(std::string(input) + "\n\n" + known);
  Check(!after.games.empty() && SameRecordedGame(after.games.back(), KnownGame()),
        "a record after a damaged one is lost");
  return 0;
}
