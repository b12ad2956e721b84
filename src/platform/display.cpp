// The software display: two pages of four bit planes, images, put modes, pixel reads,
// and the palette file that stands for the display driver.
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/platform.h"
#include "platform/regular_file.h"

namespace quill {

namespace {

constexpr const char* kPaletteFileName = "quillenbrascott.pal";

// Display result codes, negative as failures are.
constexpr int kDisplayOk = 0;
constexpr int kDisplayNotDetected = -2;
constexpr int kDisplayFileNotFound = -3;
constexpr int kDisplayInvalidDriver = -4;
constexpr int kDisplayBadPalette = -5;

// Rounds up to whole bytes, so a row 9 pixels wide takes 2.
size_t RowBytes(int width) {
  return static_cast<size_t>((width + 7) / 8);
}

// Applies one source byte (valid bits in `mask`) at bit position `bit` of a plane row.
inline void PutBits(uint8_t* row, int bit, uint8_t value, uint8_t mask, PutMode mode) {
  // At bit -3 the index is -1 and the shift 5: the first three pixels fall off the left edge and
  // the other five land at the top of byte 0.
  const int index = bit >> 3;  // arithmetic shift: positions left of the screen go negative
  const int shift = bit & 7;
  auto apply = [&](int i, uint8_t v, uint8_t m) {
    // The range test clips at both edges; without it a byte past column 639 would land in the next
    // scan line.
    if (i < 0 || i >= kBytesPerLine || m == 0) return;
    uint8_t& d = row[i];
    switch (mode) {
      case PutCopy:
        d = static_cast<uint8_t>((d & ~m) | (v & m));
        break;
      case PutXor:
        d = static_cast<uint8_t>(d ^ (v & m));
        break;
      case PutOr:
        d = static_cast<uint8_t>(d | (v & m));
        break;
    }
  };
  apply(index, static_cast<uint8_t>(value >> shift), static_cast<uint8_t>(mask >> shift));
  // An unaligned byte straddles two page bytes, and this puts its low `shift` bits at the top of
  // the second.
  if (shift != 0) {
    apply(index + 1, static_cast<uint8_t>(value << (8 - shift)),
          static_cast<uint8_t>(mask << (8 - shift)));
  }
}

// Reads 8 pixels' bits of one plane row starting at bit position `bit` (may be
// unaligned or partly off the screen, which reads as 0).
inline uint8_t GetBits(const uint8_t* row, int bit) {
  const int index = bit >> 3;
  const int shift = bit & 7;
  auto at = [&](int i) -> unsigned { return (i >= 0 && i < kBytesPerLine) ? row[i] : 0u; };
  if (shift == 0) return static_cast<uint8_t>(at(index));
  return static_cast<uint8_t>((at(index) << shift) | (at(index + 1) >> (8 - shift)));
}

}  // namespace

// Reads the whole file and closes it before parsing, so the error returns below have no handle to
// release. A rejected file leaves palette_ and palette_read_ as they were, since both are set only
// after the last check.
int Platform::AttachDisplayDriver() {
  const OpenedForReading opened = OpenRegularFileForReading(kPaletteFileName);
  if (opened.file == nullptr) {
    display_result_ = kDisplayFileNotFound;
    display_error_text_ =
        std::string(kPaletteFileName) + (opened.directory    ? " is a directory, not a file"
                                         : opened.not_a_file ? " is not a regular file"
                                                             : " cannot be read");
    return display_result_;
  }
  std::string text;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, opened.file)) > 0;)
    text.append(chunk, got);
  std::fclose(opened.file);
  std::istringstream in(text);
  PaletteRgb palette{};
  std::string line;
  int expected = 0;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // Blank lines are skipped but still counted, so the line number in an error message matches
    // the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (expected == static_cast<int>(palette.size())) {
      display_result_ = kDisplayBadPalette;
      display_error_text_ = std::string(kPaletteFileName) + " line " + std::to_string(line_number) +
                            ": more than 16 colours";
      return display_result_;
    }
    std::istringstream fields(line);
    long index = -1, r = -1, g = -1, b = -1;
    std::string rest;
    // Each line must hold its own index, in order from 0, and three values of 0 to 255; reading
    // `rest` succeeds only if something follows them, which rejects the line. "3 255 128 0" as the
    // fourth entry is stored as FF8000h.
    if (!(fields >> index >> r >> g >> b) || (fields >> rest) || index != expected || r < 0 ||
        r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
      display_result_ = kDisplayBadPalette;
      display_error_text_ = std::string(kPaletteFileName) + " line " + std::to_string(line_number) +
                            ": expected \"" + std::to_string(expected) + " red green blue\"";
      return display_result_;
    }
    palette[expected] = static_cast<uint32_t>((r << 16) | (g << 8) | b);
    ++expected;
  }
  if (expected != 16) {
    display_result_ = kDisplayBadPalette;
    display_error_text_ =
        std::string(kPaletteFileName) + " holds " + std::to_string(expected) + " of its 16 colours";
    return display_result_;
  }
  palette_ = palette;
  palette_read_ = true;
  display_result_ = kDisplayOk;
  return 0;
}

