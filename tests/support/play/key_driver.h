// Playing the real game in-process: a driver that types keys as the program asks for
// them, steering the board cursor from the game's own state (game_session.h runs the
// whole menu loop with one).
#pragma once

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "play/cursor_path.h"
#include "rules/game.h"

namespace quill::test {

// An extended key: 0, then its scan code.
constexpr KeyStroke Extended(uint8_t scan) {
  return KeyStroke{0, scan};
}
// The keys that replay words name ("Enter Up \"AB\""); waits, shots and clicks are not keys.
std::vector<KeyStroke> KeysOf(std::string_view words);

using quill::CursorDestination;
// The fewest cursor keys that bring the cursor from `from` to the empty point `to`.
// Empty when no way exists (or from == to).
std::vector<KeyStroke> CursorPath(const Game& g, Point from, Point to);

class KeyDriver {
 public:
  using Step = std::function<void(KeyDriver&, Game&)>;

  explicit KeyDriver(Game& g) : g_(g) {}

  // Keys to type in order; `wait MS` holds the next one back MS more; `click X Y` clicks
  // the page there.
  KeyDriver& Keys(std::string_view words);
  KeyDriver& Click(PageClick click);
  KeyDriver& Key(KeyStroke key);
  // Runs once every key before it has been read, when the program next looks for one.
  KeyDriver& Then(std::function<void(Game&)> check);
  // A step that decides keys when it is reached (it calls Key/Keys/Do on the driver).
  KeyDriver& Do(Step step);
  // At the start of a turn (roster stone blinking): ends the blink with Enter, steers
  // the cursor to the point by the shortest way and places the stone there.
  KeyDriver& PlaceAt(Point point);
  // The same, with the point chosen from the game when the turn has begun.
  KeyDriver& PlaceWhere(std::function<Point(const Game&)> choose);
  KeyDriver& PlaceAt(std::string_view point_name);
  // Several placements in play order, blank separated ("e5 e6 f5").
  KeyDriver& Play(std::string_view point_names);

  // Called by the host whenever the program waits for a key (never at a look right
  // after a key was read, as the menu makes for an extended key's second code, which
  // comes before that key has been acted on): types the next key. False when nothing
  // is left: the host then ends the run as a used-up script's (the script-ended code).
  bool TypeNextKey(ScriptedHost& host);
  void Attach(ScriptedHost& host);

  // Steps decided while a step runs go before the steps queued earlier.
  void InsertNext(Step step);
  void InsertKeysNext(const std::vector<KeyStroke>& keys);

 private:
  Game& g_;
  std::deque<Step> steps_;
  // A key, or a click when `is_click` (as a script holds them; arrival_ms unused).
  std::deque<ScriptedKey> keys_;
  std::deque<uint64_t> delays_ms_;  // one per key in keys_
  std::deque<Step> inserted_;
};

// A scripted host that can watch every page the program shows.
class WatchingHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  std::function<void(const WatchingHost&)> on_present;
  // How often the program switched the keyboard's lock states off.
  int lock_clears = 0;
  void ClearLockKeys() override { ++lock_clears; }
  void PresentPage(const uint8_t* planes) override {
    ScriptedHost::PresentPage(planes);
    if (on_present) on_present(*this);
  }
};

}  // namespace quill::test
