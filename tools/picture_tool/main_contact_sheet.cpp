// contact-sheet OUTDIR [GAMEDIR]: renders every picture of the game directory and the
// game screen with sample stones, names, captures and panels to PNG files, as the game
// itself would draw them (the real decoder, sprites and display). Each screen is written
// twice: NAME.png one pixel per screen pixel, and 4x3/NAME.png at 1280 x 960, the shape
// the players see; contact-sheet.png shows them all side by side.
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "pictures/load_sprites.h"
#include "pictures/picture_names.h"
#include "pictures/screen_places.h"
#include "platform/png_file.h"
#include "platform/scripted/scripted_host.h"
#include "rules/board_geometry.h"
#include "rules/game.h"
#include "screens/roster_drawing.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

namespace fs = std::filesystem;
using quill::Game;
using quill::Platform;
using quill::PutCopy;
using quill::PutOr;

// Every screen written so far, for the sheet of them all at the end.
struct Sheet {
  std::vector<std::vector<uint32_t>> screens;
};

// All screens side by side, six to a row, each at 320 x 240 (the 4:3 shape).
void WriteSheet(const Sheet& sheet, const fs::path& file) {
  constexpr int kThumbW = 320, kThumbH = 240, kGap = 8, kPerRow = 6;
  const int count = static_cast<int>(sheet.screens.size());
  const int rows = (count + kPerRow - 1) / kPerRow;
  const int width = kPerRow * (kThumbW + kGap) + kGap;
  const int height = rows * (kThumbH + kGap) + kGap;
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0xFF202020u);
  for (int i = 0; i < count; ++i) {
    const int ox = kGap + (i % kPerRow) * (kThumbW + kGap);
    const int oy = kGap + (i / kPerRow) * (kThumbH + kGap);
    for (int y = 0; y < kThumbH; ++y)
      for (int x = 0; x < kThumbW; ++x)
        out[(oy + y) * width + ox + x] = sheet.screens[i][(y * 200 / kThumbH) * 640 + x * 2];
  }
  quill::WritePng(file.string(), width, height, out.data());
}

void WriteScreen(const Platform& p, const fs::path& dir, const std::string& name, Sheet& sheet) {
  const uint8_t* planes = p.Pages().page[0].bytes.data();
  std::vector<uint32_t> pixels(640 * 200);
  quill::ConvertPageToPixels(planes, quill::kStandardPaletteRgb, pixels.data());
  sheet.screens.push_back(pixels);
  quill::WritePng((dir / (name + ".png")).string(), 640, 200, pixels.data());
  // 4:3: twice as wide, 4.8 times as tall, each output pixel from the pixel under its centre
  std::vector<uint32_t> tall(1280 * 960);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 1280; ++x) tall[y * 1280 + x] = pixels[(y * 200 / 960) * 640 + x / 2];
  quill::WritePng((dir / "4x3" / (name + ".png")).string(), 1280, 960, tall.data());
}

void ShowPictureFile(Game& g, int number) {
  g.decoder.ShowPicture(4, quill::PictureFileName(number));
}

// Player k's stone and name on the roster, drawn by the game's own roster drawing.
void DrawRosterEntry(Game& g, int k, const std::string& name) {
  g.platform.DrawImage(quill::kRosterStoneX, quill::RosterStoneY(k), g.images.StoneImages[k],
                       PutCopy);
  quill::PlayerName& entry = g.PlayerNames[k];
  entry = quill::PlayerName{};
  for (char letter : name) entry.letters[entry.length++] = letter;
  quill::DrawRosterName(g, k);
}

void DrawCapturedPair(Game& g, int player, int n, int first, int second) {
  quill::DrawCapturedStone(g, player, n, 1, first);
  quill::DrawCapturedStone(g, player, n, 2, second);
}

void DrawStoneAt(Game& g, int col, int row, int player) {
  g.platform.DrawImage(quill::ColumnX[col], quill::RowY[row], g.images.StoneImages[player],
                       PutCopy);
}