// Needs a successful AttachDisplayDriver first. Both arguments are also results: driver 0 with
// whatever mode, or driver 4 with mode 0, comes back as 4 and 0, while a failure leaves them
// unchanged.
void Platform::OpenDisplay(int& driver, int& mode) {
  if (!palette_read_) {
    display_result_ = kDisplayFileNotFound;
    display_error_text_ = "the display driver is not attached";
    return;
  }
  if (driver != 0 && !(driver == 4 && mode == 0)) {
    display_result_ = kDisplayInvalidDriver;
    display_error_text_ = "invalid display driver";
    return;
  }
  // A repeated call keeps the window that is already open and only resets the pages and drawing
  // state below.
  if (!graphics_open_) {
    std::string error;
    if (!host_.OpenWindow(error)) {
      display_result_ = kDisplayNotDetected;
      display_error_text_ = error.empty() ? "no display" : error;
      return;
    }
    host_.SetPalette(palette_);
    graphics_open_ = true;
  }
  // Setting the mode clears both pages and shows page 0.
  pages_ = DisplayPages{};
  shown_page_ = 0;
  // One bit for each plane, so 15 lets PagePlaneMemory::Write reach all four.
  write_planes_ = 15;
  shown_changed_ = true;
  driver = 4;
  mode = 0;
  display_result_ = kDisplayOk;
}

// The detailed text belongs to the latest result only; another code gets its general wording.
std::string Platform::DisplayErrorText(int code) const {
  if (code == display_result_ && !display_error_text_.empty()) return display_error_text_;
  switch (code) {
    case kDisplayOk:
      return "No error";
    case kDisplayNotDetected:
      return "Graphics hardware not detected";
    case kDisplayFileNotFound:
      return "Display driver file not found";
    case kDisplayInvalidDriver:
      return "Invalid display driver";
    case kDisplayBadPalette:
      return "Display driver file is damaged";
    default:
      return "Display error " + std::to_string(code);
  }
}

// The palette stays read, so OpenDisplay can open the window again without another
// AttachDisplayDriver.
void Platform::CloseDisplay() {
  if (graphics_open_) host_.CloseWindow();
  graphics_open_ = false;
}

void Platform::ClearPage() {
  pages_.page[0].bytes.fill(0);
  MarkDrawn();
}

// Four header bytes, then four plane rows for each scan line: a 10 by 10 image takes 4 + 10 * 4 *
// 2 = 84. An empty rectangle counts the header alone.
size_t Platform::ImageBytes(int x1, int y1, int x2, int y2) const {
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  if (width <= 0 || height <= 0) return 4;
  return 4 + static_cast<size_t>(height) * kPlanes * RowBytes(width);
}

