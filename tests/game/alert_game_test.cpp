// The three-and-four alert in real play: it runs after the placing click and after the
// captures of the same move, only with both AlertOn and SoundOn, and holds the game for
// its pauses; with sound off nothing is heard at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/play/key_driver.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/shell/game_session.h"

namespace quill {
namespace {

using test::GameSession;
using test::KeyDriver;

constexpr const char* kTwoPlayers = "Enter \"2\" \"ANN\" Enter \"BO\" Enter";

// How long each placement held the game: from the moment Enter was typed on the point to
// the end of its rules, by the point's name. A key typed when the cursor's blink looks for
// one is read at its next look, one blink (kEnterReadMs) later.
constexpr uint64_t kEnterReadMs = 75;
struct PlacementTimes {
  explicit PlacementTimes(GameSession& session) : s(session) {
    const auto invariants = s.game.TestSeamAfterPlacement;
    s.game.TestSeamAfterPlacement = [this, invariants](Game& g) {
      held_ms[last_point] = s.platform.GameClockMs() - enter_ms;
      if (invariants) invariants(g);
    };
  }
  // Steers to the point as KeyDriver::PlaceAt does and notes the time Enter is typed.
  void PlaceAt(const std::string& name) {
    const Point point = ParsePoint(name);
    s.driver.Do([this, point, name](KeyDriver& d, Game&) {
      d.InsertKeysNext(test::KeysOf("Enter"));
      d.InsertNext([this, point, name](KeyDriver& d2, Game& g) {
        d2.InsertKeysNext(test::CursorPath(g, Point{g.CursorX, g.CursorY}, point));
        d2.InsertNext([this, name](KeyDriver& d3, Game&) {
          last_point = name;
          enter_ms = s.platform.GameClockMs();
          d3.InsertKeysNext(test::KeysOf("Enter"));
        });
      });
    });
  }
  void Play(const std::vector<std::string>& names) {
    for (const std::string& name : names) PlaceAt(name);
  }

  GameSession& s;
  std::string last_point;
  uint64_t enter_ms = 0;
  std::map<std::string, uint64_t> held_ms;
};

// The first mover's g5 makes an open three, their h5 an open four across and an open
// three down; no other move makes one.
const std::vector<std::string> kAlertGame = {"e5", "a1", "f5", "a3", "g5", "a5",
                                             "h6", "a7", "h7", "a9", "h5", "a11"};
const std::map<std::string, int> kBeepsAt = {{"g5", 3}, {"h5", 7}};

TEST(AlertInPlay, HoldsTheGameOnlyWithAlertAndSoundOn) {
  struct OptionCase {
    uint8_t sound, alert;
  };
  for (const OptionCase c :
       {OptionCase{1, 1}, OptionCase{1, 0}, OptionCase{0, 1}, OptionCase{0, 0}}) {
    SCOPED_TRACE("sound " + std::to_string(c.sound) + " alert " + std::to_string(c.alert));
    GameSession s;
    s.game.SoundOn = c.sound;
    s.game.AlertOn = c.alert;
    PlacementTimes times(s);
    s.driver.Keys(kTwoPlayers);
    times.Play(kAlertGame);
    // The run ends where the next turn waits for a key that does not come.
    EXPECT_EQ(s.Run(), kScriptEndedExitCode);
    for (const std::string& point : kAlertGame) {
      const auto beeps = kBeepsAt.contains(point) ? kBeepsAt.at(point) : 0;
      const uint64_t click_ms = c.sound ? 20 : 0;
      const uint64_t alert_ms = c.sound && c.alert ? 400 + 175 * static_cast<uint64_t>(beeps) : 0;
      EXPECT_EQ(times.held_ms[point], kEnterReadMs + click_ms + alert_ms) << point;
    }
    const auto& tones = s.host.Tones();
    const auto at = [&tones](int hz) {
      return std::count_if(tones.begin(), tones.end(), [hz](ToneRecord t) { return t.hz == hz; });
    };
    EXPECT_EQ(at(1500), c.sound && c.alert ? 4 : 0);
    EXPECT_EQ(at(1250), c.sound && c.alert ? 6 : 0);
    if (!c.sound) {
      EXPECT_TRUE(tones.empty()) << "with sound off nothing sounds";
    }
  }
}

// The move that makes both, heard from its click: 200 Hz for 20 ms, four beeps at 1500 Hz,
// 200 ms, three at 1250 Hz, 200 ms; each beep 125 ms on and 50 ms off.
TEST(AlertInPlay, FourThenThreeFollowTheClick) {
  GameSession s;
  s.game.AlertOn = 1;
  PlacementTimes times(s);
  s.driver.Keys(kTwoPlayers);
  times.Play({"e5", "a1", "f5", "a3", "g5", "a5", "h6", "a7", "h7", "a9", "h5"});
  EXPECT_EQ(s.Run(), kScriptEndedExitCode);
  const std::vector<ToneRecord>& tones = s.host.Tones();
  const auto click =
      std::find_if(tones.rbegin(), tones.rend(), [](ToneRecord t) { return t.hz == 200; });
  ASSERT_NE(click, tones.rend());
  const uint64_t t = click->ms;
  EXPECT_EQ(t, times.enter_ms + kEnterReadMs);
  const std::vector<ToneRecord> expected = {
      {t, 200},         {t + 20, 0},   {t + 20, 1500},   {t + 145, 0},
      {t + 195, 1500},  {t + 320, 0},  {t + 370, 1500},  {t + 495, 0},
      {t + 545, 1500},  {t + 670, 0},  {t + 920, 1250},  {t + 1045, 0},
      {t + 1095, 1250}, {t + 1220, 0}, {t + 1270, 1250}, {t + 1395, 0}};
  const std::vector<ToneRecord> heard(click.base() - 1, tones.end());
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(times.held_ms["h5"], kEnterReadMs + 20 + 1625);
}

// The mover's f5 g5 h5 is closed at i5 by another player's stone until the same move
// takes i5 j5: the line is judged after the capture, open, and beeps three times.
TEST(AlertInPlay, ACaptureThatOpensALineIsJudgedAfterIt) {
  GameSession s;
  s.game.AlertOn = 1;
  PlacementTimes times(s);
  s.driver.Keys(kTwoPlayers);
  // first mover: k5 f5 g5 h5; the other: i5 j5 and far moves
  times.Play({"k5", "i5", "f5", "j5", "g5", "a1", "h5"});
  s.driver.Then([](Game& g) {
    EXPECT_EQ(StoneAt(g, "i5"), 0);
    EXPECT_EQ(StoneAt(g, "j5"), 0);
  });
  EXPECT_EQ(s.Run(), kScriptEndedExitCode);
  const std::vector<ToneRecord>& tones = s.host.Tones();
  const auto click =
      std::find_if(tones.rbegin(), tones.rend(), [](ToneRecord t) { return t.hz == 200; });
  ASSERT_NE(click, tones.rend());
  const uint64_t t = click->ms;
  // the click, the capture's 200 ms, no four, then the three
  const std::vector<ToneRecord> expected = {{t, 200},        {t + 20, 0},     {t + 420, 1250},
                                            {t + 545, 0},    {t + 595, 1250}, {t + 720, 0},
                                            {t + 770, 1250}, {t + 895, 0}};
  const std::vector<ToneRecord> heard(click.base() - 1, tones.end());
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(times.held_ms["h5"], kEnterReadMs + 20 + 200 + 400 + 525);
}

}  // namespace
}  // namespace quill
