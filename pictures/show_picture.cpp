#include "pictures/show_picture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quill {
namespace {

constexpr uint8_t kRunMark = 0xC0;
constexpr uint8_t kCountBits = 0x3F;
constexpr size_t kBytesPerLineField = 66;
constexpr uint8_t kFirstPlaneMask = 1;
constexpr uint8_t kAllPlanes = 15;

int PlaneOfMask(uint8_t mask) {
  return mask == 1 ? 0 : mask == 2 ? 1 : mask == 4 ? 2 : 3;
}

// The decoder's position while it works through one chunk: local copies of the module
// state, so the inner loops keep them in registers.
struct PlaneCursor {
  uint8_t* planes[kPlanes] = {};
  uint32_t bytes_per_line = 0;
  uint32_t offset = 0;
  uint32_t done_in_line = 0;
  int plane = 0;
  bool page_full = false;

  uint32_t RoomInLine() const { return bytes_per_line - done_in_line; }

  // How many of n bytes from the offset still fall inside the page.
  uint32_t OnPage(uint32_t n) const {
    if (offset >= static_cast<uint32_t>(kPlaneBytes)) return 0;
    return std::min(n, static_cast<uint32_t>(kPlaneBytes) - offset);
  }

  void Advance(uint32_t n) {
    offset += n;
    done_in_line += n;
    if (done_in_line < bytes_per_line) return;
    done_in_line = 0;
    if (plane == kPlanes - 1) {
      plane = 0;  // the next scan line begins where this one ended
      if (offset >= static_cast<uint32_t>(kPlaneBytes)) page_full = true;
    } else {
      ++plane;
      offset -= bytes_per_line;  // the next plane of the same scan line
    }
  }

  // n literal bytes, at most the room left in the plane line.
  void CopyBytes(const uint8_t* from, uint32_t n) {
    const uint32_t shown = OnPage(n);
    if (shown > 0) std::memcpy(planes[plane] + offset, from, shown);
    Advance(n);
  }

  void FillRun(uint32_t count, uint8_t value) {
    while (count > 0 && !page_full) {
      const uint32_t n = std::min(count, RoomInLine());
      const uint32_t shown = OnPage(n);
      if (shown > 0) std::memset(planes[plane] + offset, value, shown);
      Advance(n);
      count -= n;
    }
  }
};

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

PictureDecoder::PictureDecoder(Platform& platform) : platform_(platform) {}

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
  output_offset_ = 0;
  plane_mask_ = kFirstPlaneMask;
  platform_.SelectWritePlanes(plane_mask_);
  // The colour map is left alone: pictures show in the display's standard palette.
  pending_run_ = 0;
  run_pending_ = false;
  done_in_line_ = 0;
  page_full_ = bytes_per_line_ == 0;
}

void PictureDecoder::DecodeChunk(const uint8_t* data, size_t size) {
  if (size == 0 || page_full_) return;
  PlaneCursor cursor;
  for (int p = 0; p < kPlanes; ++p) cursor.planes[p] = platform_.PlaneMemory().Plane(p);
  cursor.bytes_per_line = bytes_per_line_;
  cursor.offset = output_offset_;
  cursor.done_in_line = done_in_line_;
  cursor.plane = PlaneOfMask(plane_mask_);

  size_t at = 0;
  if (run_pending_) {
    cursor.FillRun(pending_run_, data[0]);
    run_pending_ = false;
    pending_run_ = 0;
    at = 1;
  }
  while (at < size && !cursor.page_full) {
    const uint8_t code = data[at];
    if (code < kRunMark) {
      // a stretch of literal bytes, up to the end of the plane line
      const size_t limit = std::min(size, at + cursor.RoomInLine());
      size_t end = at + 1;
      while (end < limit && data[end] < kRunMark) ++end;
      cursor.CopyBytes(data + at, static_cast<uint32_t>(end - at));
      at = end;
    } else if (at + 1 == size) {
      pending_run_ = code & kCountBits;  // its value is the first byte of the next chunk
      run_pending_ = true;
      at = size;
    } else {
      cursor.FillRun(code & kCountBits, data[at + 1]);
      at += 2;
    }
  }

  output_offset_ = cursor.offset;
  done_in_line_ = cursor.done_in_line;
  plane_mask_ = static_cast<uint8_t>(1 << cursor.plane);
  page_full_ = cursor.page_full;
  platform_.SelectWritePlanes(plane_mask_);
}

void PictureDecoder::EndPicture() {
  platform_.SelectWritePlanes(kAllPlanes);
  run_pending_ = false;
  pending_run_ = 0;
}

}  // namespace quill
