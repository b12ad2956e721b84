/*
 * Queues steps as closures and turns them into keys only when the program waits for one. The
 * building calls end in Do, which runs nothing yet; TypeNextKey, made the host's key source by
 * Attach, runs steps until one leaves something in keys_, then hands over a single key or click.
 * Steps in inserted_ go before those in steps_, and both wait until keys_ is empty. keys_ and
 * delays_ms_ grow and shrink together, one delay to an entry.
 */
#include "tests/support/play/key_driver.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/scripted/key_script.h"
#include "play/cursor_path.h"
#include "play/turn.h"
#include "rules/board.h"
#include "tests/support/rules/board_position.h"
#include "tests/support/rules/test_world.h"

namespace quill::test {

std::vector<KeyStroke> KeysOf(std::string_view words) {
  std::vector<KeyStroke> keys;
  for (const ScriptedKey& k : ParseKeyScript(words).keys)
    if (!k.is_click) keys.push_back(k.key);
  return keys;
}

std::vector<KeyStroke> CursorPath(const Game& g, Point from, Point to) {
  std::vector<KeyStroke> keys;
  for (uint8_t scan : CursorKeyPath(g, from, to)) keys.push_back(Extended(scan));
  return keys;
}

KeyDriver& KeyDriver::Keys(std::string_view words) {
  // a `wait MS` holds the next key back by MS after the program first looks for it
  const KeyScript script = ParseKeyScript(words);
  std::vector<ScriptedKey> keys;
  std::vector<uint64_t> delays_ms;
  uint64_t previous_ms = 0;
  for (const ScriptedKey& k : script.keys) {
    keys.push_back(k);
    const uint64_t gap = k.arrival_ms - previous_ms;
    // The gap counts from the arrival before it, less 100 ms: 350 gives a delay of 250, while 80
    // gives 0, because the unsigned subtraction would wrap.
    delays_ms.push_back(gap > 100 ? gap - 100 : 0);
    previous_ms = k.arrival_ms;
  }
  return Do([keys, delays_ms](KeyDriver& d, Game&) {
    d.keys_.insert(d.keys_.end(), keys.begin(), keys.end());
    d.delays_ms_.insert(d.delays_ms_.end(), delays_ms.begin(), delays_ms.end());
  });
}

KeyDriver& KeyDriver::Click(PageClick click) {
  return Do([click](KeyDriver& d, Game&) {
    d.keys_.push_back(ScriptedKey{0, KeyStroke{}, true, click});
    d.delays_ms_.push_back(0);
  });
}

KeyDriver& KeyDriver::Key(KeyStroke key) {
  return Do([key](KeyDriver& d, Game&) { d.InsertKeysNext({key}); });
}

KeyDriver& KeyDriver::Then(std::function<void(Game&)> check) {
  // A check leaves no keys behind, so TypeNextKey goes on to the following step within the same
  // call.
  return Do([check = std::move(check)](KeyDriver&, Game& g) { check(g); });
}

KeyDriver& KeyDriver::Do(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

KeyDriver& KeyDriver::PlaceAt(Point point) {
  return PlaceWhere([point](const Game&) { return point; });
}

KeyDriver& KeyDriver::PlaceWhere(std::function<Point(const Game&)> choose) {
  return Do([choose = std::move(choose)](KeyDriver& d, Game&) {
    d.InsertKeysNext(KeysOf("Enter"));
    // Enter is still in keys_ here, so this step waits for a later request; choose and the cursor
    // position then come from the game as it stands after Enter was handed over.
    d.InsertNext([choose](KeyDriver& d2, Game& g) {
      const Point point = choose(g);
      const Point from{g.CursorX, g.CursorY};
      if (ProbeColour(g, point.x, point.y) != EmptyColour)
        ADD_FAILURE() << "cannot place on " << PointName(point) << ": not empty";
      std::vector<KeyStroke> keys = CursorPath(g, from, point);
      // An empty path is right when the cursor is already on the point. Failures here are
      // non-fatal, so the keys are typed all the same.
      if (keys.empty() && !(from == point))
        ADD_FAILURE() << "no way from " << PointName(from) << " to " << PointName(point);
      keys.push_back(KeyStroke{13, 0});
      d2.InsertKeysNext(keys);
    });
  });
}

KeyDriver& KeyDriver::PlaceAt(std::string_view point_name) {
  // The name is parsed at the call, so a bad one throws while the test is being set up, not during
  // play.
  return PlaceAt(ParsePoint(point_name));
}

KeyDriver& KeyDriver::Play(std::string_view point_names) {
  std::istringstream words{std::string(point_names)};
  std::string name;
  while (words >> name) PlaceAt(name);
  return *this;
}

void KeyDriver::InsertNext(Step step) {
  inserted_.push_back(std::move(step));
}

void KeyDriver::InsertKeysNext(const std::vector<KeyStroke>& keys) {
  for (const KeyStroke& key : keys) keys_.push_back(ScriptedKey{0, key, false, PageClick{}});
  delays_ms_.insert(delays_ms_.end(), keys.size(), 0);
}

bool KeyDriver::TypeNextKey(ScriptedHost& host) {
  while (keys_.empty()) {
    if (!inserted_.empty()) {
      Step step = std::move(inserted_.front());
      inserted_.pop_front();
      std::deque<Step> later;
      // Emptying inserted_ first lets the step's own insertions collect there alone: with A and B
      // waiting, an A that inserts C gives the order C, B.
      later.swap(inserted_);
      step(*this, g_);
      // steps the step inserted run before those inserted earlier
      inserted_.insert(inserted_.end(), later.begin(), later.end());
      continue;
    }
    if (steps_.empty()) return false;  // the host ends the run where the program waits
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(*this, g_);
  }
  const ScriptedKey& next = keys_.front();
  if (next.is_click) {
    host.AddClick(next.click, host.NowMs() + delays_ms_.front());
  } else {
    host.AddKey(next.key, host.NowMs() + delays_ms_.front());
  }
  keys_.pop_front();
  delays_ms_.pop_front();
  return true;
}

void KeyDriver::Attach(ScriptedHost& host) {
  // The host keeps a pointer to this driver, which must outlive its use as key source.
  host.SetKeySource([this](ScriptedHost& h) { return TypeNextKey(h); });
}

}  // namespace quill::test
