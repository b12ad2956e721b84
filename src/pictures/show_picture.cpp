#include "pictures/show_picture.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUILL_HAS_SHUFFLES 1
#endif

namespace quill {
namespace {

constexpr uint8_t kRunMark = 0xC0;
constexpr uint8_t kCountBits = 0x3F;
constexpr size_t kBytesPerLineField = 66;
constexpr uint8_t kFirstPlaneMask = 1;
constexpr uint8_t kAllPlanes = 15;

// The block decoder looks at 64 code bytes at a time and may read up to 16 bytes past
// them (a run count last in the block, then a 16-byte literal load from there).
constexpr size_t kBlockBytes = 64;
constexpr size_t kBlockReach = kBlockBytes + 16;
constexpr size_t kWideBytes = 16;
constexpr uint64_t kEvenBits = 0x5555555555555555ULL;

// Bit j set when block[j] is C0h or above.
uint64_t HighBytes(const uint8_t* block) {
#if defined(__SSE2__)
  const __m128i mark = _mm_set1_epi8(static_cast<char>(kRunMark));
  uint64_t high = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i is_high = _mm_cmpeq_epi8(_mm_and_si128(bytes, mark), mark);
    high |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(is_high))) << (16 * part);
  }
  return high;
#else
  uint64_t high = 0;
  for (size_t j = 0; j < kBlockBytes; ++j) high |= uint64_t{block[j] >= kRunMark} << j;
  return high;
#endif
}

#if defined(QUILL_HAS_SHUFFLES)
// Both masks of a block at once, 32 bytes at a time: bit j of high set when block[j] is
// C0h or above, of ones when it is C1h (a run of one).
struct BlockMasks {
  uint64_t high;
  uint64_t ones;
};
__attribute__((target("avx2"))) inline BlockMasks FindBlockMasksWide(const uint8_t* block) {
  const __m256i one = _mm256_set1_epi8(static_cast<char>(kRunMark | 1));
  const __m256i low_half = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high_half = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  // a byte is C0h or above when its top two bits are set: bit 7 as it is, bit 6 doubled
  const uint32_t low_top =
      static_cast<uint32_t>(_mm256_movemask_epi8(low_half)) &
      static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_add_epi8(low_half, low_half)));
  const uint32_t high_top =
      static_cast<uint32_t>(_mm256_movemask_epi8(high_half)) &
      static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_add_epi8(high_half, high_half)));
  const uint32_t low_ones =
      static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low_half, one)));
  const uint32_t high_ones =
      static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high_half, one)));
  return {low_top | (uint64_t{high_top} << 32), low_ones | (uint64_t{high_ones} << 32)};
}
#endif

#if defined(QUILL_HAS_SHUFFLES)
// For each 8-bit mask, the positions of its set bits in order (a byte shuffle that packs
// the chosen bytes of eight to the front).
struct PackOrders {
  uint64_t order[256] = {};
};
constexpr PackOrders MakePackOrders() {
  PackOrders orders;
  for (int mask = 0; mask < 256; ++mask) {
    uint64_t order = 0;
    int packed = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (mask & (1 << bit)) order |= uint64_t(bit) << (8 * packed++);
    }
    for (; packed < 8; ++packed) order |= uint64_t{0x80} << (8 * packed);
    orders.order[mask] = order;
  }
  return orders;
}
constexpr PackOrders kPackOrders = MakePackOrders();

// The bytes from[0 .. count) whose bit is set in keep, packed in order; up to 8 bytes
// are stored past them.
__attribute__((target("ssse3,popcnt"))) uint8_t* PackBytes(uint8_t* out, const uint8_t* from,
                                                           uint64_t keep, size_t count) {
  for (size_t group = 0; group < count; group += 8) {
    uint32_t mask = static_cast<uint32_t>(keep >> group) & 0xFF;
    if (count - group < 8) mask &= (1u << (count - group)) - 1;
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + group));
    const __m128i order =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kPackOrders.order[mask]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, order));
    out += __builtin_popcount(mask);
  }
  return out;
}

