// Random play for hours of virtual time: menus, names, cursor moves, placements and the
// keys after a game, chosen at random with a bias that finishes games. After every
// placement the lists must agree with the screen, and a run may end only by the quit
// item (or when the soak itself stops it).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <vector>

#include "play/turn.h"
#include "rules/board.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/invariants.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::Extended;

// Ten million virtual ms at the least; an optimised build gets through six times as many
// in about the same real time as an unoptimised or sanitised one needs for the least.
#ifdef NDEBUG
constexpr uint64_t kSoakVirtualMs = 60'000'000;
#else
constexpr uint64_t kSoakVirtualMs = 10'000'000;
#endif

KeyStroke Char(char c) {
  return KeyStroke{static_cast<uint8_t>(c), 0};
}

class RandomPlayer {
 public:
  RandomPlayer(test::GameSession& s, uint32_t seed, uint64_t stop_at_ms)
      : s_(s), rng_(seed), stop_at_ms_(stop_at_ms) {}

  bool NextKey(ScriptedHost& host) {
    if (host.NowMs() >= stop_at_ms_) return false;
    const KeyStroke key = Choose();
    const uint64_t delay_ms = Chance(0.02) ? Below(5000) : 0;
    host.AddKey(key, host.NowMs() + delay_ms);
    return true;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  bool ShowsAny(int x, int y, const std::array<Image, 5>& frames) {
    for (int f = 1; f <= 4; ++f)
      if (ShowsImage(s_.platform, x, y, frames[f])) return true;
    return false;
  }

  KeyStroke Choose() {
    const Game& g = s_.game;
    if (Chance(0.04)) return AnyKey();
    if (g.MenuChoice >= 1 && g.MenuChoice <= 6 &&
        ShowsAny(259, 38 + 15 * g.MenuChoice, g.images.PointerImages))
      return MenuKey(g);
    menu_target_ = 0;
    const ImageCatalogue& im = g.images;
    if (ShowsImage(s_.platform, DialogX, DialogY, im.NewPlayersPanelImage) ||
        ShowsImage(s_.platform, DialogX, DialogY, im.NewGamePanelImage))
      return Chance(0.4) ? AnyKey() : Char("YyNn"[Below(4)]);
    if (ShowsImage(s_.platform, DialogX, DialogY, im.PlayerCountPanelImage))
      return Chance(0.4) ? AnyKey()
                         : Char(static_cast<char>('2' + (Chance(0.75) ? Below(2) : Below(7))));
    const bool roster_stone_shown =
        g.CurrentPlayer >= 1 && g.CurrentPlayer <= 8 && g.MarkerY > 0 &&
        ShowsImage(s_.platform, 10, g.MarkerY, g.images.StoneImages[g.CurrentPlayer]);
    const bool roster_stone_blank =
        g.MarkerY > 0 && ShowsImage(s_.platform, 10, g.MarkerY, g.images.StoneBlankImage);
    if (g.FiveInRow || g.CaptureWin) return AfterGameKey();
    if (roster_stone_blank) return Chance(0.7) ? KeyStroke{13, 0} : CursorKey();
    if (roster_stone_shown) return SteerKey(g);
    return AnyKey();
  }

  // Mostly a new game; now and then the notice, the idle items or quit. The item is
  // chosen once for each visit of the menu.
  KeyStroke MenuKey(const Game& g) {
    if (menu_target_ == 0) menu_target_ = Chance(0.1) ? 6 : Chance(0.15) ? 2 + Below(3) : 1;
    if (g.MenuChoice == menu_target_) {
      menu_target_ = 0;
      return Chance(0.5) ? KeyStroke{13, 0} : Char(' ');
    }
    switch (Below(4)) {
      case 0:
        return Extended(80);
      case 1:
        return Extended(72);
      case 2:
        return Char("HKMP"[Below(4)]);
      default:
        return Char("hkmp"[Below(4)]);
    }
  }

  KeyStroke AfterGameKey() {
    switch (Below(6)) {
      case 0:
        return Extended(60);  // F2
      case 1:
        return Char('<');  // F2's code
      case 2:
        return Char(Chance(0.5) ? 'y' : 'Y');
      case 3:
        return Char('n');
      case 4:
        return Extended(65);  // F7
      default:
        return AnyKey();
    }
  }

  KeyStroke CursorKey() {
    static constexpr std::array<uint8_t, 8> kScans = {71, 72, 73, 75, 77, 79, 80, 81};
    if (Chance(0.2)) return Char("GHIKMOPQghikmopq"[Below(16)]);
    return Extended(kScans[Below(8)]);
  }

  KeyStroke AnyKey() {
    switch (Below(10)) {
      case 0:
        return KeyStroke{13, 0};
      case 1:
        return CursorKey();
      case 2:
        return Char(static_cast<char>('A' + Below(26)));
      case 3:
        return Char(static_cast<char>('a' + Below(26)));
      case 4:
        return Char(static_cast<char>('0' + Below(10)));
      case 5:
        return KeyStroke{27, 0};
      case 6:
        return KeyStroke{8, 0};
      case 7:
        return Extended(static_cast<uint8_t>(59 + Below(10)));  // F1..F10
      case 8:
        return Char(Chance(0.5) ? 'Y' : 'N');
      default:
        return Char(static_cast<char>(32 + Below(95)));
    }
  }

  // In the cursor phase: walk toward a point that lengthens one of the mover's lines
  // (or, now and then, any free point) and place there.
  KeyStroke SteerKey(const Game& g) {
    const Point at{g.CursorX, g.CursorY};
    if (!IsBoardPoint(at.x, at.y)) return AnyKey();
    // A move that left the cursor where it was means no cursor is moving: the roster
    // stones stand there during name entry too.
    if (moved_ && at == moved_from_) return NameKey();
    moved_ = false;
    if (!target_ok_ || ProbeColour(g, target_.x, target_.y) != EmptyColour || Chance(0.05))
      PickTarget(g);
    if (at == target_) {
      target_ok_ = false;
      return KeyStroke{13, 0};
    }
    // the way is planned once per target and followed while the cursor keeps to it
    if (plan_step_ >= plan_.size() || !(plan_at_[plan_step_] == at) || !(plan_to_ == target_)) {
      plan_ = test::CursorPath(g, at, target_);
      plan_at_.assign(1, at);
      for (const KeyStroke& k : plan_)
        plan_at_.push_back(test::CursorDestination(g, plan_at_.back(), k.scan));
      plan_to_ = target_;
      plan_step_ = 0;
    }
    if (plan_.empty()) {
      target_ok_ = false;
      return KeyStroke{13, 0};
    }
    const KeyStroke step = plan_[plan_step_++];
    moved_ = true;
    moved_from_ = at;
    if (Chance(0.05)) return CursorKey();
    // the typed capitals with the scan codes' values move the cursor as well
    return Chance(0.5) ? Char(static_cast<char>(step.scan)) : step;
  }

  KeyStroke NameKey() {
    if (Chance(0.3)) {
      moved_ = false;
      return KeyStroke{13, 0};
    }
    if (Chance(0.1)) return Chance(0.5) ? KeyStroke{8, 0} : KeyStroke{27, 0};
    return Char(static_cast<char>((Chance(0.5) ? 'a' : 'A') + Below(26)));
  }

  void PickTarget(const Game& g) {
    target_ok_ = true;
    const int own = PlayerColour[g.CurrentPlayer];
    int best = -1;
    for (int i = 1; i <= g.FreeCount; ++i) {
      const Point p = g.FreePoints[i];
      int score = 0;
      for (const auto& [dx, dy] : {std::pair{16, 0}, {0, 8}, {16, 8}, {16, -8}}) {
        int run = 0;
        for (int sign : {1, -1}) {
          for (int n = 1; n < 5; ++n) {
            const int x = p.x + sign * n * dx, y = p.y + sign * n * dy;
            if (!IsBoardPoint(x, y) || ProbeColour(g, x, y) != own) break;
            ++run;
          }
        }
        score = std::max(score, run);
      }
      if (Chance(0.15)) score = 0;  // not every player sees every chance
      if (score > best || (score == best && Chance(0.2))) {
        best = score;
        target_ = p;
      }
    }
  }

  test::GameSession& s_;
  std::mt19937 rng_;
  uint64_t stop_at_ms_;
  Point target_{};
  int menu_target_ = 0;
  std::vector<KeyStroke> plan_;
  std::vector<Point> plan_at_;
  Point plan_to_{};
  size_t plan_step_ = 0;
  bool moved_ = false;
  Point moved_from_{};
  bool target_ok_ = false;
};

TEST(Soak, RandomPlayKeepsTheListsAndEndsOnlyByQuitting) {
  uint64_t virtual_ms = 0;
  int sessions = 0, quits = 0, placements = 0, games = 0;
  uint32_t seed = 20261222;
  while (virtual_ms < kSoakVirtualMs) {
    test::GameSession s("clock 00:00:00");
    s.game.SoundOn = (seed % 3 != 0);
    s.game.TestSeamAfterPlacement = [&](Game& g) {
      ++placements;
      if (g.FiveInRow || g.CaptureWin || g.MoveCount == kPoints) ++games;
      EXPECT_TRUE(test::GameInvariantsHold(g)) << "session " << sessions << " seed " << seed;
    };
    RandomPlayer player(s, seed++, kSoakVirtualMs - virtual_ms);
    s.host.SetKeySource([&player](ScriptedHost& h) { return player.NextKey(h); });
    const int code = s.Run();
    ++sessions;
    virtual_ms += s.host.NowMs();
    if (code == 0) {
      ++quits;
      EXPECT_EQ(s.game.QuitRequested, 1);
      EXPECT_EQ(s.game.MenuChoice, 6);
    } else {
      EXPECT_EQ(code, kScriptEndedExitCode) << "session " << sessions << " seed " << seed - 1;
    }
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("soak: %d sessions (%d quit), %d games finished, %d placements, %llu virtual ms\n",
              sessions, quits, games, placements, static_cast<unsigned long long>(virtual_ms));
  EXPECT_GE(virtual_ms, kSoakVirtualMs);
  EXPECT_GT(games, 0);
}

}  // namespace
}  // namespace quill
