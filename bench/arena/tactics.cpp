// A suite of two-player tactical positions taken from games, and how the computer does on it:
//   tactics [--games N] [--seed S] [--suite-to FILE]
// The games are COMPUTER-1 against ROBOT from four random stones in the middle. A
// position goes into the suite (the first of each kind for each side of a game) when the player to
// move has a win by continuous fours (found with a large budget; its length is the fewest fours
// that win) or when the other player has one and some move removes it. Each win is played out with
// COMPUTER moving for both sides: it is solved when the mover wins within the fours of its win
// (plus six moves, for captures in reply). Each defence is found when, after COMPUTER's move, a
// large search finds no win by fours for the other player. --suite-to writes the
// positions as move strings, one a line: "win K" or "defend", then the moves.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "arena_common.h"
#include "computer_one.h"
#include "play/board_model.h"
#include "play/computer_search.h"
#include "play/threat_search.h"

namespace {

using quill::BoardModel;
using quill::arena::CellName;

constexpr int kLargeBudget = 200000;
constexpr int kLongestWin = 12;
constexpr int kOpeningStones = 4;
// Moves beyond the fewest fours a played-out win may take (a capture in reply costs two).
constexpr int kSpareMoves = 6;

// The fewest fours of the player's win by continuous fours; 0 when it has none.
int FoursToWin(const BoardModel& board, int player) {
  BoardModel b = board;
  quill::ThreatSearch any(kLargeBudget);
  if (any.FindFourWin(b, player, kLongestWin) < 0) return 0;
  for (int k = 1; k <= kLongestWin; ++k) {
    quill::ThreatSearch search(kLargeBudget);
    if (search.FindFourWin(b, player, k) >= 0) return k;
  }
  return 0;
}

bool HasFourWin(const BoardModel& board, int player) {
  BoardModel b = board;
  quill::ThreatSearch search(kLargeBudget);
  return search.FindFourWin(b, player, kLongestWin) >= 0;
}

// Whether some move of `player` leaves `other` no win by fours.
bool DefenceExists(const BoardModel& board, int player, int other) {
  BoardModel b = board;
  for (int cell = 0; cell < BoardModel::kCells; ++cell) {
    if (!b.IsEmpty(cell) || b.Neighbours(cell) == 0) continue;
    const auto undo = b.Play(cell, player);
    const bool defends =
        undo.five || undo.pair_win || (!quill::CanWinAtOnce(b, other) && !HasFourWin(b, other));
    b.Take(undo);
    if (defends) return true;
  }
  return false;
}

struct Case {
  std::string moves;
  int mover;
  int fours;  // 0: a defence
};

}  // namespace

int main(int argc, char** argv) {
  int games = 40;
  unsigned seed = 1;
  FILE* suite_to = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) {
      games = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--suite-to" && i + 1 < argc) {
      suite_to = std::fopen(argv[++i], "w");
    } else {
      std::fprintf(stderr, "usage: tactics [--games N] [--seed S] [--suite-to FILE]\n");
      return 2;
    }
  }
  std::mt19937 rng(seed);
  const quill::RandomBelowFn random_below = [&rng](int m) {
    return static_cast<int>(rng() % static_cast<unsigned>(m));
  };
  std::vector<Case> cases;
  for (int game = 0; game < games; ++game) {
    BoardModel board(2);
    std::string moves;
    int player = 1;
    auto play = [&](int cell) {
      moves += (moves.empty() ? "" : " ") + std::to_string(player) + ":" + CellName(cell);
      const auto u = board.Play(cell, player);
      player = 3 - player;
      return u.five || u.pair_win;
    };
    for (const int cell : quill::arena::OpeningCells(kOpeningStones, random_below)) play(cell);
    bool win_taken[3] = {}, defence_taken[3] = {};
    while (board.StoneCount() < quill::kPoints) {
      const int other = 3 - player;
      if (!quill::CanWinAtOnce(board, player) && !quill::CanWinAtOnce(board, other)) {
        const int fours = win_taken[player] ? 0 : FoursToWin(board, player);
        if (fours > 0) {
          cases.push_back({moves, player, fours});
          win_taken[player] = true;
        } else if (!defence_taken[player] && HasFourWin(board, other) &&
                   DefenceExists(board, player, other)) {
          cases.push_back({moves, player, 0});
          defence_taken[player] = true;
        }
      }
      const auto allowed = quill::AllEmptyCells(board);
      quill::SearchFigures figures;
      const int cell = (game + player) % 2 == 0
                           ? quill::arena_one::ChooseComputerOneMove(board, player, allowed,
                                                                     random_below, &figures)
                           : quill::ChooseComputerMove(board, player, quill::ComputerKind::kEasy,
                                                       allowed, random_below);
      if (cell < 0 || play(cell)) break;
    }
  }

  std::map<int, std::pair<int, int>> wins;  // fours: solved, all
  int defences = 0, defended = 0;
  for (const Case& c : cases) {
    BoardModel b(2);
    int p = 1;
    for (size_t at = 0; at < c.moves.size();) {
      const size_t end = std::min(c.moves.find(' ', at), c.moves.size());
      const std::string token = c.moves.substr(at, end - at);
      p = token[0] - '0';
      const std::string point = token.substr(2);
      const int column = point[0] >= 'a' ? point[0] - 'a' : point[0] - 'A' + 26;
      b.Play(BoardModel::CellOf(column, std::atoi(point.c_str() + 1) - 1), p);
      at = end + 1;
    }
    if (suite_to)
      std::fprintf(suite_to, "%s %d %s\n", c.fours > 0 ? "win" : "defend",
                   c.fours > 0 ? c.fours : 0, c.moves.c_str());
    if (c.fours == 0) {
      ++defences;
      const int cell = quill::ChooseComputerMove(b, c.mover, quill::ComputerKind::kStrong,
                                                 quill::AllEmptyCells(b), random_below);
      const auto undo = b.Play(cell, c.mover);
      if (undo.five || undo.pair_win ||
          (!quill::CanWinAtOnce(b, 3 - c.mover) && !HasFourWin(b, 3 - c.mover)))
        ++defended;
      else
        std::printf("not defended (%d to move): %s | %s\n", c.mover, c.moves.c_str(),
                    CellName(cell).c_str());
      continue;
    }
    auto& [solved, all] = wins[c.fours];
    ++all;
    const int solved_before = solved;
    std::string line;
    int mover = c.mover;
    for (int ply = 0; ply < 2 * (c.fours + kSpareMoves); ++ply, mover = 3 - mover) {
      const int cell = quill::ChooseComputerMove(b, mover, quill::ComputerKind::kStrong,
                                                 quill::AllEmptyCells(b), random_below);
      if (cell < 0) break;
      line += " " + std::to_string(mover) + ":" + CellName(cell);
      const auto u = b.Play(cell, mover);
      if (u.five || u.pair_win) {
        if (mover == c.mover) ++solved;
        break;
      }
    }
    if (solved == solved_before)
      std::printf("not solved (win by %d fours for %d): %s |%s\n", c.fours, c.mover,
                  c.moves.c_str(), line.c_str());
  }
  int solved_all = 0, all_all = 0;
  for (const auto& [fours, tally] : wins) {
    std::printf("wins by %d fours: %d of %d solved\n", fours, tally.first, tally.second);
    solved_all += tally.first;
    all_all += tally.second;
  }
  std::printf("all wins by fours: %d of %d solved\n", solved_all, all_all);
  std::printf("defences: %d of %d found\n", defended, defences);
  if (suite_to) std::fclose(suite_to);
  return 0;
}
