// The seen layer in whole games: the marks follow the move log through placements,
// captures, take-backs, F4 and F2, and the player to move's roster row is framed; the
// window as seen shows them where the layer says, and the page never changes for them.
#include "rules/seen_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/point_names.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;

constexpr const char* kTwoPlayers = "Enter \"2\" \"ANN\" Enter \"BO\" Enter";
constexpr const char* kQuit = "Up Enter";
constexpr int kSeenWidth = 1280, kSeenHeight = 960;

// The marked board stones of the layer by point name, and whose they are.
struct Marked {
  StoneMark mark;
  int player;
  friend bool operator==(const Marked&, const Marked&) = default;
};
std::map<std::string, Marked> MarkedStones(const SeenLayer& layer) {
  std::map<std::string, Marked> marked;
  for (const SeenStone& s : layer.stones)
    if (s.mark != StoneMark::kNone) marked[PointName(Point{s.x, s.y})] = Marked{s.mark, s.player};
  return marked;
}

int BoardStonesIn(const SeenLayer& layer) {
  int n = 0;
  for (const SeenStone& s : layer.stones) n += IsBoardPoint(s.x, s.y) ? 1 : 0;
  return n;
}

// The window pixel just left of a stone, on its row's middle: white only where a mark
// rings the stone (the board and the stones have no white).
uint32_t LeftOfStone(const std::vector<uint32_t>& window, std::string_view point) {
  const Point p = *ParsePointName(point);
  const PictureGeometry g = FitPicture(kSeenWidth, kSeenHeight, ScalingMode::kSharp);
  const int x = WindowXOfPage(g, p.x) - 1;
  const int y = WindowYOfPage(g, p.y + 3);
  return window[static_cast<size_t>(y) * kSeenWidth + static_cast<size_t>(x)];
}
constexpr uint32_t kWhite = 0xffffffffu;

struct Session : GameSession {
  int first = 0;  // who moved first
  void NoteFirstMover() {
    driver.Then([this](Game& g) { first = g.CurrentPlayer; });
  }
  SeenLayer Layer() const { return host.LastSeenLayer(); }
  std::vector<uint32_t> Window() const {
    return host.WindowAsSeen(kSeenWidth, kSeenHeight, SeenOptions{true, false});
  }
};

// From the first stone on, every page shown must have the log's last stone marked as the
// last and each other player's newest as theirs; `checked` counts those pages.
void MarkEveryPage(Session& s, int& checked) {
  s.host.on_present = [&s, &checked](const test::WatchingHost& host) {
    const Game& g = s.game;
    if (g.MoveCount == 0) return;
    std::map<std::string, Marked> want;
    for (int i = 1; i <= g.MoveCount; ++i) {
      for (auto it = want.begin(); it != want.end();)
        it = it->second.player == g.MovePlayer[i] ? want.erase(it) : std::next(it);
      want[PointName(Point{g.MoveX[i], g.MoveY[i]})] = Marked{StoneMark::kRecent, g.MovePlayer[i]};
    }
    want[PointName(Point{g.MoveX[g.MoveCount], g.MoveY[g.MoveCount]})].mark = StoneMark::kLast;
    ASSERT_EQ(MarkedStones(host.LastSeenLayer()), want) << "after " << g.MoveCount << " stones";
    ++checked;
  };
}

TEST(SeenMarks, EachPlayersNewestStoneAndTheLastOneAreMarked) {
  Session s;
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  s.driver.Play("e5 e7 f5");
  s.driver.Then([&](Game& g) {
    const int a = s.first, b = 3 - a;
    const SeenLayer layer = s.Layer();
    EXPECT_EQ(MarkedStones(layer), (std::map<std::string, Marked>{
                                       {"f5", {StoneMark::kLast, a}},
                                       {"e7", {StoneMark::kRecent, b}},
                                   }));
    EXPECT_EQ(BoardStonesIn(layer), 3);
    EXPECT_EQ(layer.turn_row.y, RosterNameY(g.CurrentPlayer) - 2);
    const std::vector<uint32_t> window = s.Window();
    EXPECT_EQ(LeftOfStone(window, "f5"), kWhite);
    EXPECT_EQ(LeftOfStone(window, "e7"), kWhite);
    EXPECT_NE(LeftOfStone(window, "e5"), kWhite);
  });
  s.driver.Keys("F7 \"y\"").Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
}

// A captured stone loses its mark: the other player has no stone left to mark.
TEST(SeenMarks, ACapturedStoneLosesItsMark) {
  Session s;
  int checked = 0;
  MarkEveryPage(s, checked);
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  // n11 and o11 are the other player's, taken by m11 ... p11.
  s.driver.Play("p11 n11 a1 o11 m11");
  s.driver.Then([&](Game& g) {
    const int a = s.first, b = 3 - a;
    ASSERT_EQ(g.Captures[a], 1);
    const SeenLayer layer = s.Layer();
    EXPECT_EQ(MarkedStones(layer), (std::map<std::string, Marked>{
                                       {"m11", {StoneMark::kLast, a}},
                                   }));
    EXPECT_EQ(BoardStonesIn(layer), 3);
    const std::vector<uint32_t> window = s.Window();
    EXPECT_NE(LeftOfStone(window, "o11"), kWhite);
    EXPECT_NE(LeftOfStone(window, "p11"), kWhite);
    // the captured pair's small stones carry their owner's number
    int small_stones = 0;
    for (const SeenStone& st : layer.stones)
      if (st.width == 11) {
        ++small_stones;
        EXPECT_EQ(st.player, b);
      }
    EXPECT_EQ(small_stones, 2);
  });
  s.driver.Keys("F7 \"y\"").Keys(kQuit);
  EXPECT_EQ(s.Run(), 0);
  EXPECT_GT(checked, 5) << "every page from the first stone on, the capture's too";
}

