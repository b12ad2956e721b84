// The two ways ConvertPageToPixels (page_memory.h) can run: it picks the byte-shuffle
// version when the processor has SSSE3 and the portable one otherwise. Both are here so
// tests and benchmarks can hold each to the same reference.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

void ConvertPageToPixelsPortable(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                                 uint32_t* pixels);
// False when the processor cannot run the shuffle version (nothing is converted then).
bool ConvertPageToPixelsShuffled(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                                 uint32_t* pixels);

}  // namespace quill
