// Keeping the record of the game under way as turns are played: a resumed game's stones
// become its setup, and the record is written once however often the game is said to end.
#include "play/record_keeping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/screen_places.h"
#include "tests/play/key_world.h"
#include "tests/support/rules/board_position.h"

namespace quill {
namespace {

TEST(RecordKeeping, AResumedGameStartsWithItsStonesAsTheSetup) {
  test::KeyWorld w;
  w.game.PlayerNames[1] = PlayerName{3, {'A', 'N', 'N'}};
  w.game.PlayerNames[2] = PlayerName{2, {'B', 'O'}};
  Place(w.game, "1:e5 f5 2:h5");
  BeginResumedGameLog(w.game);
  w.driver.PlaceAt("k10");
  w.PlayTurns(1);  // player 2
  FinishGameLog(w.game, GameEnd::kLeftWithF7);
  FinishGameLog(w.game, GameEnd::kWindowClosed);  // the same game ends only once
  const std::string text = w.directory.Read("games.txt");
  EXPECT_NE(text.find("[Setup \"1:e5 f5 2:h5\"]\n[Result \"no winner: left with F7\"]\n\n"
                      "1. 2:k10\n\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("window"), std::string::npos) << text;
  EXPECT_NE(w.directory.Read("games.sgf").find("AB[ee][fe]AW[he]PL[W]"), std::string::npos);
}

// A record that cannot be kept is said: a line on the error output with the file and the
// reason, and the notice until a key comes; once the window has closed, only the line.
TEST(RecordKeeping, ARecordThatCannotBeKeptIsSaid) {
  for (const GameEnd end : {GameEnd::kLeftWithF7, GameEnd::kWindowClosed}) {
    test::KeyWorld w;
    w.directory.PutNotAFile("games.txt", test::NotAFile::kDirectory);
    BeginGameLog(w.game);
    w.driver.PlaceAt("k10");
    w.PlayTurns(1);
    bool shown = false;
    int looks = 0;
    w.host.SetKeySource([&](ScriptedHost& host) {
      ++looks;
      shown =
          shown || ShowsImage(w.platform, DialogX, DialogY, w.game.images.RecordFailedPanelImage);
      host.AddKey(KeyStroke{' ', 0}, host.NowMs());
      return true;
    });
    const auto before = w.platform.Pages().page[0].bytes;
    ::testing::internal::CaptureStderr();
    FinishGameLog(w.game, end);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors,
              "quillenbrascott: the record of this game was not kept: games.txt: not a regular "
              "file\n");
    const bool closed = end == GameEnd::kWindowClosed;
    EXPECT_EQ(shown, !closed);
    EXPECT_EQ(looks, closed ? 0 : 1);
    EXPECT_TRUE(w.platform.Pages().page[0].bytes == before) << "the notice's area is put back";
  }
}

}  // namespace
}  // namespace quill
