/*
 * Has an outside converter turn a PCX file into a binary PPM on a pipe and parses that into
 * 0xRRGGBB pixels. ColourPicture brings an indexed picture into the same form, so the two can be
 * compared element by element. A failed start, a bad exit status and malformed output all come
 * back as nullopt.
 */
#include "tests/pictures/reference_reader.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace quill {
namespace {

std::optional<RgbImage> ParsePpm(const std::vector<uint8_t>& data) {
  // P6 <w> <h> <max> then the samples, one byte each when max < 256.
  size_t at = 0;
  auto skip_blank = [&] {
    while (at < data.size()) {
      if (data[at] == '#') {
        while (at < data.size() && data[at] != '\n') ++at;
      } else if (data[at] == ' ' || data[at] == '\n' || data[at] == '\r' || data[at] == '\t') {
        ++at;
      } else {
        break;
      }
    }
  };
  // Gives -1 when no digit follows, so the check for values of zero or less also catches a missing
  // field.
  auto number = [&]() -> int {
    skip_blank();
    int value = 0;
    bool any = false;
    while (at < data.size() && data[at] >= '0' && data[at] <= '9') {
      value = value * 10 + (data[at] - '0');
      ++at;
      any = true;
    }
    return any ? value : -1;
  };
  if (data.size() < 2 || data[0] != 'P' || data[1] != '6') return std::nullopt;
  at = 2;
  RgbImage image;
  image.width = number();
  image.height = number();
  const int max_value = number();
  if (image.width <= 0 || image.height <= 0 || max_value <= 0 || max_value > 255) {
    return std::nullopt;
  }
  // Steps over exactly one byte; skip_blank would also swallow first samples that happen to equal
  // a blank, such as 20h.
  ++at;  // the single blank after the maximum
  const size_t count = static_cast<size_t>(image.width) * image.height;
  if (data.size() < at + 3 * count) return std::nullopt;
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data.data() + at + 3 * i;
    image.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return image;
}

}  // namespace

const char* ReaderName(ReferenceReader reader) {
  return reader == ReferenceReader::kNetpbm ? "pcxtoppm" : "convert";
}

std::optional<RgbImage> ReadWithReference(ReferenceReader reader, const std::string& pcx_path) {
  // The depth of 8 keeps samples to one byte, as ParsePpm requires.
  const std::string command =
      reader == ReferenceReader::kNetpbm
          ? "pcxtoppm '" + pcx_path + "' 2>/dev/null"
          : "/usr/bin/convert 'pcx:" + pcx_path + "' -depth 8 ppm:- 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::vector<uint8_t> data;
  uint8_t block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, pipe)) > 0)
    data.insert(data.end(), block, block + got);
  // popen starts a shell, so a missing program shows up here as a nonzero status, not as a null
  // pipe.
  if (pclose(pipe) != 0) return std::nullopt;
  return ParsePpm(data);
}

RgbImage ColourPicture(const IndexedPicture& picture) {
  RgbImage image;
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.pixels.resize(picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    image.pixels[i] = kStandardPaletteRgb[picture.pixels[i] & 15];
  }
  return image;
}

// The process id keeps parallel test runs apart and the counter separates calls within one run;
// the file itself is not created.
std::string TempPath(const std::string& stem) {
  static int counter = 0;
  ++counter;
  return (std::filesystem::temp_directory_path() /
          ("quill_" + std::to_string(getpid()) + "_" + std::to_string(counter) + "_" + stem))
      .string();
}

}  // namespace quill
