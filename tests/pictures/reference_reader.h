// Reads a PCX file through an outside program (netpbm's pcxtoppm or ImageMagick's
// convert) and hands back its pixels as 0xRRGGBB, row after row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/pcx_writer/pcx_writer.h"

namespace quill {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
};

enum class ReferenceReader { kNetpbm, kImageMagick };

const char* ReaderName(ReferenceReader reader);

// The file's pixels as the outside program reads them; nullopt when it fails.
std::optional<RgbImage> ReadWithReference(ReferenceReader reader, const std::string& pcx_path);

// The picture's pixels in the standard palette's colours.
RgbImage ColourPicture(const IndexedPicture& picture);

// A fresh file name in the temporary directory.
std::string TempPath(const std::string& stem);

}  // namespace quill