// A game in full swing: four players, stones, captured pairs.
void DrawSampleGame(Game& g) {
  ShowPictureFile(g, 1);
  const char* names[] = {"", "ADA", "WILLIAM", "QUINTUS", "ZOE"};
  for (int k = 1; k <= 4; ++k) DrawRosterEntry(g, k, names[k]);
  const int stones[][3] = {
      {10, 8, 1},  {11, 8, 1},  {12, 8, 1},  {13, 9, 2},  {12, 9, 2},  {11, 10, 3}, {14, 10, 3},
      {15, 11, 4}, {13, 11, 4}, {12, 12, 1}, {10, 10, 2}, {9, 11, 3},  {16, 9, 4},  {14, 7, 2},
      {9, 8, 3},   {15, 8, 4},  {17, 12, 1}, {11, 13, 2}, {13, 12, 3}, {16, 12, 4}, {14, 13, 1}};
  for (const auto& s : stones) DrawStoneAt(g, s[0], s[1], s[2]);
  DrawCapturedPair(g, 1, 1, 2, 3);
  DrawCapturedPair(g, 1, 2, 4, 4);
  DrawCapturedPair(g, 3, 1, 1, 1);
  DrawCapturedPair(g, 4, 1, 2, 2);
  DrawCapturedPair(g, 4, 2, 3, 1);
  DrawCapturedPair(g, 4, 3, 1, 2);
}

