// Lets tests and the fuzz target run the portable block decoder on a machine that would
// pick the byte-shuffle one.
#pragma once

#include "pictures/show_picture.h"

namespace quill {

struct PictureDecoderTestAccess {
  static void UsePortableBlocks(PictureDecoder& decoder) { decoder.use_shuffles_ = false; }
};

}  // namespace quill
