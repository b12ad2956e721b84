/*
 * Stores the name first, since ShowPictureNamed finds its picture through PictureName.
 */
#include "screens/show_screen.h"

#include "pictures/picture_names.h"

namespace quill {

void ShowScreenPicture(Game& g, int picture) {
  g.PictureName = PictureFileName(picture);
  g.platform.ShowPage(1);
  g.ShowPictureNamed();
  g.platform.ShowPage(0);
}

}  // namespace quill
