/*
 * Turns a picture of one byte per pixel into the bytes of a PCX file and writes them to disk.
 * EncodePcx puts the header first, then splits each row into four planes of one bit per pixel and
 * run-length codes each plane line before the next is packed. WritePcxFile builds the whole file
 * in memory before it opens the path.
 */
#include "tools/pcx_writer/pcx_writer.h"

#include <cstdio>

namespace quill {
namespace {

constexpr size_t kHeaderBytes = 128;
constexpr int kPlaneLineBytes = kPictureWidth / 8;
constexpr int kPictureBitPlanes = 4;
// A run byte has its top two bits set, which leaves six bits for the count.
constexpr int kLongestRun = 63;
constexpr uint8_t kRunMark = 0xC0;

// Low byte first: 639 is stored as 7F 02.
void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutHeader(std::vector<uint8_t>& out) {
  out.assign(kHeaderBytes, 0);
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version
  out[2] = 1;     // run-length encoding
  out[3] = 1;     // bits per pixel in each plane
  PutWord(out, 4, 0);
  PutWord(out, 6, 0);
  PutWord(out, 8, kPictureWidth - 1);
  PutWord(out, 10, kPictureHeight - 1);
  PutWord(out, 12, kPictureWidth);  // resolution fields: the screen's size
  PutWord(out, 14, kPictureHeight);
  for (size_t i = 0; i < kStandardPaletteRgb.size(); ++i) {
    const uint32_t rgb = kStandardPaletteRgb[i];
    out[16 + 3 * i] = static_cast<uint8_t>(rgb >> 16);
    out[17 + 3 * i] = static_cast<uint8_t>(rgb >> 8);
    out[18 + 3 * i] = static_cast<uint8_t>(rgb);
  }
  out[64] = 0;  // reserved
  out[65] = kPictureBitPlanes;
  PutWord(out, 66, kPlaneLineBytes);
  PutWord(out, 68, 1);  // palette info: colour
  PutWord(out, 70, kPictureWidth);
  PutWord(out, 72, kPictureHeight);
}

void PackPlaneLine(const IndexedPicture& picture, int y, int plane, uint8_t* line) {
  const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * kPictureWidth;
  for (int b = 0; b < kPlaneLineBytes; ++b) {
    uint8_t value = 0;
    // The leftmost pixel ends up in the top bit: if only the first of eight pixels has this
    // plane's bit, the byte is 0x80.
    for (int bit = 0; bit < 8; ++bit) {
      value = static_cast<uint8_t>((value << 1) | ((row[b * 8 + bit] >> plane) & 1));
    }
    line[b] = value;
  }
}

void EncodePlaneLine(const uint8_t* line, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < kPlaneLineBytes) {
    const uint8_t value = line[i];
    int run = 1;
    while (i + run < kPlaneLineBytes && line[i + run] == value && run < kLongestRun) ++run;
    // A lone byte of 0xC0 or more would read as a run mark, so it is coded as a run of one: C5
    // becomes C1 C5. A blank line of 80 zeros becomes FF 00 D1 00, runs of 63 and 17.
    if (run == 1 && value < kRunMark) {
      out.push_back(value);
    } else {
      out.push_back(static_cast<uint8_t>(kRunMark | run));
      out.push_back(value);
    }
    i += run;
  }
}

}  // namespace

IndexedPicture MakeFilledPicture(uint8_t colour) {
  IndexedPicture picture;
  picture.pixels.assign(picture.pixels.size(), static_cast<uint8_t>(colour & 15));
  return picture;
}

IndexedPicture MakePicture(const std::function<uint8_t(int x, int y)>& colour_at) {
  IndexedPicture picture;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      picture.at(x, y) = static_cast<uint8_t>(colour_at(x, y) & 15);
    }
  }
  return picture;
}

std::vector<uint8_t> EncodePcx(const IndexedPicture& picture) {
  std::vector<uint8_t> out;
  PutHeader(out);
  uint8_t line[kPlaneLineBytes] = {};
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int plane = 0; plane < kPictureBitPlanes; ++plane) {
      PackPlaneLine(picture, y, plane, line);
      EncodePlaneLine(line, out);
    }
  }
  return out;
}

bool WritePcxFile(const std::string& path, const IndexedPicture& picture) {
  const std::vector<uint8_t> bytes = EncodePcx(picture);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  // Buffered bytes may reach the disk only at fclose, so its result counts too.
  const bool closed = std::fclose(file) == 0;
  return written == bytes.size() && closed;
}

}  // namespace quill