bool ShufflesAvailable() {
  __builtin_cpu_init();  // in case a decoder is made before main
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("ssse3") &&
         __builtin_cpu_supports("popcnt");
}
#else
bool ShufflesAvailable() {
  return false;
}
#endif

// The run counts of a block whose first byte is a code: in each stretch of bytes of C0h
// and above, counts and values alternate from the stretch's first byte on (the byte before
// a stretch is a literal or a run's value, so a stretch always begins with a count).
uint64_t RunCounts(uint64_t high) {
  const uint64_t starts = high & ~(high << 1);
  const uint64_t even_starts = starts & kEvenBits;
  const uint64_t from_even = high & ~(high + even_starts);  // stretches begun at even bits
  return (from_even & kEvenBits) | (high & ~from_even & ~kEvenBits);
}

// Wide stores may run up to 15 bytes past the count: the line buffer has room for it.
uint8_t* CopyLiterals(uint8_t* out, const uint8_t* from, size_t count) {
  size_t done = 0;
  do {
    std::memcpy(out + done, from + done, kWideBytes);
    done += kWideBytes;
  } while (done < count);
  return out + count;
}

uint8_t* PutRun(uint8_t* out, size_t count, uint8_t value) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_set1_epi8(static_cast<char>(value));
  size_t done = 0;
  do {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), bytes);
    done += kWideBytes;
  } while (done < count);
#else
  std::memset(out, value, count);
#endif
  return out + count;
}

// Hands the read buffer back however the call ends (a read error ends the program).
class ReadBuffer {
 public:
  explicit ReadBuffer(Platform& platform)
      : platform_(platform), bytes_(platform.Allocate(kPictureChunkBytes)) {}
  ~ReadBuffer() { platform_.Deallocate(bytes_); }
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;
  uint8_t* bytes() { return bytes_; }

 private:
  Platform& platform_;
  uint8_t* bytes_;
};

}  // namespace

PictureDecoder::PictureDecoder(Platform& platform)
    : platform_(platform), use_shuffles_(ShufflesAvailable()) {}

void PictureDecoder::ShowPicture(int /*driver*/, std::string_view file_name) {
  RecordFile file;
  {
    Platform::IoChecksOff examined(platform_);
    platform_.FileOpenRead(file, file_name, 1);
    if (platform_.FileIoResult() != IoOk) return;
  }
  ReadBuffer buffer(platform_);
  platform_.FileReadBlock(file, buffer.bytes(), kPictureHeaderBytes, nullptr);
  BeginPicture(buffer.bytes());
  while (!platform_.FileAtEnd(file)) {
    size_t got = 0;
    platform_.FileReadBlock(file, buffer.bytes(), kPictureChunkBytes, &got);
    DecodeChunk(buffer.bytes(), got);
  }
  platform_.FileClose(file);
  EndPicture();
}

void PictureDecoder::ShowPictureFromMemory(const uint8_t* file, size_t size, size_t chunk_bytes) {
  if (size < kPictureHeaderBytes) platform_.ExitProgram(IoReadError);
  chunk_bytes = std::clamp<size_t>(chunk_bytes, 1, kPictureChunkBytes);
  BeginPicture(file);
  for (size_t at = kPictureHeaderBytes; at < size; at += chunk_bytes) {
    DecodeChunk(file + at, std::min(chunk_bytes, size - at));
  }
  EndPicture();
}

