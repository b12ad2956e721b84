/*
 * Sets up a game of three players in mid-play and gives the saved-game tests their tools: reading
 * and writing the file, comparing files and game states, and running work in a child process. The
 * comparisons return text that is empty when both sides agree, so a test checks against "" and a
 * failure prints where they part. A child's changes to memory never reach the parent, so its work
 * reports through an exit code.
 */
#include "tests/savegame/saved_game_fixture.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "screens/roster_drawing.h"

namespace quill::test {

// Other tests count on these values: the layout test expects 7 moves and 609 free points at fixed
// offsets, and the load mutations edit entries by number. A stone added or moved here changes them
// too.
void SetUpKnownGame(World& w) {
  w.PlayerCount = 3;
  const char* names[] = {"", "ANN", "BO", "WWWWWWWW"};
  for (int k = 1; k <= 3; ++k) {
    PlayerName& name = w.PlayerNames[k];
    name = PlayerName{};
    // Letters are appended at length, so the name has to be cleared first.
    for (const char* c = names[k]; *c; ++c) name.letters[name.length++] = *c;
  }
  DrawRosterStones(w, 3);
  for (int k = 1; k <= 3; ++k) DrawRosterName(w, k);
  // a1 and B22 are opposite corners, so the free list loses its first and its last point.
  Place(w, "1:e5 2:h5 3:a1 1:e6 2:B22 3:k9 1:f7");
  w.Captures[1] = 2;
  // Entry 0 is a filler, so that stones are numbered from 1.
  w.CapturedStones[1][1] = {0, 2, 2};
  w.CapturedStones[1][2] = {0, 3, 3};
  for (int n = 1; n <= 2; ++n)
    for (int m = 1; m <= 2; ++m) DrawCapturedStone(w, 1, n, m, w.CapturedStones[1][n][m]);
  w.CurrentPlayer = 2;
  w.SoundOn = 0;
  w.TakeBackOn = 1;
  w.AlertOn = 0;
}

std::string ReadSavedFile(const GameDirectory& dir) {
  return dir.Read(kSavedGameFileName);
}

std::string FirstDifferentByte(const std::string& got, const std::string& expected) {
  // The sizes must match before the loop, which indexes both strings by the length of got.
  if (got.size() != expected.size())
    return "size " + std::to_string(got.size()) + ", not " + std::to_string(expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] != expected[i])
      return "offset " + std::to_string(i) + ": " + std::to_string(static_cast<uint8_t>(got[i])) +
             ", not " + std::to_string(static_cast<uint8_t>(expected[i]));
  }
  return "";
}

void WriteSavedFile(GameDirectory& dir, const SavedGameRecord& record) {
  dir.Write(kSavedGameFileName, std::string(record.bytes.begin(), record.bytes.end()));
}

GameSnapshot SnapshotOf(const World& w) {
  return GameSnapshot{static_cast<const GameRecord&>(w), w.SavedGame, w.platform.Pages(),
                      w.platform.ShownPage()};
}

std::string FirstChange(const GameSnapshot& before, const GameSnapshot& after) {
  const GameRecord& a = before.state;
  const GameRecord& b = after.state;
  std::ostringstream out;
  auto differs = [&out](bool same, const char* what) {
    // Only the first difference is written, so the order of the calls below decides what is
    // reported.
    if (!same && out.tellp() == 0) out << what;
  };
  differs(a.PlayerCount == b.PlayerCount, "PlayerCount");
  differs(a.CurrentPlayer == b.CurrentPlayer, "CurrentPlayer");
  for (int k = 1; k <= kMostPlayers; ++k)
    differs(a.PlayerNames[k].view() == b.PlayerNames[k].view(), "PlayerNames");
  differs(a.FreePoints == b.FreePoints && a.FreeCount == b.FreeCount, "FreePoints");
  // Whole arrays are compared, so a change past MoveCount shows as well.
  differs(a.MoveX == b.MoveX && a.MoveY == b.MoveY && a.MovePlayer == b.MovePlayer &&
              a.MoveCount == b.MoveCount,
          "MoveLog");
  differs(a.Captures == b.Captures && a.CapturedStones == b.CapturedStones, "Captures");
  differs(a.TakeBackArmed == b.TakeBackArmed && a.UndoX == b.UndoX && a.UndoY == b.UndoY &&
              a.UndoFreeIndex == b.UndoFreeIndex && a.UndoMarkerY == b.UndoMarkerY &&
              a.TakeBackPending == b.TakeBackPending,
          "take-back state");
  differs(a.SoundOn == b.SoundOn && a.TakeBackOn == b.TakeBackOn && a.AlertOn == b.AlertOn,
          "options");
  differs(a.NothingToSave == b.NothingToSave && a.ResumedFromSave == b.ResumedFromSave &&
              a.CaptureThisMove == b.CaptureThisMove && a.BoardShown == b.BoardShown &&
              a.LastKey == b.LastKey,
          "flags");
  differs(before.buffer.bytes == after.buffer.bytes, "the saved-game buffer");
  differs(before.pages.page[0].bytes == after.pages.page[0].bytes, "page 0");
  differs(before.pages.page[1].bytes == after.pages.page[1].bytes, "page 1");
  differs(before.shown_page == after.shown_page, "the shown page");
  return out.str();
}

// Returns what work returned, or 96 when the wait failed, 97 when work threw, 98 when the fork
// failed, 99 when it could not become nobody, and 100 plus the number of a signal that ended it
// (SIGKILL gives 109). Work should keep to small codes: an exit status holds only 8 bits.
int RunInChild(bool as_nobody, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return 98;
  if (child == 0) {
    if (as_nobody) {
      const passwd* nobody = ::getpwnam("nobody");
      // The groups go before the user: once root is given up, they can no longer be changed.
      if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
          ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
          ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
        ::_exit(99);
    }
    int code = 97;
    // An exception must not leave the child, or it would unwind into a second copy of the test
    // run.
    try {
      code = work();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 96;
  if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace quill::test