void RenderAll(Game& g, const fs::path& out) {
  Platform& p = g.platform;
  Sheet sheet;
  for (int n = 0; n <= 33; ++n) {
    ShowPictureFile(g, n);
    const std::string number = std::to_string(100 + n).substr(1);
    WriteScreen(p, out, "picture-0" + number, sheet);
  }

  DrawSampleGame(g);
  WriteScreen(p, out, "game-play", sheet);

  // eight players with names of eight letters: every colour on its shadow, the widest reach
  ShowPictureFile(g, 1);
  const char* eight[] = {"",         "WILLIAMS", "MARGARET", "QUINTANA", "JOSEPHUS",
                         "ZEBEDIAH", "WWWWWWWW", "BARTHOLO", "KYRIAKOS"};
  for (int k = 1; k <= 8; ++k) DrawRosterEntry(g, k, eight[k]);
  for (int k = 1; k <= 8; ++k) DrawCapturedPair(g, k, 1, k % 8 + 1, (k + 2) % 8 + 1);
  WriteScreen(p, out, "game-eight-players", sheet);

  // the question panels over the game
  const std::pair<const char*, quill::Image> questions[] = {
      {"panel-player-count", g.images.PlayerCountPanelImage},
      {"panel-new-players", g.images.NewPlayersPanelImage},
      {"panel-save-game", g.images.SaveGamePanelImage},
      {"panel-load-game", g.images.LoadGamePanelImage},
      {"panel-new-game", g.images.NewGamePanelImage},
      {"panel-quit-game", g.images.QuitGamePanelImage},
      {"panel-overwrite-save", g.images.OverwriteSavePanelImage},
      {"panel-no-saved-game", g.images.NoSavedGamePanelImage},
      {"panel-nothing-to-save", g.images.NothingToSavePanelImage},
      {"panel-save-failed", g.images.SaveFailedPanelImage},
      {"panel-record-failed", g.images.RecordFailedPanelImage}};
  for (const auto& [name, panel] : questions) {
    p.DrawImage(quill::DialogX, quill::DialogY, panel, PutCopy);
    WriteScreen(p, out, name, sheet);
    p.DrawImage(quill::kDialogArea.left, quill::kDialogArea.top, g.images.DialogAreaImage, PutCopy);
  }

  // the end-of-game panel with the winner's stone
  p.DrawImage(quill::kTallPanelX, quill::kTallPanelY, g.images.GameOverPanelImage, PutCopy);
  p.DrawImage(quill::kWinnerStoneX, quill::kWinnerStoneY, g.images.StoneImages[4], PutCopy);
  WriteScreen(p, out, "panel-game-over", sheet);

  // name entry: player 3 has typed part of a name
  ShowPictureFile(g, 1);
  DrawRosterEntry(g, 1, "ADA");
  DrawRosterEntry(g, 2, "WILLIAM");
  quill::DrawRosterStones(g, 4);
  p.DrawImage(quill::kTallPanelX, quill::kTallPanelY, g.images.NameEntryPanelImage, PutCopy);
  p.DrawImage(quill::kPlayerNumberX, quill::kPlayerNumberY, g.images.PlayerNumberImages[3],
              PutCopy);
  int x = quill::kPanelLetterX;
  std::string typed = "QUIN";
  for (char letter : typed) {
    const int glyph = quill::GlyphOfLetter(letter);
    p.DrawImage(x, quill::kPanelLetterY, g.images.GlyphImages[12][glyph], PutCopy);
    x += quill::GlyphAdvance(glyph) + 6;
  }
  DrawRosterEntry(g, 3, typed);
  WriteScreen(p, out, "panel-name-entry", sheet);

  // the menu and the options with the pointer and the boxes
  ShowPictureFile(g, 5);
  p.DrawImage(quill::kMenuPointerX, quill::MenuPointerY(2), g.images.PointerImages[3], PutCopy);
  WriteScreen(p, out, "menu-with-pointer", sheet);
  ShowPictureFile(g, quill::kOptionsPicture);
  p.DrawImage(quill::kSoundBoxX, quill::kSoundBoxY, g.images.OptionOnImage, PutCopy);
  p.DrawImage(quill::kTakeBackBoxX, quill::kTakeBackBoxY, g.images.OptionOffImage, PutCopy);
  p.DrawImage(quill::kAlertBoxX, quill::kAlertBoxY, g.images.OptionOnImage, PutCopy);
  p.DrawImage(quill::kAlertLabelX, quill::kAlertLabelY, g.images.AlertLabelImage, PutCopy);
  p.DrawImage(quill::kOptionsPointerX, quill::OptionsPointerY(2), g.images.PointerImages[2],
              PutCopy);
  WriteScreen(p, out, "options-sound-on", sheet);
  p.DrawImage(quill::kSoundBoxX, quill::kSoundBoxY, g.images.OptionOffImage, PutCopy);
  p.DrawImage(quill::kAlertBoxX, quill::kAlertBoxY, g.images.OptionOffImage, PutCopy);
  p.DrawImage(quill::kAlertLabelX, quill::kAlertLabelY, g.images.AlertLabelOffImage, PutCopy);
  p.DrawImage(quill::kOptionsPointerX, quill::OptionsPointerY(2), g.images.PointerBlankImage,
              PutCopy);
  p.DrawImage(quill::kOptionsPointerX, quill::OptionsPointerY(1), g.images.PointerImages[1],
              PutCopy);
  WriteScreen(p, out, "options-sound-off", sheet);
  WriteSheet(sheet, out / "contact-sheet.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: contact-sheet OUTDIR [GAMEDIR]\n";
    return 2;
  }
  try {
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out / "4x3");
    fs::current_path(argc == 3 ? argv[2] : QUILL_GAME_DIR);
    quill::ScriptedHost host;
    Platform platform(host);
    Game game(platform);
    if (platform.AttachDisplayDriver() < 0) {
      std::cerr << "contact-sheet: no palette in the game directory\n";
      return 1;
    }
    int driver = 4, mode = 0;
    platform.OpenDisplay(driver, mode);
    quill::LoadSprites(platform, game.decoder, game.images, driver);
    RenderAll(game, out);
    std::cout << "contact-sheet: wrote the screens to " << out.string() << "\n";
  } catch (const quill::ProgramExit& e) {
    std::cerr << "contact-sheet: the program ended with code " << e.code << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "contact-sheet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
