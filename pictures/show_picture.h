// The picture decoder: reads a 16-colour, four-plane, run-length coded PCX file and
// writes its pixels straight into page 0's plane memory, streaming the file in blocks
// of 65521 bytes. The module's state is its own; nothing else touches it.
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
  void BeginPicture(const uint8_t* header);
  void DecodeChunk(const uint8_t* data, size_t size);
  void EndPicture();

  Platform& platform_;
  // kept between the chunks of one file
  uint8_t bytes_per_line_ = 0;
  uint8_t plane_mask_ = 1;
  uint32_t done_in_line_ = 0;
  uint8_t pending_run_ = 0;
  bool run_pending_ = false;  // a count byte ended the last chunk (its count may be 0)
  bool page_full_ = false;    // a scan line would start past the end of the page
  uint32_t output_offset_ = 0;
};

}  // namespace quill
