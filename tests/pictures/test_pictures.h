// Varied pictures for the writer and decoder tests.
#pragma once

#include <string>
#include <vector>

#include "tools/pcx_writer/pcx_writer.h"

namespace quill {

struct NamedPicture {
  std::string name;
  IndexedPicture picture;
};

// busy text-like, flat, mixed, random, every colour and all-ones bytes.
std::vector<NamedPicture> VariedPictures();

}  // namespace quill
