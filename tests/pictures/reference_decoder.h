// The decoding rules one byte at a time through PagePlaneMemory::Write, the whole file in
// one piece: the plain model the chunked, block-writing decoder must agree with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace quill {

inline void DecodeOneByteAtATime(Platform& platform, const uint8_t* file, size_t size) {
  if (size < 128) return;
  const uint32_t bytes_per_line = file[66];
  if (bytes_per_line == 0) return;
  uint32_t offset = 0;
  uint32_t done = 0;
  uint8_t mask = 1;
  platform.SelectWritePlanes(mask);
  auto put = [&](uint8_t value) {
    platform.PlaneMemory().Write(offset, value);
    ++offset;
    if (++done < bytes_per_line) return;
    done = 0;
    mask = static_cast<uint8_t>(mask << 1);
    if (mask > 8) {
      mask = 1;
    } else {
      offset -= bytes_per_line;
    }
    platform.SelectWritePlanes(mask);
  };
  size_t at = 128;
  while (at < size) {
    const uint8_t code = file[at++];
    if (code < 0xC0) {
      put(code);
    } else if (at < size) {
      const uint8_t value = file[at++];
      for (int i = 0; i < (code & 0x3F); ++i) put(value);
    }
  }
  platform.SelectWritePlanes(15);
}

}  // namespace quill
