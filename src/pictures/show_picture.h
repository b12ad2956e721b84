// The picture decoder: reads a 16-colour, four-plane, run-length coded PCX file and
// writes its pixels into page 0's plane memory, streaming the file in blocks of 65521
// bytes. Scan lines are decoded into a line buffer of about 2 KB (so runs may cross
// plane lines freely and the decoder can use wide stores), and each plane line is then
// copied into its plane. The module's state is its own; nothing else touches it.
//
// Data a well-made picture never holds is treated so that nothing lands outside page 0:
// - a run byte of C0h (count 0) takes the next byte as its value and writes nothing;
// - a run byte last in the file writes nothing;
// - once a scan line would begin at or past the end of the page, the rest is dropped;
// - a bytes-per-line of 0 draws nothing; a larger one than the screen's 80 follows the
//   same offsets as any other, and whatever falls past the end of the page is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace quill {

inline constexpr size_t kPictureChunkBytes = 65521;
inline constexpr size_t kPictureHeaderBytes = 128;

class PictureDecoder {
 public:
  // Module start: notes where the plane memory of page 0 begins.
  explicit PictureDecoder(Platform& platform);

  // Decodes the file onto page 0 from its top-left corner, whatever page is shown.
  // A file that cannot be opened draws nothing and reports nothing. A file shorter than
  // its header ends the program with the read error code. Leaves all planes selected.
  void ShowPicture(int driver, std::string_view file_name);

  // The same decoding fed from memory (the bytes of a whole file, header included), in
  // chunks of at most chunk_bytes. Used by the benchmarks and the fuzz target.
  void ShowPictureFromMemory(const uint8_t* file, size_t size,
                             size_t chunk_bytes = kPictureChunkBytes);

 private:
  friend struct PictureDecoderTestAccess;  // tests run both block decoders

  // Decoded scan lines wait in the line buffer until about 2 KB have come, so that the
  // copy into the planes reads bytes stored a while ago. Room for that, for a scan line of
  // the widest picture (four plane lines of 255 bytes), for what the last code wrote past
  // them and for the wide stores' overshoot.
  static constexpr size_t kFlushBytes = 2048;
  static constexpr size_t kLineBufferBytes = kFlushBytes + 4 * 255 + 256;

  void BeginPicture(const uint8_t* header);
  void DecodeChunk(const uint8_t* data, size_t size);
  void EndPicture();
  // Copies the complete scan lines in the line buffer into the planes and
  // moves what follows them to its start; returns the new end of the decoded bytes.
  uint8_t* FlushScanLines(uint8_t* end);
  // Decode whole 64-byte blocks from data[at] on while enough of the chunk is left;
  // return where they stopped. The second packs bytes with the processor's byte shuffles
  // and finds the counts with 32-byte compares.
  size_t DecodeBlocks(const uint8_t* data, size_t size, size_t at, uint8_t*& out,
                      const uint8_t* flush_at);
  size_t DecodeBlocksShuffled(const uint8_t* data, size_t size, size_t at, uint8_t*& out,
                              const uint8_t* flush_at);
  void CopyToPlane(int plane, const uint8_t* from, size_t count);

  Platform& platform_;
  bool use_shuffles_ = false;  // the processor has byte shuffles and 32-byte compares
  uint8_t* planes_[kPlanes] = {};
  // kept between the chunks of one file
  uint8_t bytes_per_line_ = 0;
  uint32_t scan_line_bytes_ = 0;  // four plane lines
  uint32_t flush_bytes_ = 0;      // whole scan lines, about kFlushBytes
  uint32_t output_offset_ = 0;    // where the first scan line in line_ goes in each plane
  uint32_t bytes_in_line_ = 0;    // bytes in line_
  uint8_t pending_run_ = 0;
  bool run_pending_ = false;  // a count byte ended the last chunk (its count may be 0)
  bool page_full_ = false;    // the next scan line would begin past the end of the page
  // Scan lines decoded and not yet copied, the last one perhaps incomplete: plane lines
  // 0..3 of each, one after another as in the file.
  uint8_t line_[kLineBufferBytes] = {};
};

}  // namespace quill