TEST(SeenMarks, ATakeBackGivesTheMarksBack) {
  Session s;
  s.driver.Then([](Game& g) { g.TakeBackOn = 1; });
  s.driver.Keys(kTwoPlayers);
  s.NoteFirstMover();
  s.driver.Play("e5 e7 f5");
  // The next player takes f5 back; its owner is to move again.
  s.driver.Keys("\"S\"").Then([&](Game& g) {
    const int a = s.first, b = 3 - a;
    EXPECT_EQ(g.CurrentPlayer, a);
    const SeenLayer layer = s.Layer();
    EXPECT_EQ(MarkedStones(layer), (std::map<std::string, Marked>{
                                       {"e7", {StoneMark::kLast, b}},
                                       {"e5", {StoneMark::kRecent, a}},
                                   }));
    EXPECT_EQ(BoardStonesIn(layer), 2);
    EXPECT_EQ(layer.turn_row.y, RosterNameY(a) - 2);
  });
  s.driver.Keys("Esc");
  s.driver.Keys("F7 \"y\"").Keys(kQuit);
  s.Run();
}

TEST(SeenMarks, ALoadedGameMarksItsOwnLastStonesAndANewGameNone) {
  Session s;
  s.driver.Keys("Enter \"3\" \"ANN\" Enter \"BO\" Enter \"CY\" Enter");
  s.NoteFirstMover();
  s.driver.Play("e5 f6 g7");
  s.driver.Keys("F5 \"y\" F7");
  s.driver.Keys(kTwoPlayers).Play("a1 a2");
  s.driver.Keys("F4 \"y\"").Then([&](Game& g) {
    ASSERT_EQ(g.PlayerCount, 3);
    const SeenLayer layer = s.Layer();
    const std::map<std::string, Marked> marked = MarkedStones(layer);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked.at("g7").mark, StoneMark::kLast);
    EXPECT_EQ(marked.at("f6").mark, StoneMark::kRecent);
    EXPECT_EQ(marked.at("e5").mark, StoneMark::kRecent);
    EXPECT_EQ(BoardStonesIn(layer), 3);
    EXPECT_EQ(LeftOfStone(s.Window(), "a1"), LeftOfStone(s.Window(), "a3")) << "a1 is gone";
  });
  s.driver.Keys("F2 \"y\" \"n\" \"n\"").Then([&](Game& g) {
    EXPECT_EQ(g.MoveCount, 0);
    const SeenLayer layer = s.Layer();
    EXPECT_TRUE(MarkedStones(layer).empty());
    EXPECT_EQ(BoardStonesIn(layer), 0);
    EXPECT_EQ(layer.turn_row.y, RosterNameY(g.CurrentPlayer) - 2);
  });
  s.driver.Keys("F7").Keys(kQuit);
  s.Run();
}

// Two computer seats play a game out: every page shown while stones stand marks the log's
// last stone as the last, and each player's newest as theirs.
TEST(SeenMarks, ComputerTurnsAreMarkedAsTheyArePlayed) {
  Session s;
  s.driver.Keys("Enter \"2\" Tab Tab Enter Tab Tab Enter");
  int checked = 0;
  MarkEveryPage(s, checked);
  s.driver.Keys("Space F7 Up Enter");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_GT(s.placements, 8);
  EXPECT_GT(checked, s.placements);
}

// The roster frame and its arrow stand on the row of the player to move, for two players
// and for eight, and move on with the turn.
TEST(SeenMarks, TheRosterRowOfThePlayerToMoveIsFramed) {
  for (const int players : {2, 8}) {
    SCOPED_TRACE(players);
    Session s;
    std::string roster = "Enter \"" + std::to_string(players) + "\"";
    for (int k = 0; k < players; ++k) roster += std::string(" \"") + char('A' + k) + "\" Enter";
    s.driver.Keys(roster);
    std::vector<int> framed;
    const std::string moves = players == 2 ? "a1 a3" : "a1 a3 a5 a7 a9 a11 a13 a15 a17";
    for (size_t at = 0; at <= moves.size(); at = moves.find(' ', at) + 1) {
      s.driver.Then([&](Game& g) {
        const SeenLayer layer = s.Layer();
        EXPECT_EQ(layer.turn_row.y, RosterNameY(g.CurrentPlayer) - 2);
        framed.push_back(g.CurrentPlayer);
        // the arrow in the margin left of the row
        const std::vector<uint32_t> window = s.Window();
        const PictureGeometry geo = FitPicture(kSeenWidth, kSeenHeight, ScalingMode::kSharp);
        const int y = WindowYOfPage(geo, RosterNameY(g.CurrentPlayer) + 5);
        const int x = WindowXOfPage(geo, 6);
        EXPECT_EQ(window[static_cast<size_t>(y) * kSeenWidth + static_cast<size_t>(x)], kWhite);
      });
      const size_t end = moves.find(' ', at);
      s.driver.Play(moves.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
    }
    s.driver.Keys("F7 \"y\"").Keys(kQuit);
    EXPECT_EQ(s.Run(), 0);
    ASSERT_GE(framed.size(), 2u);
    for (size_t i = 1; i < framed.size(); ++i)
      EXPECT_EQ(framed[i], framed[i - 1] % players + 1) << "the frame moves on with the turn";
  }
}

}  // namespace
}  // namespace quill