void PictureDecoder::BeginPicture(const uint8_t* header) {
  bytes_per_line_ = header[kBytesPerLineField];  // the low byte only
  scan_line_bytes_ = uint32_t{bytes_per_line_} * kPlanes;
  flush_bytes_ = std::max<uint32_t>(1, static_cast<uint32_t>(kFlushBytes) /
                                           std::max<uint32_t>(1, scan_line_bytes_)) *
                 scan_line_bytes_;
  for (int p = 0; p < kPlanes; ++p) planes_[p] = platform_.PlaneMemory().Plane(p);
  output_offset_ = 0;
  platform_.SelectWritePlanes(kFirstPlaneMask);
  // The colour map is left alone: pictures show in the display's standard palette.
  pending_run_ = 0;
  run_pending_ = false;
  bytes_in_line_ = 0;
  page_full_ = bytes_per_line_ == 0;
}

void PictureDecoder::DecodeChunk(const uint8_t* data, size_t size) {
  if (size == 0 || page_full_) return;
  uint8_t* out = line_ + bytes_in_line_;
  const uint8_t* const flush_at = line_ + flush_bytes_;
  size_t at = 0;
  if (run_pending_) {
    out = PutRun(out, pending_run_, data[0]);
    run_pending_ = false;
    at = 1;
  }
  if (out >= flush_at) out = FlushScanLines(out);

  at = use_shuffles_ ? DecodeBlocksShuffled(data, size, at, out, flush_at)
                     : DecodeBlocks(data, size, at, out, flush_at);

  // The last bytes of the chunk one code at a time.
  while (at < size && !page_full_) {
    const uint8_t code = data[at];
    if (code < kRunMark) {
      *out++ = code;
      ++at;
    } else if (at + 1 == size) {
      pending_run_ = code & kCountBits;  // its value is the first byte of the next chunk
      run_pending_ = true;
      ++at;
    } else {
      out = PutRun(out, code & kCountBits, data[at + 1]);
      at += 2;
    }
    if (out >= flush_at) out = FlushScanLines(out);
  }
  bytes_in_line_ = static_cast<uint32_t>(out - line_);
}

// Whole blocks: the run counts found at once, literals between them copied in one go.
// A run of one (how a byte of C0h or above is coded) adds its value to the stretch of
// literals after it.
size_t PictureDecoder::DecodeBlocks(const uint8_t* data, size_t size, size_t at, uint8_t*& out,
                                    const uint8_t* flush_at) {
  while (at + kBlockReach <= size && !page_full_) {
    const uint8_t* block = data + at;
    const uint64_t counts = RunCounts(HighBytes(block));
    // a count last in the block takes the next block's first byte
    const size_t block_end = kBlockBytes + static_cast<size_t>(counts >> (kBlockBytes - 1));
    uint64_t runs = counts;
    size_t next = 0;  // the next byte to copy
    while (runs != 0) {
      const size_t run = static_cast<size_t>(__builtin_ctzll(runs));
      runs &= runs - 1;
      out = CopyLiterals(out, block + next, run - next);
      const uint8_t count = block[run] & kCountBits;
      if (count == 1) {
        next = run + 1;
        continue;
      }
      out = PutRun(out, count, block[run + 1]);
      next = run + 2;
      if (out >= flush_at) {
        out = FlushScanLines(out);
        if (page_full_) return size;
      }
    }
    if (next < block_end) {
      out = CopyLiterals(out, block + next, block_end - next);
      next = block_end;
    }
    if (out >= flush_at) out = FlushScanLines(out);
    at += next;
  }
  return at;
}

