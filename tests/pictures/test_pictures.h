// Varied pictures for the writer and decoder tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pcx_writer/pcx_writer.h"

namespace quill {

// A well-mixed 32-bit hash: busy but repeatable picture contents.
inline uint32_t Scramble(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

struct NamedPicture {
  std::string name;
  IndexedPicture picture;
};

// busy text-like, flat, mixed, random, every colour and all-ones bytes.
std::vector<NamedPicture> VariedPictures();

}  // namespace quill
