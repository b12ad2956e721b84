// Cuts every image of the catalogue from pictures .001 to .004 at start-up.
#pragma once

#include "pictures/image_catalogue.h"
#include "pictures/show_picture.h"
#include "platform/platform.h"

namespace quill {

// Decodes .001 to .004 onto page 0 one after another, captures the catalogue's
// rectangles into blocks from Allocate, and clears page 0 at the end. The caller shows
// page 1 meanwhile. driver is the display driver number every ShowPicture gets.
void LoadSprites(Platform& platform, PictureDecoder& decoder, ImageCatalogue& images, int driver);

}  // namespace quill
