// picture_tool TEXT_DIR OUT_DIR: draws the 34 pictures of the game and writes them into
// OUT_DIR under their game names.
#include <exception>
#include <iostream>

#include "rules/game.h"
#include "tools/pcx_writer/pcx_writer.h"
#include "tools/picture_tool/pictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: picture_tool TEXT_DIR OUT_DIR\n";
    return 2;
  }
  try {
    // The sources are loaded once, before the loop, and shared by all the pictures.
    const art::Sources sources = art::LoadSources(argv[1]);
    // Each picture is written before the next is drawn, so a failure at picture n leaves 0 to n -
    // 1 on disk and the later ones unwritten.
    for (int n = 0; n <= 33; ++n) {
      const art::Canvas canvas = art::DrawPictureNumber(sources, n);
      quill::IndexedPicture picture;
      picture.pixels.assign(canvas.pixels.begin(), canvas.pixels.end());
      const std::string path = std::string(argv[2]) + "/" + quill::PictureFileName(n);
      // A false result has to be tested here, or the run would end with code 0 despite a failed
      // write.
      if (!quill::WritePcxFile(path, picture)) {
        std::cerr << "picture_tool: cannot write " << path << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "picture_tool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