// The block must have room for ImageBytes of the same corners. It holds width and height, low byte
// first, then planes 0 to 3 of each scan line in turn, the layout DrawImage reads.
void Platform::CaptureImage(int x1, int y1, int x2, int y2, Image block) {
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  if (width <= 0 || height <= 0 || block == nullptr) return;
  block[0] = static_cast<uint8_t>(width & 0xFF);
  block[1] = static_cast<uint8_t>(width >> 8);
  block[2] = static_cast<uint8_t>(height & 0xFF);
  block[3] = static_cast<uint8_t>(height >> 8);
  const size_t row_bytes = RowBytes(width);
  // Keeps the pixels used in the last byte: width 10 gives C0h, and the outer % 8 makes a multiple
  // of 8 give FFh rather than 0.
  const uint8_t last_mask = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
  uint8_t* out = block + 4;
  const DisplayPage& page = pages_.page[0];
  for (int y = y1; y <= y2; ++y) {
    for (int p = 0; p < kPlanes; ++p) {
      // Rows off the page are stored as zeros, so the block keeps the size its header implies.
      if (y < 0 || y >= kScreenHeight) {
        std::memset(out, 0, row_bytes);
      } else {
        const uint8_t* row = page.plane(p) + y * kBytesPerLine;
        for (size_t i = 0; i < row_bytes; ++i) out[i] = GetBits(row, x1 + static_cast<int>(i) * 8);
        out[row_bytes - 1] &= last_mask;
      }
      out += row_bytes;
    }
  }
}

void Platform::DrawImage(int x, int y, const uint8_t* image, PutMode mode) {
  if (image == nullptr) return;
  const int width = image[0] | (image[1] << 8);
  const int height = image[2] | (image[3] << 8);
  if (width <= 0 || height <= 0) return;
  const size_t row_bytes = RowBytes(width);
  const uint8_t last_mask = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
  const uint8_t* in = image + 4;
  DisplayPage& page = pages_.page[0];
  for (int r = 0; r < height; ++r) {
    const int sy = y + r;
    // A clipped row must still step over its four plane rows, or the rows after it would be read
    // from the wrong place.
    if (sy < 0 || sy >= kScreenHeight) {
      in += row_bytes * kPlanes;
      continue;
    }
    for (int p = 0; p < kPlanes; ++p) {
      uint8_t* row = page.plane(p) + sy * kBytesPerLine;
      for (size_t i = 0; i < row_bytes; ++i) {
        // The unused bits of the last byte are masked out, so even PutCopy leaves the page pixels
        // right of the image alone.
        const uint8_t mask = (i + 1 == row_bytes) ? last_mask : 0xFF;
        PutBits(row, x + static_cast<int>(i) * 8, in[i], mask, mode);
      }
      in += row_bytes;
    }
  }
  MarkDrawn();
}

// Reads page 0, where the drawing goes, even while page 1 is shown.
int Platform::ReadPixel(int x, int y) const {
  return pages_.page[0].Pixel(x, y);
}

void Platform::ShowPage(int page) {
  // Only the lowest bit counts, so page 2 means page 0.
  page &= 1;
  if (page != shown_page_) shown_changed_ = true;
  shown_page_ = page;
}

PagePlaneMemory& Platform::PlaneMemory() {
  return plane_memory_;
}

void Platform::PresentIfChanged() {
  // With no window open the flag stays set, so the change is still presented once there is one.
  if (!graphics_open_ || !shown_changed_) return;
  shown_changed_ = false;
  host_.PresentPage(pages_.page[shown_page_].bytes.data());
}

// Stores the byte in each plane whose bit is set in write_planes_: a mask of 5 writes planes 0 and
// 2. Offsets past the plane's end are dropped.
void PagePlaneMemory::Write(size_t offset, uint8_t value) {
  if (offset >= static_cast<size_t>(kPlaneBytes)) return;
  DisplayPage& page = platform_.pages_.page[0];
  const uint8_t mask = platform_.write_planes_;
  for (int p = 0; p < kPlanes; ++p)
    if (mask & (1 << p)) page.plane(p)[offset] = value;
  platform_.MarkDrawn();
}

// Gives direct access that bypasses write_planes_ and the offset check, so the caller must stay
// within the plane. The page is marked drawn at this call, before the caller stores anything;
// later stores through a kept pointer mark nothing.
uint8_t* PagePlaneMemory::Plane(int p) {
  platform_.MarkDrawn();
  return platform_.pages_.page[0].plane(p & 3);
}

}  // namespace quill
