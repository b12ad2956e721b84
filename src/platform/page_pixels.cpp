// Page to pixels: four bit planes to 32-bit ARGB, eight pixels per plane byte.
// A table spreads a plane byte into eight one-bit lanes, so four lookups give the colour
// numbers of eight pixels at once. With SSSE3 a byte shuffle then looks sixteen colour
// numbers up in the palette in one go; without it a table of pixel pairs does the lookup.
#include "platform/page_pixels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/page_memory.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUILL_HAVE_X86 1
#endif

namespace quill {

namespace {

// Byte i of kSpreadBits[b] is bit (7 - i) of b: pixel i of the byte, leftmost first.
constexpr std::array<uint64_t, 256> MakeSpreadBits() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t lanes = 0;
    for (int i = 0; i < 8; ++i) lanes |= static_cast<uint64_t>((b >> (7 - i)) & 1) << (8 * i);
    table[b] = lanes;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kSpreadBits = MakeSpreadBits();

// Byte k of kPairBits[b] holds bits 7 - 2k and 6 - 2k of b (pixel pair k) in its two
// lowest bits; shifted by 2p, the bytes of four planes OR together into pair indices.
constexpr std::array<uint32_t, 256> MakePairBits() {
  std::array<uint32_t, 256> table{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t bytes = 0;
    for (uint32_t k = 0; k < 4; ++k) bytes |= ((b >> (6 - 2 * k)) & 3) << (8 * k);
    table[b] = bytes;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kPairBits = MakePairBits();

// Colour numbers of the eight pixels at byte offset `at` of every plane, one per byte
// (only the x86 shuffle version uses them).
[[maybe_unused]] inline uint64_t ColourLanes(const uint8_t* planes, size_t at) {
  return kSpreadBits[planes[at]] | kSpreadBits[planes[kPlaneBytes + at]] << 1 |
         kSpreadBits[planes[2 * kPlaneBytes + at]] << 2 |
         kSpreadBits[planes[3 * kPlaneBytes + at]] << 3;
}

inline uint32_t Argb(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFFFFFu);
}

}  // namespace

namespace {

// Plane bytes begin .. end - 1 (the same offset in every plane) to their pixels, byte
// begin's at pixels[0].
void ConvertPortable(const uint8_t* planes, const std::array<uint32_t, 16>& palette, size_t begin,
                     size_t end, uint32_t* pixels) {
  // Two pixels per lookup. A pair's index holds plane p's two bits at bits 2p + 1 (left
  // pixel) and 2p (right pixel); its entry is the two pixels in memory order.
  std::array<std::array<uint32_t, 2>, 256> pairs{};
  for (size_t index = 0; index < 256; ++index) {
    size_t left = 0;
    size_t right = 0;
    for (int p = 0; p < kPlanes; ++p) {
      left |= ((index >> (2 * p + 1)) & 1) << p;
      right |= ((index >> (2 * p)) & 1) << p;
    }
    pairs[index] = {Argb(palette[left]), Argb(palette[right])};
  }
  for (size_t at = begin; at < end; ++at) {
    // Byte k of `indices` is the index of the byte's pair k, leftmost pair first.
    const uint32_t indices = kPairBits[planes[at]] | kPairBits[planes[kPlaneBytes + at]] << 2 |
                             kPairBits[planes[2 * kPlaneBytes + at]] << 4 |
                             kPairBits[planes[3 * kPlaneBytes + at]] << 6;
    uint32_t* out = pixels + (at - begin) * 8;
    for (int pair = 0; pair < 4; ++pair)
      std::memcpy(out + 2 * pair, pairs[(indices >> (8 * pair)) & 0xFF].data(), 8);
  }
}

#ifdef QUILL_HAVE_X86
// begin and end even: sixteen pixels a step.
__attribute__((target("ssse3"))) void ConvertSsse3(const uint8_t* planes,
                                                   const std::array<uint32_t, 16>& palette,
                                                   size_t begin, size_t end, uint32_t* pixels) {
  // One 16-byte shuffle table per colour channel, indexed by colour number.
  alignas(16) std::array<std::array<uint8_t, 16>, 3> channel{};  // blue, green, red
  for (size_t c = 0; c < 16; ++c) {
    channel[0][c] = static_cast<uint8_t>(palette[c]);
    channel[1][c] = static_cast<uint8_t>(palette[c] >> 8);
    channel[2][c] = static_cast<uint8_t>(palette[c] >> 16);
  }
  const __m128i blue_table = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[0].data()));
  const __m128i green_table = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[1].data()));
  const __m128i red_table = _mm_load_si128(reinterpret_cast<const __m128i*>(channel[2].data()));
  const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
  // Sixteen pixels a step: two bytes of every plane.
  for (size_t at = begin; at < end; at += 2) {
    const __m128i colours = _mm_set_epi64x(static_cast<long long>(ColourLanes(planes, at + 1)),
                                           static_cast<long long>(ColourLanes(planes, at)));
    const __m128i blue = _mm_shuffle_epi8(blue_table, colours);
    const __m128i green = _mm_shuffle_epi8(green_table, colours);
    const __m128i red = _mm_shuffle_epi8(red_table, colours);
    const __m128i blue_green_lo = _mm_unpacklo_epi8(blue, green);
    const __m128i blue_green_hi = _mm_unpackhi_epi8(blue, green);
    const __m128i red_alpha_lo = _mm_unpacklo_epi8(red, alpha);
    const __m128i red_alpha_hi = _mm_unpackhi_epi8(red, alpha);
    __m128i* out = reinterpret_cast<__m128i*>(pixels + (at - begin) * 8);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(blue_green_lo, red_alpha_lo));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(blue_green_lo, red_alpha_lo));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(blue_green_hi, red_alpha_hi));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(blue_green_hi, red_alpha_hi));
  }
}
#endif

bool HasSsse3() {
#ifdef QUILL_HAVE_X86
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  return has_ssse3;
#else
  return false;
#endif
}

void ConvertRange(const uint8_t* planes, const std::array<uint32_t, 16>& palette, size_t begin,
                  size_t end, uint32_t* pixels) {
#ifdef QUILL_HAVE_X86
  if (HasSsse3()) {
    ConvertSsse3(planes, palette, begin, end, pixels);
    return;
  }
#endif
  ConvertPortable(planes, palette, begin, end, pixels);
}

}  // namespace

void ConvertPageToPixelsPortable(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                                 uint32_t* pixels) {
  ConvertPortable(planes, palette, 0, kPlaneBytes, pixels);
}

bool ConvertPageToPixelsShuffled(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                                 uint32_t* pixels) {
  if (!HasSsse3()) return false;
#ifdef QUILL_HAVE_X86
  ConvertSsse3(planes, palette, 0, kPlaneBytes, pixels);
#else
  (void)planes;
  (void)palette;
  (void)pixels;
#endif
  return true;
}

void ConvertPageToPixels(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                         uint32_t* pixels) {
  ConvertRange(planes, palette, 0, kPlaneBytes, pixels);
}

void ConvertPageRowsToPixels(const uint8_t* planes, const std::array<uint32_t, 16>& palette,
                             int first_row, int row_count, uint32_t* pixels) {
  const int first = std::max(first_row, 0);
  const int end = std::min(first_row + row_count, kScreenHeight);
  if (first >= end) return;
  ConvertRange(planes, palette, static_cast<size_t>(first) * kBytesPerLine,
               static_cast<size_t>(end) * kBytesPerLine, pixels);
}

}  // namespace quill
