// The places a click chooses on lie over the words the pictures show there: the answer
// keys of every question, the keys named on the panels and the key card under the board
// are drawn in the keys' yellow inside their places, and a question's group of answer
// keys has no yellow just beside it on its line.
#include "screens/click_targets.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/rules/test_world.h"

namespace quill {
namespace {

constexpr int kKeysColour = 14;  // yellow

int KeysPixels(Platform& p, const ScreenArea& a) {
  int n = 0;
  for (int y = a.top; y <= a.bottom; ++y)
    for (int x = a.left; x <= a.right; ++x) n += p.ReadPixel(x, y) == kKeysColour;
  return n;
}

struct AnswerCase {
  const char* name;
  Image ImageCatalogue::*panel;
  int group_x;
};

TEST(ClickTargets, EachQuestionsYAndNAreItsAnswerKeys) {
  const AnswerCase cases[] = {
      {"new players", &ImageCatalogue::NewPlayersPanelImage, kNewPlayersAnswersX},
      {"save game", &ImageCatalogue::SaveGamePanelImage, kSaveGameAnswersX},
      {"load game", &ImageCatalogue::LoadGamePanelImage, kLoadGameAnswersX},
      {"new game", &ImageCatalogue::NewGamePanelImage, kNewGameAnswersX},
      {"quit game", &ImageCatalogue::QuitGamePanelImage, kQuitGameAnswersX},
      {"overwrite save", &ImageCatalogue::OverwriteSavePanelImage, kOverwriteSaveAnswersX},
  };
  TestWorld world;
  Platform& p = world.platform;
  for (const AnswerCase& c : cases) {
    p.DrawImage(DialogX, DialogY, world.game.images.*c.panel, PutCopy);
    const ScreenArea yes = YesArea(c.group_x), no = NoArea(c.group_x);
    EXPECT_GT(KeysPixels(p, yes), 20) << c.name << ": no Y there";
    EXPECT_GT(KeysPixels(p, no), 20) << c.name << ": no N there";
    const ScreenArea before{yes.left - 12, yes.top, yes.left - 1, yes.bottom};
    const ScreenArea after{no.right + 1, no.top, no.right + 12, no.bottom};
    EXPECT_EQ(KeysPixels(p, before), 0) << c.name << ": the answer keys start further left";
    EXPECT_EQ(KeysPixels(p, after), 0) << c.name << ": the answer keys end further right";
  }
}

TEST(ClickTargets, ThePanelsKeysAndTheKeyCardAreWhereTheirNamesAre) {
  TestWorld world;  // the game screen, with its key card, on the page
  Platform& p = world.platform;
  const ImageCatalogue& im = world.game.images;
  for (size_t i = 0; i < kKeyCardAreas.size(); ++i)
    EXPECT_GT(KeysPixels(p, kKeyCardAreas[i]), 5) << "key card place " << i;
  p.DrawImage(DialogX, DialogY, im.PlayerCountPanelImage, PutCopy);
  EXPECT_GT(KeysPixels(p, kFewestPlayersArea), 5) << "the 2";
  EXPECT_GT(KeysPixels(p, kMostPlayersArea), 5) << "the 8";
  p.DrawImage(kTallPanelX, kTallPanelY, im.NameEntryPanelImage, PutCopy);
  const std::pair<const char*, ScreenArea> named[] = {{"Tab", kNameTabArea},
                                                      {"Enter", kNameEnterArea},
                                                      {"Backspace", kNameBackspaceArea},
                                                      {"Esc", kNameEscArea}};
  for (const auto& [name, area] : named) EXPECT_GT(KeysPixels(p, area), 5) << name;
}

}  // namespace
}  // namespace quill