#if defined(QUILL_HAS_SHUFFLES)
// The same with byte shuffles: literals and the values of runs of one are packed together
// eight bytes at a time, leaving out the counts; only longer runs are written one by one.
// Blocks are a fixed 64 bytes apart, so finding the next block's counts never waits for
// this block's; a count that ends a block carries into the next, whose first byte is then
// its value.
__attribute__((target("avx2,ssse3,popcnt"))) size_t PictureDecoder::DecodeBlocksShuffled(
    const uint8_t* data, size_t size, size_t at, uint8_t*& out_end, const uint8_t* flush_at) {
  if (page_full_) return at;
  uint8_t* out = out_end;      // a local: the stores below could alias the caller's pointer
  uint64_t carried_count = 0;  // 1 when the last block ended with a count
  uint64_t carried_run = 0;    // 1 when that count was of a longer run, written already
  while (at + kBlockReach <= size) {
    const uint8_t* block = data + at;
    const BlockMasks masks = FindBlockMasksWide(block);
    const uint64_t counts = RunCounts(masks.high & ~carried_count);
    const uint64_t keep = ~counts & ~carried_run;
    const uint64_t all_long_runs = counts & ~masks.ones;
    uint64_t long_runs = all_long_runs;
    size_t next = 0;  // the next byte to pack
    while (long_runs != 0) {
      const size_t run = static_cast<size_t>(__builtin_ctzll(long_runs));
      long_runs &= long_runs - 1;
      out = PackBytes(out, block + next, keep >> next, run - next);
      out = PutRun(out, block[run] & kCountBits, block[run + 1]);
      next = run + 2;
      if (out >= flush_at) {
        out = FlushScanLines(out);
        if (page_full_) return size;
      }
    }
    if (next < kBlockBytes) out = PackBytes(out, block + next, keep >> next, kBlockBytes - next);
    carried_count = counts >> (kBlockBytes - 1);
    carried_run = all_long_runs >> (kBlockBytes - 1);
    at += kBlockBytes;
    if (out >= flush_at) {
      out = FlushScanLines(out);
      if (page_full_) return size;
    }
  }
  // a count that ended the last block: its value is the byte after it
  if (carried_count != 0) {
    if (carried_run == 0) *out++ = data[at];
    ++at;
  }
  out_end = out;
  return at;
}
#else
size_t PictureDecoder::DecodeBlocksShuffled(const uint8_t* data, size_t size, size_t at,
                                            uint8_t*& out, const uint8_t* flush_at) {
  return DecodeBlocks(data, size, at, out, flush_at);
}
#endif

uint8_t* PictureDecoder::FlushScanLines(uint8_t* end) {
  const uint8_t* from = line_;
  while (static_cast<size_t>(end - from) >= scan_line_bytes_) {
    for (int p = 0; p < kPlanes; ++p) {
      CopyToPlane(p, from + static_cast<size_t>(p) * bytes_per_line_, bytes_per_line_);
    }
    from += scan_line_bytes_;
    output_offset_ += bytes_per_line_;  // the next scan line begins where this one ended
    if (output_offset_ >= static_cast<uint32_t>(kPlaneBytes)) {
      page_full_ = true;
      return line_;
    }
  }
  const size_t rest = static_cast<size_t>(end - from);
  std::memmove(line_, from, rest);
  return line_ + rest;
}

void PictureDecoder::CopyToPlane(int plane, const uint8_t* from, size_t count) {
  if (output_offset_ >= static_cast<uint32_t>(kPlaneBytes)) return;
  const size_t shown = std::min(count, static_cast<size_t>(kPlaneBytes) - output_offset_);
  if (shown == static_cast<size_t>(kBytesPerLine)) {
    std::memcpy(planes_[plane] + output_offset_, from, kBytesPerLine);  // the usual line, inline
  } else {
    std::memcpy(planes_[plane] + output_offset_, from, shown);
  }
}

void PictureDecoder::EndPicture() {
  if (!page_full_) {
    // the scan line the file ended in: its plane lines as far as they came
    uint8_t* const end = FlushScanLines(line_ + bytes_in_line_);
    bytes_in_line_ = static_cast<uint32_t>(end - line_);
    for (int p = 0; p < kPlanes && !page_full_; ++p) {
      const size_t start = static_cast<size_t>(p) * bytes_per_line_;
      if (start >= bytes_in_line_) break;
      CopyToPlane(p, line_ + start, std::min<size_t>(bytes_per_line_, bytes_in_line_ - start));
    }
  }
  platform_.SelectWritePlanes(kAllPlanes);
  run_pending_ = false;
  pending_run_ = 0;
  bytes_in_line_ = 0;
  page_full_ = false;
}

}  // namespace quill
